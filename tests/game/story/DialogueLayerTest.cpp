// The dialogue layer in the real game: every shipped tree played to its end in
// each language by taps, and the faults it mends: a refused start, a nested
// tree ending, right-to-left waits, voiced lines, event listeners.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "DialogueTestKit.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UiRegistry.hpp"
#include "game/story/ActorPortraitController.hpp"
#include "game/story/DialogueBox.hpp"
#include "game/ui/DrawingImage.hpp"
#include "rules/progress/Progression.hpp"

namespace zt::game::testing {
namespace {

using nlohmann::json;

// Parses a tree written inline in a test. It uses EXPECT because gtest's ASSERT macros return
// without a value and so cannot stand in a function that returns one; after a failed parse the
// test goes on with whatever the tree holds.
engine::DialogueTree Tree(const std::string& text) {
    engine::DialogueTree tree;
    ContentErrors errors;
    EXPECT_TRUE(engine::DialogueTree::Parse(text, "test.json", tree, errors))
        << (errors.empty() ? "" : errors[0].ToString());
    return tree;
}

// Gives a test its own temporary folder and a game already on the world map, so boxes, sounds and
// progress do not carry over from one test to the next.
class DialogueLayer : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeTempDir();
        // The game is built on the folder, so the folder has to exist first; a failed ASSERT in
        // SetUp keeps the test body from running.
        game.emplace(folder);
        ASSERT_TRUE(game->ReachWorldMap());
    }
    void TearDown() override {
        // The reverse of SetUp: the game goes before the folder it was built on is deleted.
        game.reset();
        std::filesystem::remove_all(folder);
    }
    // Frames until the line is up and written (or `max` frames).
    int FramesWhile(const std::function<bool()>& busy, int max = 2000) {
        int n = 0;
        // The condition is tested before the frame, so a state that is already over costs 0
        // frames. A result equal to `max` can mean that the wait ran out, so callers check the
        // state afterwards.
        while (busy() && n < max) {
            game->game.Frame();
            ++n;
        }
        return n;
    }
    std::string folder;
    // Optional so that SetUp can build it once the folder is there and TearDown can destroy it at
    // a chosen moment.
    std::optional<DialogueGame> game;
};

// The tutorial steps of a level, which the level screen registers.
void LevelStandIns(engine::DialogueRunner& runner) {
    for (const char* name : {"HighlightGuardianStart", "HighlightPrimaryEndStart",
                             "HighlightBothEnds", "RemoveTutorialVfx", "SetGameUIEnabled"}) {
        runner.RegisterAction(name, [](const json&, engine::ActionContext& ctx) { ctx.Succeed(); });
    }
}

