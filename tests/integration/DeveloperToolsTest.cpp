// The testers' tools through the driver: the swipe code and its field on the
// world map, the F1 panel's options acting only where they belong, and photo
// mode's screenshot landing in the pictures folder. None answers without
// --verbose.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "Driver.hpp"

namespace {

using nlohmann::json;

class DeveloperTools : public zt::test::DrivenGameTest {
protected:
    // Up, up, down, down, left, right, left, right across the middle of the map.
    ::testing::AssertionResult SwipeCode(zt::test::Driver& game) {
        const json screen = game.Dump();
        if (!screen.contains("size")) return ::testing::AssertionFailure() << screen;
        // The map fills the window; its middle is land or sea, never a control.
        const int cx = screen["size"][0].get<int>() / 2, cy = screen["size"][1].get<int>() / 2;
        const int d = screen["size"][1].get<int>() / 6;
        const auto stroke = [&](int dx, int dy) {
            return "swipe " + std::to_string(cx - dx) + " " + std::to_string(cy - dy) + " " +
                   std::to_string(cx + dx) + " " + std::to_string(cy + dy);
        };
        const std::string up = stroke(0, -d), down = stroke(0, d), left = stroke(-d, 0),
                          right = stroke(d, 0);
        for (const std::string& s : {up, up, down, down, left, right, left, right}) {
            if (const std::string a = game.Send(s); a != "ok")
                return ::testing::AssertionFailure() << s << ": " << a;
        }
        if (game.Send("settle") != "ok") return ::testing::AssertionFailure() << Log();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(DeveloperTools, TheSwipeCodeOpensAFieldWhoseRightTextUnlocksEverything) {
    zt::test::Driver game;
    ASSERT_TRUE(ReachFreeMap(game, "--verbose"));
    ASSERT_TRUE(SwipeCode(game));
    json screen = game.Dump();
    ASSERT_NE(zt::test::FindElement(screen, "popup:Cheat"), nullptr) << screen;
    const json* field = zt::test::FindElement(screen, "field:CodeInputField");
    ASSERT_NE(field, nullptr) << screen;
    EXPECT_TRUE((*field)["active"].get<bool>()) << "the keyboard is on the field at once";

    // A wrong text closes it and unlocks nothing.
    ASSERT_EQ(game.Send("text wrong"), "ok");
    ASSERT_EQ(game.Send("key Return"), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    screen = game.Dump();
    EXPECT_EQ(zt::test::FindElement(screen, "popup:Cheat"), nullptr) << screen;
    EXPECT_EQ(zt::test::RegionState(screen, "Lombardia"), "locked");

    // Escape closes it (the map stays), and so the keys are the map's again.
    ASSERT_TRUE(SwipeCode(game));
    ASSERT_NE(zt::test::FindElement(game.Dump(), "popup:Cheat"), nullptr);
    ASSERT_EQ(game.Send("key Escape"), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    EXPECT_EQ(zt::test::FindElement(game.Dump(), "popup:Cheat"), nullptr);
    EXPECT_EQ(State(game), "WorldMap");

    // Again from the start, this time with the code, confirmed by its button.
    ASSERT_TRUE(SwipeCode(game));
    ASSERT_EQ(game.Send("text VIAGGIO"), "ok");
    ASSERT_EQ(game.Send("frames 1"), "ok");
    field = nullptr;
    screen = game.Dump();
    field = zt::test::FindElement(screen, "field:CodeInputField");
    ASSERT_NE(field, nullptr) << screen;
    EXPECT_EQ((*field)["text"], "VIAGGIO");
    ASSERT_TRUE(TapAndSettle(game, "button:CodeConfirmButton"));
    EXPECT_EQ(State(game), "WorldMap");
    screen = game.Dump();
    for (const char* region : {"Lombardia", "Sicilia", "Valle d'Aosta"})
        EXPECT_NE(zt::test::RegionState(screen, region), "locked") << region << " " << screen;
    ASSERT_EQ(game.Finish(true), 0) << Log();
}

TEST_F(DeveloperTools, WithoutVerboseNoToolAnswers) {
    zt::test::Driver game;
    ASSERT_TRUE(ReachFreeMap(game, ""));
    ASSERT_TRUE(SwipeCode(game));
    ASSERT_EQ(game.Send("key F1"), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    const json screen = game.Dump();
    EXPECT_EQ(zt::test::FindElement(screen, "popup:Cheat"), nullptr) << screen;
    EXPECT_EQ(zt::test::FindElement(screen, "button:UnlockAll"), nullptr) << screen;
    ASSERT_EQ(game.Finish(true), 0) << Log();
}

TEST_F(DeveloperTools, ThePanelsOptionsActOnlyOnTheirScreenAndALevelEndsOnce) {
    zt::test::Driver game;
    ASSERT_TRUE(ReachFreeMap(game, "--verbose"));
    ASSERT_EQ(game.Send("key F1"), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    json screen = game.Dump();
    const std::pair<const char*, bool> options[] = {
        {"UnlockAll", true},  {"UnlockExceptLastLevels", true},
        {"Reset", true},      {"CompleteLevel", false},
        {"LoseLevel", false}, {"CompleteRegion", false}};
    for (const auto& [option, here] : options) {
        const json* b = zt::test::FindElement(screen, std::string("button:") + option);
        ASSERT_NE(b, nullptr) << option << " " << screen;
        EXPECT_EQ((*b)["enabled"].get<bool>(), here) << option;
    }
    ASSERT_TRUE(TapAndSettle(game, "button:UnlockExceptLastLevels"));
    screen = game.Dump();
    EXPECT_EQ(zt::test::RegionState(screen, "Sicilia"), "unlocked") << screen;
    ASSERT_EQ(game.Send("key F1"), "ok");  // out of the way of the map

    ASSERT_TRUE(EnterLevel(game, "Veneto"));
    ASSERT_EQ(State(game), "Game");
    ASSERT_EQ(game.Send("key F1"), "ok");
    ASSERT_EQ(game.Send("settle"), "ok");
    screen = game.Dump();
    const json* reset = zt::test::FindElement(screen, "button:Reset");
    ASSERT_NE(reset, nullptr) << screen;
    EXPECT_FALSE((*reset)["enabled"].get<bool>()) << "not in a level";
    ASSERT_TRUE(TapAndSettle(game, "button:CompleteLevel"));
    screen = game.Dump();
    ASSERT_TRUE(screen.contains("level")) << screen;
    EXPECT_TRUE(screen["level"]["completed"].get<bool>()) << screen;
    const json* lose = zt::test::FindElement(screen, "button:LoseLevel");
    ASSERT_NE(lose, nullptr) << screen;
    EXPECT_FALSE((*lose)["enabled"].get<bool>()) << "the attempt has ended";
    ASSERT_EQ(game.Finish(true), 0) << Log();
}

TEST_F(DeveloperTools, PhotoModesScreenshotLandsInThePicturesFolder) {
    const std::string home = dir + "/home";
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    zt::test::Driver game;
    ASSERT_TRUE(ReachFreeMap(game, "--verbose"));
    ASSERT_EQ(game.Send("key S"), "ok");
    ASSERT_EQ(game.Send("frames 2"), "ok");
    ASSERT_EQ(game.Send("key F12"), "ok");
    ASSERT_EQ(game.Send("frames 2"), "ok");
    ASSERT_EQ(game.Finish(true), 0) << Log();
    int pictures = 0;
    for (const auto& f : std::filesystem::directory_iterator(home + "/Pictures/Zentaro")) {
        EXPECT_TRUE(f.path().filename().string().starts_with("Screenshot_")) << f.path();
        EXPECT_GT(std::filesystem::file_size(f.path()), 1000u);
        ++pictures;
    }
    EXPECT_EQ(pictures, 2) << "two in the same second are two files";
}

// Photo mode's held clock is the player's own pause: settle answers then,
// rather than waiting out a line or a cinematic that cannot move.
TEST_F(DeveloperTools, SettleAnswersWhilePhotoModeHoldsTheClock) {
    zt::test::Driver game;
    ASSERT_TRUE(Start(game, "--verbose"));
    // Held while the intro is on its way: its cinematic stands still.
    ASSERT_EQ(game.Send("frames 2"), "ok");
    ASSERT_EQ(game.Send("key P"), "ok");
    EXPECT_EQ(game.Send("settle 5"), "ok") << Log();
    ASSERT_EQ(game.Send("key P"), "ok");
    EXPECT_EQ(game.Send("settle"), "ok") << Log();
    EXPECT_EQ(State(game), "Intro");
    ASSERT_EQ(game.Finish(true), 0) << Log();
}

}  // namespace
