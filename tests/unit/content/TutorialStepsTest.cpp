// The tutorials' step lists: the shipped tile steps are still the first turns
// of their levels' minimum-tap solutions, and a broken copy of a list is
// reported at its file and line by the loader, the validator and the tool.

#include <gtest/gtest.h>

#include <string>

#include "ContentTestUtil.hpp"
#include "rules/board/LevelSearch.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/content/ContentValidator.hpp"
#include "rules/content/TutorialSteps.hpp"
#include "rules/core/Utils.hpp"

namespace {

using namespace zt::game;
using zt::test::LineOf;
using zt::test::ReadAll;
using zt::test::ReplaceOnce;
using zt::test::TempDir;
using zt::test::WriteAll;

// Returns a pointer into the content's own list, valid only while that list is neither changed nor
// destroyed, or null if no level has the id.
const LevelData* FindLevel(const GameContent& content, const std::string& id) {
    for (const LevelData& level : content.levels.levelsList) {
        if (level.id == id) return &level;
    }
    return nullptr;
}

// Walks each script beside the solver's tap sequence for its level. The tile steps must match the
// start of that sequence, and the turns are replayed on a grid to prove that the sequence really
// solves the level.
TEST(TutorialSteps, ShippedTileStepsAreTheFirstTurnsOfTheirLevelsMinimumSolution) {
    GameContent content;
    zt::ContentErrors errors;
    ASSERT_TRUE(LoadContent(zt::test::DataDir(), content, errors));
    ASSERT_EQ(content.tutorials.size(), 4u);
    int tileSteps = 0;
    for (const TutorialScript& script : content.tutorials) {
        // A script without a level has no board to compare its steps with.
        if (script.level.empty()) continue;
        const LevelData* level = FindLevel(content, script.level);
        ASSERT_NE(level, nullptr) << script.file;
        // Each entry stands for one turn by one step, so a piece that needs two steps has to
        // appear twice.
        const std::vector<zt::Int2> taps = MinimumTapSequence(*level);
        std::size_t next = 0;
        TileGrid grid = level->Tiles();
        for (const TutorialStep& step : script.steps) {
            // Steps that wait for something else use up no tap, so next advances on tile steps
            // alone.
            if (step.wait != ETutorialWait::Tile) continue;
            ++tileSteps;
            // Stops the test before taps is read past its end, which happens if a script asks for
            // more turns than the solution has.
            ASSERT_LT(next, taps.size()) << script.file << ":" << step.line;
            EXPECT_EQ(step.tile, taps[next]) << script.file << ":" << step.line;
            ++next;
            grid.At(step.tile).orientation = Utils::Next(grid.At(step.tile).orientation, 1);
        }
        // Following the tile steps and then the rest of the sequence solves the level in
        // its minimum, within par.
        for (; next < taps.size(); ++next)
            grid.At(taps[next]).orientation = Utils::Next(grid.At(taps[next]).orientation, 1);
        LevelSolver::Path primary, secondary;
        EXPECT_TRUE(LevelSolver::IsSolved(grid, primary, secondary)) << script.file;
        // Only for a level limited by moves is limitValue compared with the number of taps.
        if (level->limit == ELimit::Moves) {
            EXPECT_LE(static_cast<std::int32_t>(taps.size()), level->limitValue);
        }
        // Two searches have to agree: the length of the sequence and the minimum that is computed
        // separately for the level.
        EXPECT_EQ(static_cast<std::int32_t>(taps.size()), FindMinimumTaps(*level).minimumTaps);
    }
    // Without this the loop above would also pass if no script held a single tile step.
    EXPECT_GT(tileSteps, 0);
    const auto run = zt::test::RunTool({"tutorial-tiles", zt::test::DataDir(), "--check"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

// Loading comes first because it fills where, whose dialogue folder the validation needs. Each
// problem becomes a failure of its own, so that one run lists them all.
TEST(TutorialSteps, ShippedListsValidate) {
    GameContent content;
    zt::ContentErrors errors;
    ContentLocations where;
    ASSERT_TRUE(LoadContent(zt::test::DataDir(), content, errors, where));
    ValidateTutorialScripts(content, where.dialoguesDir, errors);
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
}

// A copy of the shipped data with one line of one tutorial changed: the
// problem is reported at that file and line.
struct BrokenCopy {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Relative to the tutorials folder of the copied data.
    const char* file;
    const char* from;
    const char* to;
    // Part of the message, enough to tell this problem from others on the same line.
    const char* says;
};

// Holds no state; each case builds its own copy of the data in the test body.
class TutorialStepsBroken : public ::testing::TestWithParam<BrokenCopy> {};

TEST_P(TutorialStepsBroken, IsReportedAtItsFileAndLine) {
    const BrokenCopy& c = GetParam();
    TempDir dir;
    zt::test::CopyData(dir);
    const std::string path = dir.File(std::string("tutorials/") + c.file);
    std::string text = ReadAll(path);
    // If the shipped text no longer holds the wanted piece, the test ends here instead of checking
    // an unbroken copy.
    ASSERT_TRUE(ReplaceOnce(text, c.from, c.to)) << c.from;
    WriteAll(path, text);
    // Looked up after the edit, by the new text, so the cases need no line numbers that would
    // change with the data.
    const int line = LineOf(text, c.to);

    GameContent content;
    zt::ContentErrors errors;
    ContentLocations where;
    // The result is not checked, because a slip may be found while loading or only by the
    // validator. Both lists are merged before the search.
    LoadContent(dir.Path(), content, errors, where);
    for (zt::ContentError& e : ValidateContent(content, where)) errors.push_back(std::move(e));
    bool found = false;
    for (const auto& e : errors) {
        // File, line and text must match in the same error. Further errors are allowed, since one
        // slip can cause more than one.
        if (e.file == path && e.line == line && e.message.find(c.says) != std::string::npos)
            found = true;
    }
    std::string all;
    for (const auto& e : errors) all += e.ToString() + "\n";
    EXPECT_TRUE(found) << "want " << path << ":" << line << " \"" << c.says << "\", got\n" << all;

    // The tool must print the same place on standard output, and exit with 1 for content that has
    // errors.
    const auto run = zt::test::RunTool({"validate", dir.Path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find(path + ":" + std::to_string(line) + ": "), std::string::npos) << run.out;
}

// The edits are raw strings, so that the JSON quotes stand as they do in the files. A replacement
// has to be text that the file does not already hold further up, or the expected line would be the
// wrong one.
const BrokenCopy kBroken[] = {
    {"WastedTurn", "FirstLevel.json", R"("tile":[1,1]})", R"("tile":[2,1]})", "wastes a turn"},
    {"DialogueAndTile", "FirstLevel.json", R"({"hand":"Enabled","wait":"Tile")",
     R"({"dialogue":"T08","hand":"Enabled","wait":"Tile")", "waits for a tile plays no dialogue"},
    {"DialogueAndZoom", "SecondLevel.json", R"({"dialogue":"T09"})",
     R"({"dialogue":"T09","zoomIn":true})", "not both"},
    {"UnknownTree", "SecondLevel.json", R"({"dialogue":"T09a"})", R"({"dialogue":"T99"})",
     "no dialogue tree \"T99\""},
    {"UnknownWait", "LastLevel.json", R"({"wait":"CrystalCatch"})", R"({"wait":"Crystal"})",
     "not something a step waits for"},
    {"TileNotTurnable", "LastLevel.json", R"("tile":[0,2]})", R"("tile":[9,9]})",
     "not a piece the player can turn"},
    {"BadHand", "Boost.json", R"("hand":"Delayed")", R"("hand":"Later")",
     "must be Disabled, Enabled or Delayed"},
    {"UnknownLevel", "LastLevel.json", R"("level": "Level_Veneto_Nature")",
     R"("level": "Level_Nowhere")", "no level \"Level_Nowhere\""},
};

INSTANTIATE_TEST_SUITE_P(Copies, TutorialStepsBroken, ::testing::ValuesIn(kBroken),
                         [](const auto& copy) { return std::string(copy.param.name); });

// Moves a tile step from [1,1] to [0,1]. With --check the tool only has to report the file and
// exit with 1; without it the tool has to write the solution's tile back.
TEST(TutorialSteps, TheToolWritesTheTileStepsBack) {
    TempDir dir;
    zt::test::CopyData(dir);
    const std::string path = dir.File("tutorials/FirstLevel.json");
    const std::string shipped = ReadAll(path);
    std::string text = shipped;
    ASSERT_TRUE(ReplaceOnce(text, R"("tile":[1,1]})", R"("tile":[0,1]})"));
    WriteAll(path, text);
    auto run = zt::test::RunTool({"tutorial-tiles", dir.Path(), "--check"});
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find(path), std::string::npos) << run.out;
    run = zt::test::RunTool({"tutorial-tiles", dir.Path()});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // Equality of the whole text shows that the rewrite also keeps the layout and the other steps
    // as they were.
    EXPECT_EQ(ReadAll(path), shipped);
}

}  // namespace