// The parameter is the language name handed to the localization.
class ShippedTrees : public DialogueLayer, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedTrees, EveryTreePlaysToItsEndByTapsWithEachLineShownWhole) {
    DialogueGame& g = *game;
    ASSERT_TRUE(g.game.localization.SetCurrentLanguage(GetParam()));
    const bool rtl = std::string(GetParam()) == "Arabic";
    g.game.Controller()->SetCurrentLevel(&ShippedContent().levels.levelsList.at(0));
    StageView& stage = g.PutStage();
    DialogueDirector& d = g.Dialogues();
    // Registered before the first start, so that the trees find these actions when they play.
    LevelStandIns(d.Runner());
    DialogueUI& layer = g.Layer();
    const std::vector<std::string> ids = d.Library().Ids();
    std::size_t files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ZT_SOURCE_DIR) + "/data/dialogues"))
        files += entry.path().extension() == ".json" ? 1u : 0u;
    // The loop below walks the library's ids, so a file the library had left out would go unplayed
    // without notice; comparing the counts brings it to light.
    ASSERT_EQ(ids.size(), files);
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        bool done = false, success = false;
        ASSERT_TRUE(d.StartDialogue(id, [&](bool ok) {
            done = true;
            success = ok;
        }));
        int lines = 0, frames = 0;
        // A pass makes either one tap or one frame, so `frames` counts passes. The cap turns a
        // tree that hangs into the "stuck" failure below instead of an endless test.
        while (!done && frames < 20000) {
            if (layer.IsWaitingForTap()) {
                EXPECT_EQ(layer.ShownWords(), layer.LineWords()) << layer.LineText();
                // Once the line stands whole the label's limit is -1, not the number of its words.
                EXPECT_EQ(layer.CurrentBox()->actorSpeech.Get()->MaxVisibleWords(), -1);
                EXPECT_TRUE(layer.CurrentBox()->IsIndicatorShown());
                EXPECT_EQ(layer.LineRightToLeft(), rtl);
                EXPECT_FALSE(layer.LineText().empty());
                // Looks for the prefix of the text keys, which would show up if a key had no
                // translation and was printed itself.
                EXPECT_EQ(layer.LineText().find("Dialogue/"), std::string::npos)
                    << "a key, not its words";
                ASSERT_TRUE(g.Tap());
                // Counted when a line is closed, not when its writing is cut short, so the parity
                // tested below stays the same for as long as one line is up. With lines at 0 the
                // first line writes itself out; with lines at 1 the second is cut.
                ++lines;
            } else if (layer.IsWriting() && lines % 2 == 1 && layer.ShownWords() > 1) {
                // Every other line is cut short by a tap: it then stands whole.
                ASSERT_TRUE(g.Tap());
                // Checked without a frame in between: the tap itself must complete the line.
                EXPECT_TRUE(layer.IsLineDone());
                EXPECT_EQ(layer.ShownWords(), layer.LineWords());
            } else {
                g.game.Frame();
            }
            frames += 1;
        }
        EXPECT_TRUE(done) << "stuck";
        EXPECT_TRUE(success);
        EXPECT_GT(lines, 0);
        EXPECT_FALSE(layer.IsUIEnabled()) << "the layer stays on after the tree";
    }
    // Summed over the whole library, since a single tree need not zoom.
    EXPECT_GT(stage.zooms, 0);
    EXPECT_EQ(stage.cinematicEnds, 4);  // I01 ... I04 each ask for the next
}

// The names must be ones SetCurrentLanguage accepts, and the test compares against "Arabic" to
// know which direction to expect.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedTrees,
                         ::testing::Values("English", "Italian", "Arabic"));

// Elio enters on the left and speaks twice. The entry does not hold the tree up, so the first line
// is already up when StartDialogue returns. Several tests count on exactly two lines to close.
const char* const kTwoLines = R"({"id": "X", "actors": ["Elio", "Player"], "nodes": [
  {"kind": "action", "action": "ActorEnter", "args": {"actor": "Elio", "side": "Left"}},
  {"kind": "statement", "text": "Dialogue/I01/S01", "actor": "Elio"},
  {"kind": "statement", "text": "Dialogue/I01/S03", "actor": "Elio"}]})";

TEST_F(DialogueLayer, ARefusedStartCallsBackWithFailureAndLeavesNoBlockingLayer) {
    DialogueDirector& d = game->Dialogues();
    // A jump that leads nowhere: the runner refuses the tree.
    engine::DialogueTree broken;
    // Put together by hand, so the bad jump reaches the runner without passing through Parse.
    broken.id = "Broken";
    engine::DialogueNode node;
    node.kind = engine::DialogueNodeKind::Statement;
    node.textKey = "Dialogue/I01/S01";
    node.next = "nowhere";
    broken.nodes.push_back(node);
    // An optional tells three outcomes apart: not called back yet, failed and succeeded.
    std::optional<bool> result;
    // The refusals in this test are expected, so errors must not fail it; the setting stays off
    // for the later starts too.
    game->game.failOnErrors = false;
    EXPECT_FALSE(d.StartDialogue(broken, [&](bool ok) { result = ok; }));
    // No frame has run since the start, so the callback must have come before StartDialogue
    // returned.
    EXPECT_EQ(result, false);
    EXPECT_FALSE(game->Layer().IsUIEnabled());

    // A second tree while one plays: refused, the first keeps the layer.
    std::optional<bool> first, second;
    ASSERT_TRUE(d.StartDialogue(Tree(kTwoLines), [&](bool ok) { first = ok; }));
    EXPECT_FALSE(d.StartDialogue(Tree(kTwoLines), [&](bool ok) { second = ok; }));
    EXPECT_EQ(second, false);
    EXPECT_TRUE(game->Layer().IsUIEnabled());
    EXPECT_TRUE(game->Layer().IsLineUp());
    // Refusing the second tree must not call back for the first, which is still playing.
    EXPECT_EQ(first, std::nullopt);
    // Missing trees and tutorial types without a tree.
    std::optional<bool> missing, none;
    // Clears the running tree first; otherwise the next start could be refused for that reason and
    // would say nothing about a missing tree.
    d.StopAll();
    EXPECT_FALSE(d.StartDialogue("Z99", [&](bool ok) { missing = ok; }));
    EXPECT_EQ(missing, false);
    // A type without a tree counts as success, unlike an id that is not found, so whoever waits
    // for the tutorial carries on.
    d.StartTutorialDialogue(ETutorialDialogueType::None, [&](bool ok) { none = ok; });
    EXPECT_EQ(none, true);
    EXPECT_FALSE(game->Layer().IsUIEnabled());
}

