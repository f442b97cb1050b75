/*
 * Checks how runs of dialogue trees end and what handles from a run do afterwards. A typical test
 * starts a tree, keeps the DialogueContinue or ActionContext it hands out, then stops, nests,
 * chains or destroys the runner and uses the old handle. An action can start a second tree on top
 * of the first, and the lower tree goes on once the upper one has ended. Results are read from the
 * completion flag, the presenter's log and its list of requests.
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

// Stopping, nesting, chaining and destroying: when runs end and handles go stale.
class DialogueRunnerLifetime : public DialogueRunnerTest {};

TEST_F(DialogueRunnerLifetime, StopEndsWithFailureAndMakesHandlesStale) {
    ASSERT_TRUE(StartFixture());
    const DialogueContinue next = presenter.Last().next;
    runner.Stop();
    // `completed` is optional and an empty one does not equal false, so this also proves that the
    // callback ran.
    EXPECT_EQ(completed, false);
    EXPECT_FALSE(runner.IsRunning());
    next();
    EXPECT_EQ(presenter.requests.size(), 1u);
    runner.Stop();  // idle: nothing more
    // Neither call may reach the presenter when nothing runs: the log below has no "paused" or
    // "resumed".
    runner.Pause();
    runner.Resume();
    EXPECT_EQ(presenter.log, (std::vector<std::string>{"started R03", "line Dialogue/R03/S01",
                                                       "finished failed"}));
}

TEST_F(DialogueRunnerLifetime, StaleActionContextCannotTouchALaterRun) {
    const DialogueTree t = ParseTree(R"({ "id": "T6", "nodes": [
        { "kind": "action", "action": "Wait" }, { "kind": "end" } ] })");
    ASSERT_TRUE(runner.Start(t, [this](bool ok) { completed = ok; }));
    runner.Stop();
    ASSERT_TRUE(runner.Start(t, [this](bool ok) { completed = ok; }));
    // Both runs add their context to the same list, so index 0 belongs to the stopped run and
    // index 1 to the current one.
    ASSERT_EQ(waits.size(), 2u);
    waits[0].Succeed();  // from the stopped run
    EXPECT_TRUE(runner.IsRunning());
    waits[1].Succeed();
    EXPECT_EQ(completed, true);
}

TEST_F(DialogueRunnerLifetime, StartWhileRunningIsRefused) {
    ASSERT_TRUE(StartFixture());
    EXPECT_FALSE(runner.Start(tree));
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(runner.CurrentTreeId(), "R03");
}

TEST_F(DialogueRunnerLifetime, AnActionMayPlayAnotherTreeAndEndWithIt) {
    // The cinematic action: start the next dialogue and end with its outcome.
    const DialogueTree inner = ParseTree(R"({ "id": "Inner", "nodes": [
        { "kind": "statement", "text": "Dialogue/R03/S02" },
        { "kind": "branch", "variable": "innerFails", "value": true, "goto": "bad" },
        { "kind": "end" },
        { "id": "bad", "kind": "end", "success": false } ] })");
    // The completion lambda copies `ctx`, because the inner tree ends long after this handler has
    // returned. The copy still refers to the outer tree's action and passes the inner outcome on
    // to it.
    runner.RegisterAction("PlayNext", [&](const json&, ActionContext& ctx) {
        EXPECT_TRUE(runner.Start(inner, [ctx](bool ok) { ctx.End(ok); }));
    });
    const DialogueTree outer = ParseTree(R"({ "id": "Outer", "nodes": [
        { "kind": "statement", "text": "Dialogue/R03/S01" },
        { "kind": "action", "action": "PlayNext" },
        { "kind": "statement", "text": "Dialogue/R03/S05" } ] })");

    // The same two trees are played twice on one runner. The blackboard variable set here makes
    // the inner branch go to "bad" in the second pass, so the inner tree ends with false and the
    // outer action fails.
    for (const bool innerFails : {false, true}) {
        SCOPED_TRACE(innerFails ? "inner fails" : "inner succeeds");
        presenter.log.clear();
        completed.reset();
        runner.SetVariable("innerFails", innerFails);
        ASSERT_TRUE(runner.Start(outer, [this](bool ok) { completed = ok; }));
        // Continuing the first line reaches the action, which starts the inner tree before this
        // call returns; that is why the depth is already 2 on the next line.
        presenter.Last().next();
        EXPECT_EQ(runner.Depth(), 2u);
        EXPECT_EQ(runner.CurrentTreeId(), "Inner");
        EXPECT_EQ(presenter.Last().info.treeId, "Inner");
        EXPECT_FALSE(runner.Start(outer));  // the inner tree shows a line: no third level
        runner.Pause();                     // acts on the inner tree
        runner.Resume();
        presenter.Last().next();
        if (innerFails) {
            EXPECT_EQ(completed, false);  // the action failed and has no onFailure
        } else {
            EXPECT_EQ(runner.CurrentTreeId(), "Outer");
            EXPECT_EQ(presenter.Last().info.textKey, "Dialogue/R03/S05");
            presenter.Last().next();
            EXPECT_EQ(completed, true);
        }
        EXPECT_EQ(runner.Depth(), 0u);
    }
    // The log is cleared at the start of a pass, so this is the pass where the inner tree fails.
    // S02 appears twice because Resume asks for the line again, and the two "finished failed"
    // entries are the inner tree, then the outer one.
    EXPECT_EQ(presenter.log, (std::vector<std::string>{"started Outer", "line Dialogue/R03/S01",
                                                       "started Inner", "line Dialogue/R03/S02",
                                                       "paused", "resumed", "line Dialogue/R03/S02",
                                                       "finished failed", "finished failed"}));
}

TEST_F(DialogueRunnerLifetime, StoppingANestedTreeFailsTheActionBelow) {
    const DialogueTree inner = ParseTree(R"({ "id": "Inner", "nodes": [
        { "kind": "statement", "text": "Dialogue/R03/S02" } ] })");
    runner.RegisterAction("PlayNext", [&](const json&, ActionContext& ctx) {
        runner.Start(inner, [ctx](bool ok) { ctx.End(ok); });
    });
    // A direct "end" with false sits right after the action. If the failure were taken for
    // success, the tree would stop there instead of showing S06.
    const DialogueTree outer = ParseTree(R"({ "id": "Outer", "nodes": [
        { "kind": "action", "action": "PlayNext", "onFailure": "after" },
        { "kind": "end", "success": false },
        { "id": "after", "kind": "statement", "text": "Dialogue/R03/S06" } ] })");
    ASSERT_TRUE(runner.Start(outer, [this](bool ok) { completed = ok; }));
    const DialogueContinue innerLine = presenter.Last().next;
    // Stop ends the top tree alone. Its callback reports false to the outer action, which takes
    // its onFailure path, so one tree is left and it shows S06 at once.
    runner.Stop();
    EXPECT_FALSE(innerLine.IsPending());
    EXPECT_EQ(runner.Depth(), 1u);
    EXPECT_EQ(presenter.Last().info.textKey, "Dialogue/R03/S06");
    presenter.Last().next();
    EXPECT_EQ(completed, true);
}

TEST_F(DialogueRunnerLifetime, ALowerTreeWhoseActionEndsWaitsForTheTopTree) {
    const DialogueTree inner = ParseTree(R"({ "id": "Inner", "nodes": [
        { "kind": "statement", "text": "Dialogue/R03/S02" } ] })");
    std::vector<ActionContext> held;
    runner.RegisterAction("Overlay", [&](const json&, ActionContext& ctx) {
        held.push_back(ctx);
        // Started without a callback, so the end of the inner tree does not report to the action.
        // The test does that through the copy kept in `held`.
        runner.Start(inner);
    });
    const DialogueTree outer = ParseTree(R"({ "id": "Outer", "nodes": [
        { "kind": "action", "action": "Overlay" },
        { "kind": "statement", "text": "Dialogue/R03/S06" } ] })");
    ASSERT_TRUE(runner.Start(outer, [this](bool ok) { completed = ok; }));
    ASSERT_EQ(held.size(), 1u);
    // The outer action is finished now, but the inner tree is still on top. The result is kept,
    // and the outer tree shows its next line after the inner one ends, so the request count stays
    // at 1 until then.
    held[0].Succeed();
    EXPECT_FALSE(held[0].IsPending());
    EXPECT_EQ(runner.CurrentTreeId(), "Inner");
    EXPECT_EQ(presenter.requests.size(), 1u);
    presenter.Last().next();
    ASSERT_EQ(presenter.requests.size(), 2u);
    EXPECT_EQ(presenter.Last().info.textKey, "Dialogue/R03/S06");
    presenter.Last().next();
    EXPECT_EQ(completed, true);
}

TEST_F(DialogueRunnerLifetime, ACompletionCallbackMayStartTheNextTree) {
    const DialogueTree second = ParseTree(R"({ "id": "T7", "nodes": [
        { "kind": "statement", "text": "Dialogue/R03/S06" } ] })");
    // With automatic continue both trees play to their end inside the one Start call below, so
    // `order` can be checked right after it.
    presenter.autoContinue = true;
    std::vector<std::string> order;
    const DialogueTree first = ParseTree(R"({ "id": "T8", "nodes": [
        { "kind": "statement", "text": "Dialogue/R03/S05" } ] })");
    ASSERT_TRUE(runner.Start(first, [&](bool ok) {
        order.push_back(std::string("first ") + (ok ? "ok" : "failed"));
        // The first tree has already been taken off when its callback runs. Otherwise the Start
        // below would be refused, as it is for a runner busy with a line.
        EXPECT_FALSE(runner.IsRunning());
        EXPECT_TRUE(runner.Start(
            second, [&](bool ok2) { order.push_back(ok2 ? "second ok" : "second failed"); }));
    }));
    EXPECT_EQ(order, (std::vector<std::string>{"first ok", "second ok"}));
    EXPECT_EQ(presenter.log,
              (std::vector<std::string>{"started T8", "line Dialogue/R03/S05", "finished ok",
                                        "started T7", "line Dialogue/R03/S06", "finished ok"}));
}

TEST_F(DialogueRunnerLifetime, HandlesOutliveTheRunnerHarmlessly) {
    auto owned = std::make_unique<DialogueRunner>(&loc);
    std::vector<ActionContext> held;
    std::vector<DialogueContinue> lines;
    // The handler keeps its context and also asks for a line, so both kinds of handle are open
    // when the runner goes away.
    owned->RegisterAction("Hold", [&](const json&, ActionContext& ctx) {
        held.push_back(ctx);
        ctx.Say("Dialogue/R03/S02");
    });
    auto connection = owned->OnSubtitleRequest.Subscribe(
        [&](const SubtitleInfo&, const DialogueContinue& next) { lines.push_back(next); });
    bool called = false;
    const DialogueTree t =
        ParseTree(R"({ "id": "T12", "nodes": [ { "kind": "action", "action": "Hold" } ] })");
    ASSERT_TRUE(owned->Start(t, [&](bool) { called = true; }));
    // Destroys the runner in the middle of a run. The handles must notice this themselves: calls
    // on them do nothing, and those that return something give false or an empty optional.
    owned.reset();
    ASSERT_EQ(held.size(), 1u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(held[0].IsPending());
    held[0].Succeed();
    lines[0]();
    EXPECT_FALSE(lines[0].Choose(0));
    EXPECT_FALSE(held[0].GetVariable("x").has_value());
    EXPECT_FALSE(called);  // no callbacks from a destructor
}

TEST_F(DialogueRunnerLifetime, TheRunnerMayBeDestroyedFromItsOwnCallback) {
    auto owned = std::make_unique<DialogueRunner>(&loc);
    // Continues from within the request itself, so lines A and B and the completion callback all
    // run while Start is still on the stack.
    auto connection = owned->OnSubtitleRequest.Subscribe(
        [](const SubtitleInfo&, const DialogueContinue& next) { next(); });
    const DialogueTree t = ParseTree(R"({ "id": "T13", "nodes": [
        { "kind": "statement", "text": "A" }, { "kind": "statement", "text": "B" } ] })");
    bool done = false;
    ASSERT_TRUE(owned->Start(t, [&](bool) {
        done = true;
        // Start has not returned yet at this point. After the callback it may not touch the
        // runner's members, and it must still return true.
        owned.reset();
    }));
    EXPECT_TRUE(done);
    EXPECT_EQ(owned, nullptr);
}

TEST_F(DialogueRunnerLifetime, BrokenTreesBuiltInCodeAreRefused) {
    DialogueTree t;
    t.id = "Bad";
    DialogueNode node;
    node.kind = DialogueNodeKind::Statement;
    node.textKey = "K";
    // No node has this id. Trees built in code have not been through the parser, so Start has to
    // find the bad target itself, and it logs one message.
    node.next = "missing";
    t.nodes.push_back(node);
    EXPECT_FALSE(runner.Start(t));
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(logged.size(), 1u);

    DialogueTree empty;
    empty.id = "Empty";
    // A tree without nodes is valid: it succeeds at once, before Start returns.
    ASSERT_TRUE(runner.Start(empty, [this](bool ok) { completed = ok; }));
    EXPECT_EQ(completed, true);
}

}  // namespace
}  // namespace zt::engine
