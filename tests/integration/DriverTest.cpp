// The driver's protocol against the real game: every command answers one
// line, a bad one does not stop the run, the screen read as data leads the
// taps, and the end of input closes the game as a window close would.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "Driver.hpp"
#include "RunZentaro.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using zt::test::Driver;
using zt::test::FindElement;
using zt::test::TapCommand;

class DriverRun : public zt::test::DrivenGameTest {
protected:
    // From a first start (notice, splash, intro) to the world map, by the dump,
    // and through its tutorial.
    void ToWorldMap(Driver& game) {
        ASSERT_EQ(game.Send("settle"), "ok") << Log();
        ASSERT_EQ(State(game), "Intro");
        ASSERT_TRUE(TapAndSettle(game, "button:UI/Cinematic/Skip"));
        ASSERT_TRUE(PassWorldMapTutorial(game));
    }
};

TEST_F(DriverRun, TheSettingsButtonFoundInTheDumpOpensTheSettingsPopup) {
    Driver game;
    ASSERT_TRUE(Start(game));
    ToWorldMap(game);
    const json map = game.Dump();
    ASSERT_EQ(map.value("state", ""), "WorldMap") << map.dump();
    EXPECT_TRUE(map.value("settled", false));
    EXPECT_EQ(FindElement(map, "popup:Settings"), nullptr) << map.dump();
    const json* settings = FindElement(map, "button:UI/WorldMap/Settings");
    ASSERT_NE(settings, nullptr) << map.dump();
    EXPECT_TRUE((*settings)["enabled"].get<bool>());
    EXPECT_EQ((*settings)["text"], "Settings");

    ASSERT_EQ(game.Send(TapCommand(*settings)), "ok");
    ASSERT_EQ(game.Send("settle"), "ok") << Log();
    const json open = game.Dump();
    const json* popup = FindElement(open, "popup:Settings");
    ASSERT_NE(popup, nullptr) << open.dump();
    EXPECT_EQ((*popup)["name"], "Settings");
    // Its controls are on top, the map's button under the backdrop.
    const json* music = FindElement(open, "toggle:UI/Settings/Music");
    ASSERT_NE(music, nullptr) << open.dump();
    EXPECT_TRUE((*music)["enabled"].get<bool>());
    EXPECT_TRUE((*music)["on"].is_boolean());
    const json* under = FindElement(open, "button:UI/WorldMap/Settings");
    ASSERT_NE(under, nullptr);
    EXPECT_FALSE((*under)["enabled"].get<bool>());
    EXPECT_LT(&*music - &open["elements"][0], &*under - &open["elements"][0]) << "topmost first";

    // The close button (no text: its name) shuts it again.
    const json* close = FindElement(open, "button:CloseButton");
    ASSERT_NE(close, nullptr) << open.dump();
    ASSERT_EQ(game.Send(TapCommand(*close)), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    EXPECT_EQ(FindElement(game.Dump(), "popup:Settings"), nullptr);
    EXPECT_EQ(game.Finish(true), 0) << Log();
}

TEST_F(DriverRun, EveryCommandAnswersOneLineAndABadOneLeavesTheRunGoing) {
    Driver game;
    ASSERT_TRUE(Start(game));
    const std::string shot = dir + "/shot.png";
    struct Case {
        std::string command;
        std::string answer;  // the whole line, or its start for errors
    };
    const Case cases[] = {
        // The first-launch notice waits its time: nothing settles in a twentieth of a second.
        {"settle 0.05", "error: not settled"},
        {"frames 2", "ok"},
        {"wait 0.1", "ok"},
        {"flap 1 2", "error: unknown command 'flap'"},
        {"tap 1", "error: 'tap' takes 2 to 3 arguments, got 1"},
        {"tap 1 two", "error: 'two' is not a number"},
        {"settle soon", "error: settle takes seconds"},
        {"dump now", "error: 'dump' takes 0 arguments, got 1"},
        {"hold 10 10 0.2", "ok"},
        {"swipe 10 10 100 100", "ok"},
        {"swipe 10 10 100 100 0.1", "ok"},
        {"key F1", "ok"},
        {"text ciao # with a hash", "ok"},
        {"screenshot " + shot, "ok"},
        {"screenshot " + dir + "/no/such/folder/shot.png", "error: "},
        {"tap " + std::string(70000, '1'), "error: line longer than 65536 bytes"},
        {"settle", "ok"},
    };
    for (const Case& c : cases) {
        const std::string answer = game.Send(c.command);
        EXPECT_TRUE(answer.starts_with(c.answer)) << c.command << " -> " << answer;
    }
    EXPECT_TRUE(fs::exists(shot));
    const json screen = game.Dump();
    ASSERT_TRUE(screen.is_object());
    for (const char* field : {"frame", "time", "state", "settled", "language", "size", "elements"})
        EXPECT_TRUE(screen.contains(field)) << field;
    EXPECT_EQ(screen["size"], json::array({540, 960}));
    std::string quit, rest;
    EXPECT_EQ(game.Finish(true, &quit, &rest), 0) << Log();
    EXPECT_EQ(quit, "ok");
    EXPECT_EQ(rest, "") << "nothing but answers on standard output";
}

TEST_F(DriverRun, EndOfInputClosesLikeAWindowAndTheSaveIsThere) {
    Driver game;
    ASSERT_TRUE(Start(game));
    ASSERT_EQ(game.Send("settle"), "ok");
    EXPECT_EQ(game.Finish(false), 0) << Log();
    EXPECT_TRUE(fs::exists(dir + "/save/Saves.zt"));
    std::stringstream prefs;
    prefs << std::ifstream(dir + "/save/Preferences.json").rdbuf();
    EXPECT_NE(prefs.str().find("\"Disclaimer\":1"), std::string::npos) << prefs.str();
}

// Ids come from keys and names, never from what a language says.
TEST_F(DriverRun, IdsAreTheSameInEveryLanguage) {
    std::set<std::string> ids[2];
    std::set<std::string> texts[2];
    const char* languages[] = {"English", "Italian"};
    for (int i = 0; i < 2; ++i) {
        fs::remove_all(dir + "/save");
        Driver game;
        ASSERT_TRUE(Start(game, std::string("--lang ") + languages[i]));
        ToWorldMap(game);
        const json map = game.Dump();
        EXPECT_EQ(map.value("language", ""), languages[i]);
        for (const auto& e : map["elements"]) {
            EXPECT_TRUE(ids[i].insert(e["id"].get<std::string>()).second) << "unique " << e;
            texts[i].insert(e.value("text", ""));
        }
        EXPECT_EQ(game.Finish(true), 0);
    }
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_NE(texts[0], texts[1]);
}

// A script file gets the same answers, on standard output.
TEST_F(DriverRun, AScriptFileIsAnsweredLikeStandardInput) {
    const std::string script = dir + "/walk.txt";
    std::ofstream(script) << "# first start\nsettle\n\ndump\nquit\n";
    const zt::test::ProgramRun r =
        zt::test::RunZentaro("--headless --script " + script + " " + Args() + " 2>/dev/null");
    ASSERT_EQ(r.code, 0) << r.output;
    std::istringstream lines(r.output);
    std::string settle, dump, dumpOk, quit;
    std::getline(lines, settle);
    std::getline(lines, dump);
    std::getline(lines, dumpOk);
    std::getline(lines, quit);
    EXPECT_EQ(settle, "ok");
    EXPECT_EQ(json::parse(dump, nullptr, false).value("state", ""), "Intro") << dump;
    EXPECT_EQ(dumpOk, "ok");
    EXPECT_EQ(quit, "ok");
}

}  // namespace