// Space and Return do what a tap does while a line is up (cut the writing
// short, then close the line); with no line up they are the board's again.
TEST_F(DialogueLayer, SpaceAndReturnAdvanceALineAndAreTheBoardsOtherwise) {
    DialogueDirector& d = game->Dialogues();
    DialogueUI& layer = game->Layer();
    engine::ui::UiRegistry& registry = game->game.engine->Ui();
    std::vector<std::string> boardKeys;
    // Stands in for the board: it records the keys the dialogue leaves alone and returns true to
    // claim them.
    registry.keyTaker = [&](std::string_view key) {
        boardKeys.emplace_back(key);
        return true;
    };
    const auto press = [&](const char* key) {
        game->events.ProcessKey(key);
        game->game.Frame();
    };
    bool done = false;
    ASSERT_TRUE(d.StartDialogue(Tree(kTwoLines), [&](bool) { done = true; }));
    int lines = 0;
    // Space handles the first line and Return the second. Either key is pressed twice, once to cut
    // the writing short and once to close the line.
    for (const char* key : {"Space", "Return"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(
            game->game.RunUntil([&] { return layer.IsWriting() && layer.ShownWords() > 1; }));
        press(key);
        EXPECT_TRUE(layer.IsLineDone()) << "the line stands whole";
        EXPECT_EQ(layer.ShownWords(), layer.LineWords());
        ASSERT_TRUE(game->game.RunUntil([&] { return layer.IsWaitingForTap(); }));
        press(key);
        ++lines;
        // After the first line this waits for the second to start writing. After the second, lines
        // is 2, so `done` is the only way the wait can succeed.
        ASSERT_TRUE(game->game.RunUntil([&] { return done || (layer.IsWriting() && lines == 1); }));
    }
    EXPECT_TRUE(done);
    EXPECT_TRUE(boardKeys.empty()) << boardKeys.front();
    // The arrows were never the dialogue's.
    for (const char* key : {"Space", "Return", "Left"}) game->events.ProcessKey(key);
    EXPECT_EQ(boardKeys, (std::vector<std::string>{"Space", "Return", "Left"}));
    // The lambda refers to boardKeys, a local of this test, while the registry lives on until
    // TearDown.
    registry.keyTaker = nullptr;
}

TEST_F(DialogueLayer, ANestedTreeEndingLeavesTheLayerOnForTheTreeBelow) {
    DialogueDirector& d = game->Dialogues();
    DialogueUI& layer = game->Layer();
    d.Runner().RegisterAction("Nest", [&d](const json&, engine::ActionContext& ctx) {
        // Started from within a running action, the tree is stacked on the outer one rather than
        // refused. The context is captured by value because the handler returns long before the
        // inner tree ends, and the Nest action stays open until End is called on that copy.
        d.StartDialogue(Tree(kTwoLines), [ctx](bool ok) { ctx.End(ok); });
    });
    bool done = false;
    ASSERT_TRUE(d.StartDialogue(Tree(R"({"id": "Outer", "nodes": [
        {"kind": "action", "action": "Nest"},
        {"kind": "statement", "text": "Dialogue/I05/S04"}]})"),
                                [&](bool) { done = true; }));
    int lines = 0;
    for (int i = 0; i < 3000 && !done; ++i) {
        if (layer.IsWaitingForTap()) {
            ++lines;
            ASSERT_TRUE(game->Tap());
            if (lines == 2) {
                // The inner tree has ended: the outer one's line follows, on the layer.
                EXPECT_TRUE(layer.IsUIEnabled());
                // The inner tree is off the stack by the time the tap returns, which leaves the
                // outer one alone on it.
                EXPECT_EQ(d.Runner().Depth(), 1u);
                EXPECT_TRUE(layer.IsLineUp());
            }
        } else {
            game->game.Frame();
        }
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(lines, 3);
    EXPECT_FALSE(layer.IsUIEnabled());
}

