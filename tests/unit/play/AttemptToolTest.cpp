// zentaro-tool attempt, run as the real program.

#include <gtest/gtest.h>

#include <string>

#include "board/ToolTestUtil.hpp"
#include "rules/content/GeneralSettingsLoader.hpp"

using zt::game::test::ToolRun;

namespace {

// One tap on (0, 1) solves; (1, y) are spare Curves that only count.
std::string Board(const char* limit, int par) {
    // The limit kind and value are filled in, so one board serves both the move and the time
    // tests. The outer array runs over x and the inner one over y, which puts the Straight that a
    // tap turns at (0, 1).
    return std::string(
               "{\"Id\": \"Level_T\", \"SortOrder\": 0, \"Difficulty\": \"Easy\", \"Guardian\": "
               "\"Art\",\n") +
           " \"Limit\": \"" + limit + "\", \"LimitValue\": " + std::to_string(par) + ",\n" +
           " \"TotalDimensions\": {\"x\": 2, \"y\": 3}, \"ActiveDimensions\": {\"x\": 2, \"y\": "
           "3},\n"
           " \"Tiles\": [\n"
           "  [{\"Tile\": \"Start\"}, {\"Tile\": \"Straight\", \"Orientation\": \"East\"}, "
           "{\"Tile\": \"PrimaryEnd\"}],\n"
           "  [{\"Tile\": \"Curve\"}, {\"Tile\": \"Curve\"}, {\"Tile\": \"Curve\"}]]}\n";
}

// Builds an argument list that taps only the spare column, going through y = 0, 1, 2 in turn, so
// any count uses up moves without solving the board. Callers append further steps or options.
std::vector<std::string> Taps(const std::string& file, int count) {
    std::vector<std::string> args = {"attempt", file};
    for (int i = 0; i < count; ++i) args.push_back("tap:1," + std::to_string(i % 3));
    return args;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(AttemptTool, CompletingMoveKeepsThreeStars) {
    ToolRun tool;
    // Nine spare taps and the solving one make 10, exactly the limit. The tap after that must not
    // raise "used" to 11.
    auto args = Taps(tool.Write("moves.json", Board("Moves", 10)), 9);
    args.push_back("tap:0,1");
    args.push_back("tap:1,0");  // after completion: ignored
    EXPECT_EQ(tool.Run(args), 0) << tool.err;
    EXPECT_EQ(tool.out,
              "{\"completed\":true,\"failed\":false,\"stars\":3,\"used\":10,\"events\":["
              "\"LevelCompleted\"]}\n");
}

TEST(AttemptTool, FailureThenRescueByBoost) {
    ToolRun tool;
    // Fifteen taps reach failure at a limit of 10. The boost of 5 then takes "used" from 15 back
    // to 10, which returns two stars and not three: at 10 moves the third star stays only if that
    // move completes the level.
    auto args = Taps(tool.Write("moves.json", Board("Moves", 10)), 15);
    args.insert(args.end(),
                {"tap:1,0", "boost", "--boost-value", "5"});  // the tap after failure is ignored
    EXPECT_EQ(tool.Run(args), 0) << tool.err;
    EXPECT_EQ(
        tool.out,
        "{\"completed\":false,\"failed\":false,\"stars\":2,\"used\":10,\"events\":[\"SetStars:2\","
        "\"SetStars:1\",\"SetStars:0\",\"LevelFailed\",\"SetStars:1\",\"SetStars:2\"]}\n");

    // Uses the file written above again, without the boost, to show the state that the rescue
    // started from.
    auto unrescued = Taps(tool.Dir() + "/moves.json", 15);
    EXPECT_EQ(tool.Run(unrescued), 0);
    EXPECT_EQ(
        tool.out,
        "{\"completed\":false,\"failed\":true,\"stars\":0,\"used\":15,\"events\":[\"SetStars:2\","
        "\"SetStars:1\",\"SetStars:0\",\"LevelFailed\"]}\n");
}

TEST(AttemptTool, RefusedTapsAreIgnored) {
    ToolRun tool;
    const std::string file = tool.Write("moves.json", Board("Moves", 10));
    // The first two taps hit the Start and the PrimaryEnd, the other two lie outside the 2 by 3
    // board. They are well formed, so the run still exits with 0 and only the count stays at zero.
    EXPECT_EQ(tool.Run({"attempt", file, "tap:0,0", "tap:0,2", "tap:2,0", "tap:-1,5"}), 0);
    EXPECT_EQ(tool.out,
              "{\"completed\":false,\"failed\":false,\"stars\":3,\"used\":0,\"events\":[]}\n");
}

TEST(AttemptTool, TimedLevelClockAndPause) {
    ToolRun tool;
    const std::string file = tool.Write("time.json", Board("Time", 20));
    // 3 frames (the first is not counted), 10 paused, 2 more: 4 counted half seconds.
    EXPECT_EQ(tool.Run({"attempt", file, "frames:50", "tap:1,0", "frames:3", "pause", "frames:10",
                        "resume", "frames:2", "--dt", "0.5"}),
              0)
        << tool.err;
    EXPECT_EQ(tool.out,
              "{\"completed\":false,\"failed\":false,\"stars\":3,\"used\":2,\"events\":[\"Sound:"
              "TIME_BAR_START\"]}\n");
}

TEST(AttemptTool, TimedFailureCountsDownAndRescueRestartsTheClock) {
    ToolRun tool;
    const std::string file = tool.Write("time.json", Board("Time", 20));
    // Far more frames than the level needs to fail. "used" stays at 28 because the clock stops at
    // the failure.
    EXPECT_EQ(tool.Run({"attempt", file, "tap:1,0", "frames:10000"}), 0) << tool.err;
    EXPECT_NE(tool.out.find("\"failed\":true,\"stars\":0,\"used\":28,"), std::string::npos)
        << tool.out;
    EXPECT_EQ(Count(tool.out, "Sound:TIME_COUNTDOWN"), 11u) << tool.out;

    // 15 s back at 28 s, then 2 counted seconds on the restarted clock.
    EXPECT_EQ(tool.Run({"attempt", file, "--dt", "0.5", "tap:1,0", "frames:10000", "boost",
                        "frames:5", "--boost-value", "15"}),
              0)
        << tool.err;
    EXPECT_NE(tool.out.find("{\"completed\":false,\"failed\":false,\"stars\":3,\"used\":15,"),
              std::string::npos)
        << tool.out;
    EXPECT_NE(
        tool.out.find("\"LevelFailed\",\"Sound:TIME_COUNTDOWN\",\"SetStars:1\",\"SetStars:2\","
                      "\"SetStars:3\"]}"),
        std::string::npos)
        << tool.out;
}

TEST(AttemptTool, BoostValueComesFromTheGeneralSettings) {
    zt::game::GeneralSettings settings;
    zt::ContentErrors errors;
    const std::string data = std::string(ZT_SOURCE_DIR) + "/data";
    // Fatal, because the expected count below is worked out from these settings.
    ASSERT_TRUE(zt::game::LoadGeneralSettings(data + "/GeneralSettings.json", settings, errors));

    ToolRun tool;
    // Twenty taps stay under the limit of 40, so the level hasn't failed and the boost acts on a
    // running attempt.
    auto args = Taps(tool.Write("moves.json", Board("Moves", 40)), 20);
    // The data directory has to stay the last argument: the second run replaces it through
    // args.back().
    args.insert(args.end(), {"boost", "--data", data});
    EXPECT_EQ(tool.Run(args), 0) << tool.err;
    EXPECT_NE(tool.out.find("\"used\":" + std::to_string(20 - settings.moveBoostValue) + ","),
              std::string::npos)
        << tool.out;

    // No settings where it looks: a clear error, not a guess.
    args.back() = tool.Dir();
    EXPECT_EQ(tool.Run(args), 2);
    EXPECT_NE(tool.err.find("GeneralSettings.json"), std::string::npos) << tool.err;
    EXPECT_TRUE(tool.out.empty());
}

TEST(AttemptTool, BadStepsAndOptionsAreExitTwo) {
    ToolRun tool;
    const std::string file = tool.Write("moves.json", Board("Moves", 10));
    for (const char* step : {"tap:1", "tap:a,b", "tap:1,2,3", "frames:-1", "frames:x",
                             "frames:", "jump", "boost:3", "frames:99999999999"}) {
        // A valid tap comes before the bad step, and still nothing may be printed: one bad step
        // makes the whole run fail without a partial result.
        EXPECT_EQ(tool.Run({"attempt", file, "tap:1,0", step}), 2) << step;
        // The message must quote the step as it was typed, so a user with a long list can find it.
        EXPECT_NE(tool.err.find(std::string("'") + step + "'"), std::string::npos) << tool.err;
        EXPECT_TRUE(tool.out.empty()) << step;
    }
    const std::vector<std::vector<std::string>> bad = {
        {"attempt"},
        {"attempt", file, "--dt"},
        {"attempt", file, "--dt", "fast"},
        {"attempt", file, "--dt", "-0.5"},
        {"attempt", file, "--dt", "inf"},
        {"attempt", file, "--boost-value", "-3"},
        {"attempt", file, "--turbo"},
        {"attempt", tool.Dir() + "/missing.json"},
        {"attempt", tool.Write("broken.json", "{\"Id\": 1}")},
    };
    for (const auto& args : bad) {
        // Missing values, unusable numbers, unknown options and unreadable levels share exit code
        // 2, with the reason on err and nothing on out.
        EXPECT_EQ(tool.Run(args), 2) << args.back();
        EXPECT_FALSE(tool.err.empty()) << args.back();
        EXPECT_TRUE(tool.out.empty()) << args.back();
    }
}
