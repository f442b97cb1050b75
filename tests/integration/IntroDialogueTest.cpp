// The first start through the driver, as a player sees it: the intro's five
// dialogues play one after the other in the dialogue layer, each line listed
// as the dialogue (written out, then tapped on), and the intro lands on the
// world map; the next start goes straight to the map. The skip, listed over
// the cinematic, ends the intro and the outro at once.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Driver.hpp"
#include "RunZentaro.hpp"

namespace {

using nlohmann::json;

class IntroDialogue : public zt::test::DrivenGameTest {};

TEST_F(IntroDialogue, TheFirstStartPlaysTheIntroDialoguesAndLandsOnTheWorldMap) {
    zt::test::Driver game;
    ASSERT_TRUE(Start(game, "--verbose"));
    ASSERT_EQ(game.Send("settle"), "ok") << Log();
    ASSERT_EQ(State(game), "Intro");
    std::set<std::string> speakers;
    int lines = 0;
    std::string previous;
    for (int step = 0; step < 200; ++step) {
        const json dump = game.Dump();
        if (dump.value("state", "") != "Intro") break;
        const json* line = zt::test::FindElement(dump, "dialogue");
        ASSERT_NE(line, nullptr) << "the intro waits with no line up: " << dump;
        EXPECT_EQ((*line)["kind"], "dialogue");
        // Settled means the line is written out and waits for the tap.
        EXPECT_TRUE((*line)["done"].get<bool>()) << *line;
        EXPECT_TRUE((*line)["enabled"].get<bool>()) << *line;
        EXPECT_FALSE((*line)["rtl"].get<bool>());
        const std::string text = (*line)["text"].get<std::string>();
        EXPECT_FALSE(text.empty());
        EXPECT_NE(text, previous) << "the same line twice";
        previous = text;
        speakers.insert((*line)["speaker"].get<std::string>());
        ++lines;
        ASSERT_EQ(game.Send(zt::test::TapCommand(*line)), "ok");
        ASSERT_EQ(game.Send("settle"), "ok") << Log();
    }
    EXPECT_EQ(State(game), "WorldMap") << Log();
    // I01 ... I05 have 30 lines between them; every guardian speaks in I02.
    EXPECT_EQ(lines, 30);
    for (const char* who : {"Elio", "Player", "Artifex", "Arbiter", "Lyra", "Sapidus", "Flora"})
        EXPECT_TRUE(speakers.count(who)) << who;
    EXPECT_EQ(game.Finish(true), 0) << Log();

    zt::test::Driver again;
    ASSERT_TRUE(Start(again, "--verbose"));
    ASSERT_EQ(again.Send("settle"), "ok") << Log();
    EXPECT_EQ(State(again), "WorldMap");
    EXPECT_EQ(again.Finish(true), 0) << Log();
}

TEST_F(IntroDialogue, TheSkipButtonEndsTheIntroAndTheOutroOnTheWorldMap) {
    zt::test::Driver game;
    ASSERT_TRUE(Start(game, "--verbose"));
    // The cinematic is activity until its first line waits for the tap.
    ASSERT_EQ(game.Send("settle"), "ok") << Log();
    ASSERT_EQ(State(game), "Intro");
    const json intro = game.Dump();
    const json* line = zt::test::FindElement(intro, "dialogue");
    ASSERT_NE(line, nullptr) << intro;
    EXPECT_TRUE((*line)["done"].get<bool>());
    ASSERT_TRUE(TapAndSettle(game, "button:UI/Cinematic/Skip"));
    EXPECT_EQ(State(game), "WorldMap");
    EXPECT_EQ(zt::test::FindElement(game.Dump(), "dialogue"), nullptr);

    ASSERT_TRUE(FreeTheMap(game));
    ASSERT_TRUE(TapAndSettle(game, "button:OutroButton"));
    ASSERT_EQ(State(game), "Outro");
    const json outro = game.Dump();
    ASSERT_NE(zt::test::FindElement(outro, "dialogue"), nullptr) << "O01 waits: " << outro;
    ASSERT_TRUE(TapAndSettle(game, "button:UI/Cinematic/Skip"));
    EXPECT_EQ(State(game), "WorldMap");
    EXPECT_EQ(game.Finish(true), 0) << Log();
}

}  // namespace
