// The real zentaro program started as the game (no --gallery), headless and
// driven, on a fresh save folder: the first-launch notice once, then the splash
// and the flow.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "Driver.hpp"
#include "RunZentaro.hpp"

namespace {

namespace fs = std::filesystem;

using Outcome = zt::test::ProgramRun;

// Checks how the game starts, by two routes. Driven tests hold a session open, send it commands
// and read the screen back as a dump; the others run the program once through this helper and
// judge its exit code and output. Both work under the fixture's `dir`, whose save folder outlives
// a single run, so a test can start the game twice on it or plant files there first.
Outcome Zentaro(const std::string& args) {
    return zt::test::RunZentaro(args);
}

class GameStart : public zt::test::DrivenGameTest {
protected:
    GameStart() { size = "270x480"; }
    // Hides the base `Start`, so the tests' one-argument calls come here; the qualified call keeps
    // it from calling itself. The log lines looked for below include flow states, hence
    // `--verbose`.
    bool Start(zt::test::Driver& game) { return DrivenGameTest::Start(game, "--verbose"); }
};

TEST_F(GameStart, NoticeOnceThenSplashIntroAndWorldMap) {
    {
        // The inner scope ends this session before the second one starts on the same save folder.
        zt::test::Driver game;
        ASSERT_TRUE(Start(game));
        // Dumped before any `settle`, which would wait until the notice has gone.
        const nlohmann::json notice = game.Dump();
        EXPECT_EQ(notice.value("state", ""), "Preloading") << notice;
        // The default is the failing value, so a dump without the field does not pass.
        EXPECT_FALSE(notice.value("settled", true));
        EXPECT_NE(zt::test::FindElement(notice, "label:UI/Notice/Title"), nullptr) << notice;
        ASSERT_EQ(game.Send("settle"), "ok") << Log();
        EXPECT_EQ(game.Dump().value("state", ""), "Intro");
        ASSERT_EQ(game.Finish(true), 0) << Log();
    }
    // Copied now: after the second start, `Log()` is expected to hold no trace of the notice.
    const std::string first = Log();
    EXPECT_NE(first.find("First-launch notice shown"), std::string::npos) << first;
    EXPECT_NE(first.find("Flow state: Splash"), std::string::npos) << first;
    std::stringstream prefs;
    prefs << std::ifstream(dir + "/save/Preferences.json").rdbuf();
    EXPECT_NE(prefs.str().find("\"Disclaimer\":1"), std::string::npos) << prefs.str();
    EXPECT_TRUE(fs::exists(dir + "/save/Saves.zt"));

    zt::test::Driver again;
    ASSERT_TRUE(Start(again));
    // Again before `settle`, while a repeated notice would still be up.
    EXPECT_EQ(zt::test::FindElement(again.Dump(), "label:UI/Notice/Title"), nullptr);
    ASSERT_EQ(again.Send("settle"), "ok") << Log();
    EXPECT_EQ(again.Dump().value("state", ""), "WorldMap");
    ASSERT_EQ(again.Finish(true), 0) << Log();
    EXPECT_EQ(Log().find("First-launch notice shown"), std::string::npos) << Log();
}

TEST_F(GameStart, GalleryFlagStillOpensTheGallery) {
    const Outcome r = Zentaro("--gallery --headless --verbose --frames 3 --data " +
                              std::string(ZT_SOURCE_DIR) + "/data --save-dir " + dir + "/save");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.find("Flow state"), std::string::npos) << r.output;
}

// Whatever the save looks like, the game starts; a damaged file is kept aside.
TEST_F(GameStart, ADamagedSaveStillStartsAndIsKeptAside) {
    fs::create_directories(dir + "/save");
    std::ofstream(dir + "/save/Saves.zt") << "not a save at all";
    std::ofstream(dir + "/save/Preferences.json") << "{ broken";
    zt::test::Driver game;
    ASSERT_TRUE(Start(game));
    ASSERT_EQ(game.Send("settle"), "ok") << Log();
    // Intro rather than WorldMap: with both files unreadable, the game begins as on a first start.
    EXPECT_EQ(game.Dump().value("state", ""), "Intro");
    ASSERT_EQ(game.Finish(true), 0) << Log();
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(dir + "/save")) {
        // Only the start of the name is matched, and the `||` keeps an earlier hit when later
        // entries differ.
        kept = kept || entry.path().filename().string().starts_with("Saves.zt.corrupt-");
    }
    EXPECT_TRUE(kept) << "the damaged save is kept, never deleted";
}

// A broken content file stops the start with the file, the line and what is wrong.
TEST_F(GameStart, ABrokenContentFileStopsWithItsLine) {
    const std::string data = dir + "/data";
    fs::copy(std::string(ZT_SOURCE_DIR) + "/data", data, fs::copy_options::recursive);
    // The doubled comma comes after one newline, so the error is expected at `:2:`.
    std::ofstream(data + "/Regions.json") << "[\n  {\"Region\": \"Veneto\",,}\n]\n";
    const Outcome r =
        Zentaro("--headless --frames 5 --data " + data + " --save-dir " + dir + "/save");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find(data + "/Regions.json:2:"), std::string::npos) << r.output;
}

// The flow graph too: a value of the wrong kind once aborted the game without a word.
TEST_F(GameStart, AFlowGraphValueOfTheWrongKindStopsWithItsLine) {
    const std::string data = dir + "/data";
    fs::copy(std::string(ZT_SOURCE_DIR) + "/data", data, fs::copy_options::recursive);
    std::stringstream text;
    text << std::ifstream(data + "/flow.json").rdbuf();
    std::string flow = text.str();
    const std::size_t at = flow.find("\"minShowTime\": 0.5");
    // Must stop here if the text is absent: `replace` at `npos` would throw.
    ASSERT_NE(at, std::string::npos);
    // 18 is the length of the text searched for, from the opening quote to the 5. The result is
    // still valid JSON, so only the value's kind is wrong.
    flow.replace(at, 18, "\"minShowTime\": \"0.5\"");
    std::ofstream(data + "/flow.json", std::ios::trunc) << flow;
    const int line = 1 + static_cast<int>(std::count(
                             flow.begin(), flow.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    const Outcome r =
        Zentaro("--headless --frames 5 --data " + data + " --save-dir " + dir + "/save");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find(data + "/flow.json:" + std::to_string(line) +
                            ": loader \"Loader_Intro\": minShowTime must be a number"),
              std::string::npos)
        << r.output;
}

}  // namespace