TEST_F(DialogueLayer, RightToLeftLinesGetTheSameWaitsAsLeftToRight) {
    DialogueDirector& d = game->Dialogues();
    DialogueUI& layer = game->Layer();
    // Without waiting for input a line closes by itself after its hold, so the frame count
    // measures the layer's own timing and no taps.
    layer.waitForInput = false;
    int frames[2] = {};
    int index = 0;
    for (const char* language : {"English", "Arabic"}) {
        ASSERT_TRUE(game->game.localization.SetCurrentLanguage(language));
        bool done = false;
        ASSERT_TRUE(d.StartDialogue(Tree(R"({"id": "One", "nodes": [
            {"kind": "statement", "text": "Dialogue/I01/S01"}]})"),
                                    [&](bool) { done = true; }));
        ASSERT_TRUE(layer.IsLineUp());
        const int words = layer.LineWords();
        const int total = FramesWhile([&] { return !done; });
        // Written out a word a frame, then a second at 30 frames a second.
        EXPECT_GE(total, words - 1 + 29) << language;
        // The translations differ in word count, so the writing time is taken out and the hold is
        // left: 40 frames for 10 words leave 30.
        frames[index++] = total - words;
    }
    EXPECT_NEAR(frames[0], frames[1], 2) << "the hold after the line differs by direction";
}

TEST_F(DialogueLayer, AVoicedLineEndsWhenItsSoundStopsOrWithoutOne) {
    DialogueDirector& d = game->Dialogues();
    DialogueUI& layer = game->Layer();
    // One clip that exists and one that does not; both must lead to the same wait for a tap.
    for (const char* voice : {"DIALOGUE_SHOW", "NO_SUCH_CLIP"}) {
        SCOPED_TRACE(voice);
        bool done = false;
        ASSERT_TRUE(d.StartDialogue(Tree(std::string(R"({"id": "V", "nodes": [{"kind": "statement",
                 "text": "Dialogue/I01/S01", "voice": ")") +
                                         voice + R"("}]})"),
                                    [&](bool) { done = true; }));
        EXPECT_TRUE(layer.IsWriting());
        EXPECT_EQ(layer.ShownWords(), layer.LineWords()) << "a spoken line stands whole";
        // The clip is a tenth of a second; with no clip the line ends at once.
        FramesWhile([&] { return layer.IsWriting(); }, 60);
        EXPECT_TRUE(layer.IsWaitingForTap()) << "the voiced line hangs";
        ASSERT_TRUE(game->Tap());
        // A short limit, so that a tree still running after the tap fails the next check quickly.
        FramesWhile([&] { return !done; }, 10);
        EXPECT_TRUE(done);
    }
}

TEST_F(DialogueLayer, AnEventListenerEndsOnceAndUnsubscribes) {
    DialogueDirector& d = game->Dialogues();
    int ends = 0;
    const auto tree = Tree(R"({"id": "E", "nodes": [
        {"kind": "action", "action": "EventListener", "args": {"gameEvent": "Go"}}]})");
    ASSERT_TRUE(d.StartDialogue(tree, [&](bool ok) {
        EXPECT_TRUE(ok);
        ++ends;
    }));
    // The listener is in place as soon as the start returns, so an event raised in the same frame
    // is not missed.
    EXPECT_EQ(d.GameEvent("Go").Count(), 1u);
    d.GameEvent("Go").Invoke();
    // Invoke ends the action and the tree before it returns; no frame is needed.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(d.GameEvent("Go").Count(), 0u) << "still listening after it ended";
    // A replay listens afresh; the earlier raise's listener is gone.
    ASSERT_TRUE(d.StartDialogue(tree, [&](bool) { ++ends; }));
    EXPECT_EQ(d.GameEvent("Go").Count(), 1u);
    d.GameEvent("Go").Invoke();
    // The second raise finds no listener, so the replay adds one end and the count is 2, not 3.
    d.GameEvent("Go").Invoke();
    EXPECT_EQ(ends, 2);
    // An action ended twice counts once.
    std::optional<engine::ActionContext> kept;
    d.Runner().RegisterAction("Keep", [&](const json&, engine::ActionContext& ctx) {
        // The copy outlives the action, as a late callback's would.
        kept = ctx;
        ctx.Succeed();
    });
    int keptEnds = 0;
    ASSERT_TRUE(d.StartDialogue(Tree(R"({"id": "K", "nodes": [
        {"kind": "action", "action": "Keep"}]})"),
                                [&](bool) { ++keptEnds; }));
    // The action and its tree have already ended; neither a repeated success nor a contradicting
    // failure may call back again.
    kept->Succeed();
    kept->Fail();
    EXPECT_EQ(keptEnds, 1);
    // No event named: a failure, not a wait for ever.
    std::optional<bool> unnamed;
    // The start itself is accepted, as the tree is sound; the failure arrives through the
    // callback, unlike a refused start, which also returns false.
    ASSERT_TRUE(d.StartDialogue(Tree(R"({"id": "U", "nodes": [
        {"kind": "action", "action": "EventListener"}]})"),
                                [&](bool ok) { unnamed = ok; }));
    EXPECT_EQ(unnamed, false);
}

