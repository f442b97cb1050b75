// The window losing and regaining focus, as the engine hears it from the
// platform: the controller raises its focus and pause events, the music ducks
// and the game clock stops while unfocused, and both come back as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameHarness.hpp"
#include "game/audio/AudioManager.hpp"

namespace zt::game {
namespace {

namespace fs = std::filesystem;
using testing::GameHarness;

// Starts each test on the settled intro and records the controller's focus and pause events as
// words in one list, so that their order relative to each other can be checked.
class FlowFocus : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testing::MakeTempDir();
        game = std::make_unique<GameHarness>(dir);
        // A fatal failure here skips the test body, which relies on the controller being there.
        ASSERT_TRUE(game->RunUntil([&] { return game->Settled("Intro"); }));
        c = game->Controller();
        focusing =
            c->OnFocusing.Subscribe([this](bool f) { events.push_back(f ? "focus" : "blur"); });
        pausing =
            c->OnPausing.Subscribe([this](bool p) { events.push_back(p ? "pause" : "resume"); });
    }
    void TearDown() override {
        // The connections are dropped while the controller they subscribe to still exists; then
        // the game is closed before its directory is deleted.
        focusing = {};
        pausing = {};
        game.reset();
        fs::remove_all(dir);
    }
    float MusicGain() const {
        return game->audio.GroupGain(std::string(AudioManager::MUSIC_AUDIO_GROUP));
    }
    engine::Time& Clock() { return game->engine->GetTime(); }

    std::string dir;
    std::unique_ptr<GameHarness> game;
    ApplicationController* c = nullptr;
    std::vector<std::string> events;
    engine::Connection focusing, pausing;
};

TEST_F(FlowFocus, LosingFocusDucksTheMusicAndStopsTheClockUntilItComesBack) {
    const float gain = MusicGain();
    ASSERT_GT(gain, 0.0f);
    const float scale = Clock().TimeScale();
    ASSERT_GT(scale, 0.0f);

    game->engine->SetFocused(false);
    game->engine->SetFocused(false);  // told twice, raised once
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "pause"}));
    EXPECT_LT(MusicGain(), gain);
    const double before = Clock().TimeSinceStart();
    game->Step(30);
    // Exact equality is meant: thirty steps must add nothing at all to the clock.
    EXPECT_EQ(Clock().TimeSinceStart(), before) << "the game clock ran while unfocused";

    game->engine->SetFocused(true);
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
    EXPECT_FLOAT_EQ(MusicGain(), gain);
    EXPECT_EQ(Clock().TimeScale(), scale);
    game->Step(3);
    EXPECT_GT(Clock().TimeSinceStart(), before);
}

// Regaining focus must restore the scale found when focus was lost, here 0, and not simply set it
// to 1.
TEST_F(FlowFocus, AClockStoppedBeforeStaysStoppedAfterFocusReturns) {
    c->StopTime();
    game->engine->SetFocused(false);
    game->engine->SetFocused(true);
    EXPECT_EQ(Clock().TimeScale(), 0.0f);
    // The stop made by the test is still in force, and its own ResumeTime is what ends it.
    c->ResumeTime();
    EXPECT_EQ(Clock().TimeScale(), 1.0f);
}

}  // namespace
}  // namespace zt::game
