/*
 * Drives a dialogue runner through small trees and checks what reaches the presenter, the
 * blackboard variables and the completion callback. The runner hands each line to the presenter
 * together with a continue handle; calling it, or choosing an option, moves the tree on within the
 * same call, so the next request can be checked right away. Actions hold the tree in a similar way
 * until their context reports success or failure. The recorded requests, waits and log messages
 * build up within a test, so indexes and counts depend on the order of the steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DialogueTestSupport.hpp"

namespace zt::engine {
namespace {

using namespace dialogue_test;
using nlohmann::json;

TEST_F(DialogueRunnerTest, PlaysStatementsInOrderAsThePresenterContinues) {
    ASSERT_TRUE(StartFixture());
    EXPECT_TRUE(runner.IsRunning());
    EXPECT_EQ(runner.CurrentTreeId(), "R03");
    EXPECT_EQ(entered, (std::vector<std::string>{"Artifex@Left"}));
    ASSERT_EQ(presenter.requests.size(), 1u);
    const SubtitleInfo& first = presenter.Last().info;
    EXPECT_EQ(first.textKey, "Dialogue/R03/S01");
    EXPECT_EQ(first.text, "Welcome, Ada.");
    EXPECT_EQ(first.actor, "Artifex");
    EXPECT_EQ(first.voice, "VO_R03_S01");
    EXPECT_EQ(first.treeId, "R03");
    EXPECT_TRUE(first.options.empty());
    EXPECT_FALSE(presenter.Last().rightToLeft);

    // Copied because the next request changes what Last() returns, and the old handle is called
    // once more below.
    const DialogueContinue firstNext = presenter.Last().next;
    EXPECT_TRUE(firstNext.IsPending());
    firstNext();
    EXPECT_FALSE(firstNext.IsPending());
    ASSERT_EQ(presenter.requests.size(), 2u);
    firstNext();  // a second call must not skip the question
    ASSERT_EQ(presenter.requests.size(), 2u);

    const SubtitleInfo& question = presenter.Last().info;
    EXPECT_EQ(question.nodeId, "ask");
    EXPECT_EQ(question.actor, "Player");
    ASSERT_EQ(question.options.size(), 2u);
    EXPECT_EQ(question.options[0].textKey, "Dialogue/R03/S03");
    EXPECT_EQ(question.options[0].text, "Yes");
    EXPECT_EQ(question.options[1].text, "No");
    EXPECT_TRUE(presenter.Last().next.Choose(0));

    ASSERT_EQ(presenter.requests.size(), 3u);
    // The line's text is filled in when it is shown: it carries the answer just chosen and the
    // number of refusals so far.
    EXPECT_EQ(presenter.Last().info.text, "Thank you! yes after 0 refusals.");
    presenter.Last().next();

    // The Wait action holds the tree until it reports.
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_TRUE(waits[0].IsPending());
    EXPECT_EQ(waits[0].ActionName(), "Wait");
    EXPECT_EQ(waits[0].NodeId(), "wait");
    EXPECT_FALSE(completed.has_value());
    waits[0].Succeed();
    EXPECT_FALSE(waits[0].IsPending());
    EXPECT_EQ(completed, true);
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(runner.CurrentTreeId(), "");
    // Only lines reach the presenter. The actions and the branch between them leave no entry,
    // which is why S05 follows S02 directly.
    EXPECT_EQ(presenter.log, (std::vector<std::string>{"started R03", "line Dialogue/R03/S01",
                                                       "line Dialogue/R03/S02",
                                                       "line Dialogue/R03/S05", "finished ok"}));
    // The message after << is evaluated only when the check fails, so logged[0] is not read from
    // an empty vector.
    EXPECT_TRUE(logged.empty()) << logged[0];
}

TEST_F(DialogueRunnerTest, OptionsLoopThroughTheBranchAndAFailedActionTakesOnFailure) {
    ASSERT_TRUE(StartFixture());
    presenter.Last().next();
    // Each "no" adds one to tries and the branch then decides: at 1 the question is asked again,
    // at 2 the tree goes on to the action.
    ASSERT_TRUE(presenter.Last().next.Choose(1));  // "no": tries = 1, asked again
    EXPECT_EQ(presenter.Last().info.textKey, "Dialogue/R03/S02");
    EXPECT_EQ(runner.GetVariable("tries"), json(1));
    ASSERT_TRUE(presenter.Last().next.Choose(1));  // tries = 2: on to the Wait action
    EXPECT_EQ(runner.GetVariable("tries"), json(2));
    ASSERT_EQ(waits.size(), 1u);
    waits[0].Fail();
    EXPECT_EQ(presenter.Last().info.textKey, "Dialogue/R03/S06");
    // Completion has three readings here: no value while the tree runs, then true or false. Taking
    // the failure path does not end the tree by itself.
    EXPECT_FALSE(completed.has_value());
    presenter.Last().next();
    EXPECT_EQ(completed, false);  // the "fail" end node
    EXPECT_EQ(presenter.log.back(), "finished failed");
}

TEST_F(DialogueRunnerTest, ChoosingAMissingOptionChangesNothing) {
    ASSERT_TRUE(StartFixture());
    // A refused choice returns false, logs a message and leaves the handle pending, so the
    // presenter can still continue the line.
    EXPECT_FALSE(presenter.Last().next.Choose(0));  // S01 has no options
    EXPECT_TRUE(presenter.Last().next.IsPending());
    presenter.Last().next();
    // The question has options 0 and 1, so 2 is the first index out of range.
    EXPECT_FALSE(presenter.Last().next.Choose(2));
    EXPECT_TRUE(presenter.Last().next.IsPending());
    EXPECT_EQ(logged.size(), 2u);
    presenter.Last().next();  // plain Continue on a question takes the first option
    EXPECT_EQ(presenter.Last().info.textKey, "Dialogue/R03/S05");
}

TEST_F(DialogueRunnerTest, ActionFailureWithoutOnFailureEndsTheTree) {
    const DialogueTree t = ParseTree(R"({ "id": "T1", "nodes": [
        { "kind": "action", "action": "Wait" },
        { "kind": "statement", "text": "never" } ] })");
    // The callback gets the tree's result; the second node must not be reached, because a failed
    // action without onFailure does not fall through to the next node.
    ASSERT_TRUE(runner.Start(t, [this](bool ok) { completed = ok; }));
    ASSERT_EQ(waits.size(), 1u);
    waits[0].Fail();
    waits[0].Succeed();  // too late: only the first report counts
    EXPECT_EQ(completed, false);
    EXPECT_TRUE(presenter.requests.empty());
}

TEST_F(DialogueRunnerTest, UnknownActionAtRunTimeCountsAsFailure) {
    // The node right after the action ends with failure, so a result of true proves that the tree
    // jumped to "after". It also shows that an end node without "success" counts as a success.
    const DialogueTree t = ParseTree(R"({ "id": "T2", "nodes": [
        { "kind": "action", "action": "Nope", "onFailure": "after" },
        { "kind": "end", "success": false },
        { "id": "after", "kind": "end" } ] })");
    ASSERT_TRUE(runner.Start(t, [this](bool ok) { completed = ok; }));
    EXPECT_EQ(completed, true);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Nope"), std::string::npos);
}

TEST_F(DialogueRunnerTest, ActionsGetTheirArgumentsAndMayEndLater) {
    json seen;
    std::vector<ActionContext> later;
    runner.RegisterAction("Zoom", [&](const json& args, ActionContext& ctx) {
        seen = args;
        // The handler returns without reporting, which leaves the tree waiting on this node. The
        // stored copy of the context can still end the action later.
        later.push_back(ctx);
    });
    const DialogueTree t = ParseTree(R"({ "id": "T3", "nodes": [
        { "kind": "action", "action": "Zoom", "args": { "target": "crystal", "seconds": 1.5 } },
        { "kind": "statement", "text": "Dialogue/R03/S02" } ] })");
    ASSERT_TRUE(runner.Start(t));
    EXPECT_EQ(seen, json({{"target", "crystal"}, {"seconds", 1.5}}));
    EXPECT_TRUE(presenter.requests.empty());
    ASSERT_EQ(later.size(), 1u);
    // The report moves the tree on at once, so the statement has been requested when this call
    // returns.
    later[0].Succeed();
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(presenter.Last().info.text, "Will you help?");
}

TEST_F(DialogueRunnerTest, LongChainsOfInstantStepsDoNotRecurse) {
    // 5000 actions that end at once and an auto-continuing presenter: the runner must
    // loop, not nest one call per node.
    DialogueTree t;
    t.id = "Long";
    for (int i = 0; i < 5000; ++i) {
        DialogueNode node;
        // Even indexes are actions and odd ones statements, 2500 of each. Both get an action name
        // and a text key, and the kind decides which one is used.
        node.kind = i % 2 == 0 ? DialogueNodeKind::Action : DialogueNodeKind::Statement;
        node.action = "ActorEnter";
        node.textKey = "Dialogue/R03/S04";
        t.nodes.push_back(node);
    }
    presenter.autoContinue = true;
    ASSERT_TRUE(runner.Start(t, [this](bool ok) { completed = ok; }));
    // Reaching the end also shows that the guard which stops endless loops does not trip on a long
    // tree that does finish.
    EXPECT_EQ(completed, true);
    EXPECT_EQ(presenter.requests.size(), 2500u);
    EXPECT_EQ(entered.size(), 2500u);
}

TEST_F(DialogueRunnerTest, VariablesAreSubstitutedInLinesAndOptions) {
    runner.SetVariable("count", 3);
    runner.SetVariable("ratio", 0.5);
    runner.SetVariable("flag", true);
    EXPECT_EQ(runner.SubstituteVariables("[playerName] has [count] x [ratio] [flag]"),
              "Ada has 3 x 0.5 true");
    // Text that names no variable is copied as it stands: an unknown name, empty brackets, or a
    // bracket that is not closed. Spaces are not trimmed, so [ count] stays although count is set.
    EXPECT_EQ(runner.SubstituteVariables("[nobody] [1x] [] [ count] [count"),
              "[nobody] [1x] [] [ count] [count");
    // Only the inner pair is replaced; the outer brackets remain around the 3.
    EXPECT_EQ(runner.SubstituteVariables("[[count]]"), "[3]");
    runner.SetVariable("count", nullptr);  // null removes it
    EXPECT_FALSE(runner.GetVariable("count").has_value());

    Localization table;
    zt::ContentErrors errors;
    ASSERT_TRUE(
        table.LoadFromText("Key,English\nQ,Pay [price]?\nA,Pay [price] coins\n", "t.csv", errors));
    runner.SetLocalization(&table);
    // The tree brings its own starting value for price, which is set when it starts and used in
    // the line and in its option. The option leads back to the same node, so this tree has no end
    // of its own.
    const DialogueTree t = ParseTree(R"({ "id": "T4", "variables": { "price": 40 }, "nodes": [
        { "id": "q", "kind": "statement", "text": "Q", "options": [ { "text": "A", "goto": "q" } ] } ] })");
    ASSERT_TRUE(runner.Start(t));
    EXPECT_EQ(presenter.Last().info.text, "Pay 40?");
    EXPECT_EQ(presenter.Last().info.options[0].text, "Pay 40 coins");
    // Ends the looping tree while the local table that the runner points to still exists.
    runner.Stop();
}

TEST_F(DialogueRunnerTest, BranchComparisons) {
    struct Case {
        json variable;  // null: unset
        const char* op;
        json value;
        bool holds;
    };
    // Numbers compare by value, so 3 equals 3.0, but a number and a string are different and are
    // not converted. Strings are ordered by their text. An unset variable equals only null, and an
    // ordering test against it does not hold.
    const Case cases[] = {
        {3, "==", 3, true},         {3, "==", 3.0, true},           {3, "<", 3.5, true},
        {3, ">=", 4, false},        {3, "!=", "3", true},           {3, "==", "3", false},
        {"b", ">", "a", true},      {"a", "<=", "a", true},         {true, "==", true, true},
        {true, "<", true, false},   {nullptr, "==", nullptr, true}, {nullptr, "==", 0, false},
        {nullptr, "!=", "x", true}, {nullptr, "<", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable.dump() + " " + c.op + " " + c.value.dump());
        // The JSON library reads a brace list of pairs that start with a string as an object, and
        // other lists as arrays. The three nodes therefore form an array of objects.
        json text = {{"id", "B"},
                     {"nodes",
                      {{{"kind", "branch"},
                        {"variable", "v"},
                        {"op", c.op},
                        {"value", c.value},
                        {"goto", "yes"}},
                       {{"kind", "end"}, {"success", false}},
                       {{"id", "yes"}, {"kind", "end"}}}}};
        const DialogueTree t = ParseTree(text.dump().c_str());
        runner.SetVariable("v", c.variable);
        // Cleared so that a result left by the case before cannot stand in for a callback that did
        // not come.
        completed.reset();
        ASSERT_TRUE(runner.Start(t, [this](bool ok) { completed = ok; }));
        EXPECT_EQ(completed, c.holds);
    }
}

TEST_F(DialogueRunnerTest, PauseHidesTheLineAndResumeAsksAgain) {
    ASSERT_TRUE(StartFixture());
    // Pausing retires this handle and resuming issues a new request with a new one, so the old
    // copy cannot move the tree on afterwards.
    const DialogueContinue stale = presenter.Last().next;
    runner.Pause();
    EXPECT_TRUE(runner.IsPaused());
    EXPECT_FALSE(stale.IsPending());
    stale();  // the presenter's line was cut short: nothing happens
    EXPECT_EQ(presenter.requests.size(), 1u);
    runner.Pause();  // twice is once
    runner.Resume();
    EXPECT_FALSE(runner.IsPaused());
    ASSERT_EQ(presenter.requests.size(), 2u);
    EXPECT_EQ(presenter.Last().info.textKey, "Dialogue/R03/S01");
    presenter.Last().next();
    EXPECT_EQ(presenter.Last().info.textKey, "Dialogue/R03/S02");
    // The second Pause leaves no entry, and S01 appears twice because the interrupted line is
    // asked for again and not skipped.
    EXPECT_EQ(presenter.log,
              (std::vector<std::string>{"started R03", "line Dialogue/R03/S01", "paused", "resumed",
                                        "line Dialogue/R03/S01", "line Dialogue/R03/S02"}));
}

TEST_F(DialogueRunnerTest, AnActionEndingDuringPauseTakesEffectOnResume) {
    const DialogueTree t = ParseTree(R"({ "id": "T5", "nodes": [
        { "kind": "action", "action": "Wait" },
        { "kind": "statement", "text": "Dialogue/R03/S03" } ] })");
    ASSERT_TRUE(runner.Start(t, [this](bool ok) { completed = ok; }));
    runner.Pause();
    // The report is kept but not acted on: no line may appear while the tree is paused, and Resume
    // then carries on from it.
    waits[0].Succeed();
    EXPECT_TRUE(presenter.requests.empty());
    runner.Resume();
    ASSERT_EQ(presenter.requests.size(), 1u);
    presenter.Last().next();
    EXPECT_EQ(completed, true);

    // A failure while paused ends the tree only once it resumes.
    completed.reset();
    ASSERT_TRUE(runner.Start(t, [this](bool ok) { completed = ok; }));
    runner.Pause();
    // The list of waits keeps the entry of the first run, so the second run's action is at index
    // 1.
    waits[1].Fail();
    EXPECT_TRUE(runner.IsRunning());
    runner.Resume();
    EXPECT_EQ(completed, false);
}

TEST_F(DialogueRunnerTest, RightToLeftLanguagesUseTheSecondChannel) {
    // The language is read for each line as it is requested, so it has to be set before the tree
    // starts to affect the first one.
    ASSERT_TRUE(loc.SetCurrentLanguage("Arabic"));
    ASSERT_TRUE(StartFixture());
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_TRUE(presenter.Last().rightToLeft);
    EXPECT_EQ(presenter.Last().info.textKey, "Dialogue/R03/S01");
    EXPECT_EQ(presenter.Last().info.text, "أهلا Ada");
    // Switching back mid-tree moves the next line to the normal channel.
    ASSERT_TRUE(loc.SetCurrentLanguage("English"));
    presenter.Last().next();
    EXPECT_FALSE(presenter.Last().rightToLeft);
}

TEST_F(DialogueRunnerTest, SayShowsALineWithoutActorAndEndsTheActionOnContinue) {
    runner.RegisterAction("ZtSay", [](const json& args, ActionContext& ctx) {
        // A missing argument falls back to the default given here. The handler does not report
        // success itself, because continuing the line is what ends the action.
        ctx.Say(args.value("term", ""), "", args.value("voice", ""));
    });
    const DialogueTree t = ParseTree(R"({ "id": "T9", "nodes": [
        { "kind": "action", "action": "ZtSay", "args": { "term": "Dialogue/R03/S01", "voice": "V" } },
        { "kind": "end", "success": true } ] })");
    ASSERT_TRUE(runner.Start(t, [this](bool ok) { completed = ok; }));
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(presenter.Last().info.text, "Welcome, Ada.");
    EXPECT_EQ(presenter.Last().info.actor, "");
    EXPECT_EQ(presenter.Last().info.voice, "V");
    // A line shown by an action has no options, so a choice is refused and the handle stays
    // usable.
    EXPECT_FALSE(presenter.Last().next.Choose(0));
    runner.Pause();
    runner.Resume();
    ASSERT_EQ(presenter.requests.size(), 2u);  // asked again after the pause
    presenter.Last().next();
    EXPECT_EQ(completed, true);
}

TEST_F(DialogueRunnerTest, ActionsShareTheBlackboard) {
    runner.RegisterAction("Count", [](const json&, ActionContext& ctx) {
        const auto old = ctx.GetVariable("n");
        // The first run finds no n and stores 1, the second makes it 2, and the set node adds 0.5.
        // The sum turns from a whole number into a fraction.
        ctx.SetVariable("n", old ? old->get<int>() + 1 : 1);
        ctx.Succeed();
    });
    const DialogueTree t = ParseTree(R"({ "id": "T10", "nodes": [
        { "kind": "action", "action": "Count" }, { "kind": "action", "action": "Count" },
        { "kind": "set", "variable": "n", "add": 0.5 } ] })");
    ASSERT_TRUE(runner.Start(t));
    // The variables can still be read after the tree has ended.
    EXPECT_EQ(runner.GetVariable("n"), json(2.5));
}

// A sum past the largest whole number goes on as a fraction instead of wrapping.
TEST_F(DialogueRunnerTest, AddingPastTheLargestWholeNumberDoesNotWrap) {
    // The starting value is the largest signed 64-bit integer, so adding 1 as whole numbers has no
    // valid result. The checks below want a floating-point value near 9.22e18, still positive.
    const DialogueTree t = ParseTree(R"({ "id": "T12", "variables": { "n": 9223372036854775807 },
        "nodes": [ { "kind": "set", "variable": "n", "add": 1 } ] })");
    ASSERT_TRUE(runner.Start(t));
    const auto n = runner.GetVariable("n");
    ASSERT_TRUE(n.has_value());
    EXPECT_TRUE(n->is_number_float());
    EXPECT_GT(n->get<double>(), 9.2e18);
}

TEST_F(DialogueRunnerTest, AnEndlessLoopIsStoppedWithAnError) {
    // The node leads to itself and nothing in it waits, so without a limit Start would not return.
    const DialogueTree t = ParseTree(R"({ "id": "T11", "nodes": [
        { "id": "again", "kind": "set", "variable": "n", "add": 1, "next": "again" } ] })");
    // Start still returns true: the tree did begin, and its failure arrives through the callback
    // before the call returns.
    ASSERT_TRUE(runner.Start(t, [this](bool ok) { completed = ok; }));
    EXPECT_EQ(completed, false);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("T11"), std::string::npos);
}

TEST_F(DialogueRunnerTest, ValidateReportsUnknownActionsAndKeysAtTheirLines) {
    zt::ContentErrors errors;
    EXPECT_TRUE(runner.Validate(tree, errors));

    DialogueRunner bare(&loc);
    // Only one of the two actions the tree uses is known here, so exactly one error is expected,
    // at the line of the Wait node.
    bare.RegisterAction("ActorEnter", [](const json&, ActionContext& ctx) { ctx.Succeed(); });
    EXPECT_FALSE(bare.Validate(tree, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), Fixture("R03.json") + ":23: unknown action \"Wait\"");

    Localization partial;
    // The table holds S01, S02, S03, S05 and S06, so S04 is the one key left to report. The
    // actions are registered on this runner and add no errors.
    ASSERT_TRUE(
        partial.LoadFromText("Key,English\nDialogue/R03/S01,x\nDialogue/R03/S02,y\n"
                             "Dialogue/R03/S03,y\nDialogue/R03/S05,z\nDialogue/R03/S06,w\n",
                             "p.csv", errors));
    runner.SetLocalization(&partial);
    // Cleared because the list still holds the error from the runner above, and the count below
    // has to cover this call alone.
    errors.clear();
    EXPECT_FALSE(runner.Validate(tree, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 16);
    EXPECT_NE(errors[0].message.find("\"Dialogue/R03/S04\""), std::string::npos);
}

TEST_F(DialogueRunnerTest, WithoutLocalizationLinesShowTheirKeys) {
    DialogueRunner plain;
    // The presenter works on the runner, so it is declared after it and destroyed before it.
    Presenter seen(plain);
    const DialogueTree t = ParseTree(
        R"({ "id": "T14", "nodes": [ { "kind": "statement", "text": "Dialogue/X/S01" } ] })");
    ASSERT_TRUE(plain.Start(t));
    ASSERT_EQ(seen.requests.size(), 1u);
    // With no table to look in, the key itself serves as the text and the line goes to the normal
    // channel.
    EXPECT_EQ(seen.Last().info.text, "Dialogue/X/S01");
    EXPECT_FALSE(seen.Last().rightToLeft);
}

}  // namespace
}  // namespace zt::engine