TEST_F(DialogueLayer, BoxesPortraitsAndDimmingFollowTheSpeaker) {
    DialogueDirector& d = game->Dialogues();
    DialogueUI& layer = game->Layer();
    // One row gives an entering actor, a side and a box type, then the box slot, portraits and
    // dimming they must lead to. The Standard rows show one portrait over a dimmed scene, the
    // Minimal rows neither. Artifex enters with side None and still gets the right-hand box.
    struct Case {
        EActorType actor;
        EActorSide side;
        EDialogueBoxType box;
        DialogueBoxSlot slot;
        bool left, right, dimmed;
    };
    const Case cases[] = {
        {EActorType::Elio, EActorSide::Left, EDialogueBoxType::Standard, DialogueBoxSlot::Left,
         true, false, true},
        {EActorType::Artifex, EActorSide::None, EDialogueBoxType::Standard, DialogueBoxSlot::Right,
         false, true, true},
        {EActorType::Player, EActorSide::Left, EDialogueBoxType::Minimal,
         DialogueBoxSlot::PlayerLeft, false, false, false},
        {EActorType::Flora, EActorSide::Right, EDialogueBoxType::Minimal,
         DialogueBoxSlot::MinimalRight, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.actor)) + " " + std::string(ToString(c.side)));
        d.SetDialogueBoxType(c.box);
        // The statement below names no actor, so the box and portrait come from this entry.
        d.DialogueActorEnter(c.actor, c.side);
        ASSERT_TRUE(d.StartDialogue(Tree(R"({"id": "L", "nodes": [
            {"kind": "statement", "text": "Dialogue/I01/S01"}]})"),
                                    {}));
        EXPECT_EQ(layer.CurrentBox(), layer.boxes[static_cast<std::size_t>(c.slot)].Get());
        EXPECT_EQ(layer.LeftActor()->IsActorEnabled(), c.left);
        EXPECT_EQ(layer.RightActor()->IsActorEnabled(), c.right);
        EXPECT_EQ(layer.blackOverlay.Get()->GetColor().a > 0, c.dimmed);
        // The scene below takes no touch while the dialogue runs.
        const auto hit = game->events.Raycast({540, 300});
        ASSERT_TRUE(hit);
        // The topmost hit must be the layer's node or something beneath it in the tree; a node of
        // the world map here would mean that touches pass through.
        EXPECT_TRUE(hit.node->IsDescendantOf(layer.GetNode()) || hit.node == &layer.GetNode());
        // Ends the tree before the next row, whose start would otherwise be refused.
        d.StopAll();
        EXPECT_FALSE(layer.IsUIEnabled());
        EXPECT_FALSE(layer.CurrentBox()->IsShown());
    }
    // The actor already shown keeps its portrait.
    d.SetDialogueBoxType(EDialogueBoxType::Standard);
    d.DialogueActorEnter(EActorType::Lyra, EActorSide::Left);
    const ImageRef before = layer.LeftActor()->actorImage.Get()->Picture();
    EXPECT_NE(before, ShippedContent().settings.actorSilhouettes.at(EActorType::Elio));
    // The same actor on the same side again: the picture must be the very one that was there, not
    // a newly chosen one.
    d.DialogueActorEnter(EActorType::Lyra, EActorSide::Left);
    EXPECT_EQ(layer.LeftActor()->actorImage.Get()->Picture(), before);
    EXPECT_EQ(layer.LeftActor()->CurrentActor(), EActorType::Lyra);
}

