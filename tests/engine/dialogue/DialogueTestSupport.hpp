/*
 * SetUp loads the table and the R03 tree, registers two actions and sets one variable, so a test
 * only has to call StartFixture. From there the runner's events flow into the presenter's log and
 * requests, action calls into entered and waits, and the final result into completed. A test moves
 * the dialogue on by calling a stored Continue handle or by finishing a stored action context.
 */
#pragma once
// Shared by the dialogue runner tests: a small translation table, the fixture tree and
// a presenter that records what the runner asks for.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../LoadTestSupport.hpp"
#include "base/Log.hpp"
#include "engine/DialogueRunner.hpp"
#include "engine/Localization.hpp"

namespace zt::engine::dialogue_test {

using nlohmann::json;

// The S01 texts are quoted because the English one holds a comma, which would otherwise split the
// cell in two.
inline const char* const kTable =
    "Key,English,Arabic\n"
    "Dialogue/R03/S01,\"Welcome, [playerName].\",\"أهلا [playerName]\"\n"
    "Dialogue/R03/S02,Will you help?,هل تساعد؟\n"
    "Dialogue/R03/S03,Yes,نعم\n"
    "Dialogue/R03/S04,No,لا\n"
    "Dialogue/R03/S05,Thank you! [answer] after [tries] refusals.,شكرا\n"
    "Dialogue/R03/S06,Too bad.,للأسف\n";

inline std::string Fixture(const char* name) {
    return std::string(ZT_SOURCE_DIR) + "/tests/engine/dialogue/fixtures/" + name;
}

// EXPECT is used because ASSERT can't return from a function with a result. On bad text the test
// is marked failed but still goes on with whatever tree Parse left.
inline DialogueTree ParseTree(const char* text) {
    DialogueTree tree;
    zt::ContentErrors errors;
    EXPECT_TRUE(DialogueTree::Parse(text, "inline.json", tree, errors))
        << (errors.empty() ? "" : errors[0].ToString());
    return tree;
}

// Stands in for the dialogue layer: records every event and keeps each request's
// Continue handle so a test decides when a line is done.
struct Presenter {
    struct Request {
        SubtitleInfo info;
        DialogueContinue next;
        bool rightToLeft = false;
    };

    // The handlers capture this, so the presenter must stay at one address for as long as they are
    // subscribed.
    explicit Presenter(DialogueRunner& runner) {
        connections.push_back(runner.OnStarted.Subscribe(
            [this](const std::string& id) { log.push_back("started " + id); }));
        connections.push_back(runner.OnPaused.Subscribe([this] { log.push_back("paused"); }));
        connections.push_back(runner.OnResumed.Subscribe([this] { log.push_back("resumed"); }));
        connections.push_back(runner.OnFinished.Subscribe(
            [this](bool ok) { log.push_back(ok ? "finished ok" : "finished failed"); }));
        connections.push_back(runner.OnSubtitleRequest.Subscribe(
            [this](const SubtitleInfo& info, const DialogueContinue& next) {
                Add(info, next, false);
            }));
        connections.push_back(runner.OnRightToLeftSubtitleRequest.Subscribe(
            [this](const SubtitleInfo& info, const DialogueContinue& next) {
                Add(info, next, true);
            }));
    }

    void Add(const SubtitleInfo& info, const DialogueContinue& next, bool rtl) {
        requests.push_back({info, next, rtl});
        log.push_back("line " + info.textKey);
        // Called last, because next() may bring the following line into Add before it returns; the
        // log then still reads in order.
        if (autoContinue) next();
    }
    // Needs at least one request. The reference can dangle once another request makes the vector
    // grow, so copy the handle if it must outlive that.
    const Request& Last() const { return requests.back(); }

    std::vector<Request> requests;
    std::vector<std::string> log;
    bool autoContinue = false;
    // Declared last and so destroyed first, while the log and requests that the handlers write to
    // still exist.
    std::vector<zt::Connection> connections;
};

class DialogueRunnerTest : public ::testing::Test, protected test::LoggedProblems {
protected:
    void SetUp() override {
        zt::ContentErrors errors;
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs on a
        // half-loaded tree.
        ASSERT_TRUE(loc.LoadFromText(kTable, "table.csv", errors));
        ASSERT_TRUE(DialogueTree::LoadFile(Fixture("R03.json"), tree, errors));
        runner.RegisterAction("ActorEnter", [this](const json& args, ActionContext& ctx) {
            entered.push_back(args.value("actor", "") + "@" + args.value("side", ""));
            ctx.Succeed();
        });
        // Keeps the context without finishing it, so the action stays pending until the test acts
        // on the stored copy.
        runner.RegisterAction("Wait",
                              [this](const json&, ActionContext& ctx) { waits.push_back(ctx); });
        runner.SetVariable("playerName", "Ada");
    }

    bool StartFixture() {
        return runner.Start(tree, [this](bool ok) { completed = ok; });
    }

    // Order matters here: runner takes the address of loc, and presenter subscribes to runner as
    // it is built.
    Localization loc;
    DialogueRunner runner{&loc};
    Presenter presenter{runner};
    DialogueTree tree;
    std::vector<std::string> entered;
    std::vector<ActionContext> waits;
    // Empty until the completion callback runs, which keeps "not finished yet" apart from
    // "finished with false".
    std::optional<bool> completed;
};

}  // namespace zt::engine::dialogue_test