TEST_F(DialogueLayer, TheTypingSoundIsThrottled) {
    DialogueDirector& d = game->Dialogues();
    DialogueUI& layer = game->Layer();
    // The counter is not reset by a new line, so the test works with the difference.
    const int before = layer.TypeSoundsPlayed();
    ASSERT_TRUE(d.StartDialogue(Tree(R"({"id": "T", "nodes": [
        {"kind": "statement", "text": "Dialogue/I03/S01"}]})"),
                                {}));
    const int words = layer.LineWords();
    const int frames = FramesWhile([&] { return layer.IsWriting(); });
    const float seconds = static_cast<float>(frames) * GameHarness::kDt;
    // Words appear one a frame, so a long line is needed for the limit to bite. Thirteen words in
    // 13 frames at 30 a second take 0.43 seconds, which allows 5 + 1 = 6 sounds where one a word
    // would make 13.
    EXPECT_GT(words, 12);
    const int played = layer.TypeSoundsPlayed() - before;
    EXPECT_GT(played, 0);
    EXPECT_LE(played, static_cast<int>(seconds * 12.0f) + 1) << words << " words in " << frames;
    d.StopAll();
}

TEST_F(DialogueLayer, EveryActionOfTheShippedTreesIsTheGamesOrTheLevelsTutorial) {
    DialogueDirector& d = game->Dialogues();
    // The level's tutorial steps come with the level screen.
    const std::set<std::string> level = {"HighlightGuardianStart", "HighlightPrimaryEndStart",
                                         "HighlightBothEnds", "RemoveTutorialVfx",
                                         "SetGameUIEnabled"};
    for (const std::string& id : d.Library().Ids()) {
        const engine::DialogueTree& tree = *d.Library().Find(id);
        for (const auto& node : tree.nodes) {
            if (node.kind != engine::DialogueNodeKind::Action) continue;
            // LevelStandIns is not called here, so HasAction answers for the actions the game
            // itself registers.
            EXPECT_TRUE(d.Runner().HasAction(node.action) || level.count(node.action))
                << tree.file << ":" << node.line << ": " << node.action;
        }
        ContentErrors errors;
        // The level's own steps are unknown to this runner, so that complaint is let through; a
        // different error, in a jump for instance, fails the test.
        d.Runner().Validate(tree, errors);
        for (const auto& e : errors) {
            EXPECT_NE(e.message.find("unknown action"), std::string::npos) << e.ToString();
        }
    }
}

TEST_F(DialogueLayer, TheSayActionShowsTheWordsInEitherDirection) {
    DialogueDirector& d = game->Dialogues();
    DialogueUI& layer = game->Layer();
    for (const char* language : {"English", "Arabic"}) {
        ASSERT_TRUE(game->game.localization.SetCurrentLanguage(language));
        ASSERT_TRUE(d.StartDialogue(Tree(R"({"id": "S", "nodes": [{"kind": "action",
            "action": "ZtSay", "args": {"dialogueType": "I01", "statementType": "S02"}}]})"),
                                    {}));
        ASSERT_TRUE(layer.IsLineUp()) << language;
        // The two arguments are joined into the key: "I01" and "S02" become "Dialogue/I01/S02".
        EXPECT_EQ(layer.LineText(), game->game.localization.Translate("Dialogue/I01/S02"));
        EXPECT_EQ(layer.LineRightToLeft(), std::string(language) == "Arabic");
        // Ends the line before the language changes and the next start is made.
        d.StopAll();
    }
}

TEST_F(DialogueLayer, ZoomsEndWithTheirShotAndFailCleanlyOutsideALevel) {
    DialogueDirector& d = game->Dialogues();
    const auto zoom = Tree(R"({"id": "Z", "nodes": [
        {"kind": "action", "action": "CrystalZoomIn"}]})");
    // Here a logged error is to fail the test: a zoom without a stage must report its failure
    // through the callback alone.
    game->game.failOnErrors = true;
    std::optional<bool> outside;
    ASSERT_TRUE(d.StartDialogue(zoom, [&](bool ok) { outside = ok; }));
    EXPECT_EQ(outside, false) << "the world map has no camera to move";
    EXPECT_FALSE(game->Layer().IsUIEnabled());

    // Supplies the view the zoom needs; the same tree now waits for the shot instead of failing at
    // once.
    StageView& stage = game->PutStage();
    std::optional<bool> inside;
    ASSERT_TRUE(d.StartDialogue(zoom, [&](bool ok) { inside = ok; }));
    EXPECT_TRUE(stage.ShotPlaying());
    // Stops one frame short of the shot's length, where the callback must still be silent. The two
    // steps after it reach one frame past the length, which leaves room for the end to be passed
    // on.
    game->game.Step(StageView::kShotFrames - 1);
    EXPECT_EQ(inside, std::nullopt) << "ended before the shot";
    game->game.Step(2);
    EXPECT_EQ(inside, true);
}

TEST_F(DialogueLayer, APausedDialogueHidesItsBoxAndPortraitsAndResumesItsLine) {
    DialogueDirector& d = game->Dialogues();
    DialogueUI& layer = game->Layer();
    // The Minimal box shows no portrait, so the portrait checks below need the Standard one.
    d.SetDialogueBoxType(EDialogueBoxType::Standard);
    ASSERT_TRUE(d.StartDialogue(Tree(kTwoLines), {}));
    ASSERT_TRUE(layer.LeftActor()->IsActorEnabled());
    d.Runner().Pause();
    EXPECT_FALSE(layer.IsLineUp());
    EXPECT_FALSE(layer.CurrentBox()->IsShown());
    EXPECT_FALSE(layer.LeftActor()->IsActorEnabled());
    EXPECT_TRUE(layer.IsUIEnabled()) << "paused, not finished";
    // Sixty paused frames would be time enough to write and move on; the line must still be there
    // for Resume to bring back.
    game->game.Step(60);
    d.Runner().Resume();
    EXPECT_TRUE(layer.IsLineUp());
    EXPECT_TRUE(layer.CurrentBox()->IsShown());
    d.StopAll();
}

TEST_F(DialogueLayer, TheLastCompletedRegionsDialogueIsItsEndDialogue) {
    DialogueDirector& d = game->Dialogues();
    std::optional<bool> none;
    EXPECT_EQ(d.GetLastCompletedRegionDialogue(), "");
    d.StartLastCompletedRegionDialogue([&](bool ok) { none = ok; });
    EXPECT_EQ(none, true) << "no region completed: nothing to tell";
    Progression& progression = game->game.Controller()->GetProgression();
    progression.CompleteWholeRegion(ERegionType::Veneto);
    // Asks the progression for the region that follows, so the test does not depend on its name.
    const auto second = progression.GetNextRegionType(0);
    ASSERT_TRUE(second.has_value());
    progression.CompleteWholeRegion(*second);
    EXPECT_EQ(d.GetLastCompletedRegionDialogue(), "R01");
    d.StartLastCompletedRegionDialogue({});
    // The start goes by the same lookup as the getter, so the running tree must carry the id just
    // returned.
    EXPECT_EQ(d.Runner().CurrentTreeId(), "R01");
    EXPECT_TRUE(game->Layer().IsUIEnabled());
    d.StopAll();
}

TEST_F(DialogueLayer, ALoopedSoundOutlivesItsDialogueUntilStopSfx) {
    DialogueDirector& d = game->Dialogues();
    game->game.Step(120);  // the start's own sounds have ended
    // Taken once the count has settled; a sound running out later would upset both comparisons
    // below.
    const std::size_t before = game->game.audio.PlayingCount();
    ASSERT_TRUE(d.StartDialogue(Tree(R"({"id": "P", "nodes": [{"kind": "action",
        "action": "PlaySfx", "args": {"clipEnum": "CRYSTAL_PANEL_ROTATION", "looped": true}}]})"),
                                {}));
    // PlaySfx does not wait for a looped sound, so the tree ends while the clip plays on.
    game->game.Step(30);
    EXPECT_FALSE(d.IsRunning());
    EXPECT_EQ(game->game.audio.PlayingCount(), before + 1);
    // A separate tree, with no clip named, must still find and stop the sound the first one left
    // running.
    ASSERT_TRUE(d.StartDialogue(Tree(R"({"id": "S", "nodes": [
        {"kind": "action", "action": "StopSfx"}]})"),
                                {}));
    game->game.Step(30);
    EXPECT_EQ(game->game.audio.PlayingCount(), before);
}

}  // namespace
}  // namespace zt::game::testing
