// What plays on the music and ambience channels once each screen has settled,
// walking the flow trigger by trigger: the maps' piece for the progress, the
// guardian's piece and its surroundings' ambience in a level, the intro's and outro's own music and
// ambience, silence in the credits; and the saved sound switches applied at start.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameHarness.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/flow/ScreenViews.hpp"

namespace zt::game {
namespace {

using testing::GameHarness;
namespace fs = std::filesystem;

// The clip the channel plays now ("" when it is silent or stopping).
std::string Playing(ApplicationController& c, MusicChannelTypeEnum channel) {
    // A missing manager, channel, source or clip all read as silence, so callers can compare names
    // without checking for null first.
    AudioManager* audio = c.GetAudioManager();
    const MusicChannelData* data = audio != nullptr ? audio->GetChannel(channel) : nullptr;
    if (data == nullptr || !data->IsPlaying()) return "";
    const AudioSource* source = data->Current();
    return source != nullptr && source->clip != nullptr ? source->clip->name : "";
}

// Gives the source itself rather than its clip name, so a test can tell a piece that played on
// from the same piece started again. Null when the channel is missing.
const AudioSource* CurrentMusicSource(ApplicationController& c) {
    const MusicChannelData* data = c.GetAudioManager()->GetChannel(MusicChannelTypeEnum::Music);
    return data != nullptr ? data->Current() : nullptr;
}

// Casts the current view to the type a step expects. On a mismatch it records a failure and
// returns a default view kept for that type, so the caller's Invoke reaches no flow and the step
// fails by not moving, instead of dereferencing null.
template <typename View>
View& ViewOf(ApplicationController& c) {
    auto* view = dynamic_cast<View*>(c.CurrentView());
    EXPECT_NE(view, nullptr);
    static View none;
    return view != nullptr ? *view : none;
}

// Every test gets its own directory, in which one game has already run as far as the intro.
class FlowMusic : public ::testing::Test {
protected:
    // The harness is local, so this first game is closed before the test opens its own on the same
    // directory. That one then goes to the world map, which the tests wait for.
    void SetUp() override {
        dir = testing::MakeTempDir();
        // The first start sees the intro; every test begins on a second start.
        GameHarness first(dir);
        ASSERT_TRUE(first.RunUntil([&] { return first.Settled("Intro"); }));
    }
    void TearDown() override { fs::remove_all(dir); }

    // Acts, then waits until the flow has left `from` and settled on `to`.
    static bool Walk(GameHarness& game, const std::string& from, const std::string& to,
                     const std::function<void(ApplicationController&)>& act) {
        // Acting comes first, then waiting to leave, then waiting to arrive. Without the middle
        // wait, a step from Game to Game, such as retry, would count as settled before anything
        // had happened.
        act(*game.Controller());
        if (!game.RunUntil([&] { return game.StateName() != from; })) return false;
        game.Step();
        return game.RunUntil([&] { return game.Settled(to); });
    }
    std::string dir;
};

// One trigger and what must be heard once the flow has settled. An empty music or ambience means
// that channel is silent.
struct MusicStep {
    const char* from;
    const char* action;
    std::function<void(ApplicationController&)> act;
    const char* to;
    std::string music;
    std::string ambience;
};

// Walks one running game through a chain of screens, checking both channels at every stop.
TEST_F(FlowMusic, EachScreenPlaysItsOwnPieceAfterEachTrigger) {
    GameHarness game(dir);
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
    ApplicationController& c = *game.Controller();
    // The play step below passes this pointer to the view, and the level's guardian and
    // surroundings decide the expected clips.
    const LevelData* level = c.GetProgression().GetLevelData(ERegionType::Veneto, 0);
    ASSERT_NE(level, nullptr);
    const std::string maps(AudioClipName(AudioClipEnum::MUSIC_MAIN_FIRST));
    // The guardians' pieces are found by offset from MUSIC_GAME_ART: a guardian with value 2 gives
    // the clip two places after it. This depends on both enums keeping the same order.
    const std::string guardian(AudioClipName(static_cast<AudioClipEnum>(
        static_cast<int>(AudioClipEnum::MUSIC_GAME_ART) + static_cast<int>(level->guardian))));
    const std::string intro(AudioClipName(AudioClipEnum::MUSIC_INTRO));
    const std::string introAmbience(AudioClipName(AudioClipEnum::AMBIENT_INTRO));
    const std::string outro(AudioClipName(AudioClipEnum::MUSIC_OUTRO));
    const std::string outroAmbience(AudioClipName(AudioClipEnum::AMBIENT_OUTRO));
    // The level's surroundings pick its ambience: the first level stands by the mountains.
    ASSERT_EQ(level->environment, EEnvironmentCategory::Wind);
    const std::string levelAmbience(AudioClipName(AudioClipEnum::AMBIENT_WIND));

    EXPECT_EQ(Playing(c, MusicChannelTypeEnum::Music), maps);
    EXPECT_EQ(Playing(c, MusicChannelTypeEnum::Ambient), "");

    // Each row starts where the one before it ended, so rows can't be reordered or removed freely.
    // The credits row does nothing as its action, since the credits end by themselves.
    const std::vector<MusicStep> steps = {
        {"WorldMap", "enter region",
         [](auto& ctl) { ViewOf<View_WorldMap>(ctl).OnRegionEntered.Invoke(ERegionType::Veneto); },
         "RegionMap", maps, ""},
        {"RegionMap", "play level",
         [&](auto& ctl) { ViewOf<View_RegionMap>(ctl).OnLevelConfirmed.Invoke(level); }, "Game",
         guardian, levelAmbience},
        {"Game", "retry", [](auto& ctl) { ViewOf<View_Game>(ctl).OnRetrySelected.Invoke(); },
         "Game", guardian, levelAmbience},
        {"Game", "leave", [](auto& ctl) { ViewOf<View_Game>(ctl).OnLeaveSelected.Invoke(); },
         "RegionMap", maps, ""},
        {"RegionMap", "story",
         [](auto& ctl) { ViewOf<View_RegionMap>(ctl).OnStorySelected.Invoke(); }, "Intro", intro,
         introAmbience},
        {"Intro", "cinematic ends",
         [](auto& ctl) { ViewOf<View_Intro>(ctl).OnCinematicFinished.Invoke(); }, "RegionMap", maps,
         ""},
        {"RegionMap", "back",
         [](auto& ctl) { ViewOf<View_RegionMap>(ctl).OnBackSelected.Invoke(); }, "WorldMap", maps,
         ""},
        {"WorldMap", "outro",
         [](auto& ctl) { ViewOf<View_WorldMap>(ctl).OnOutroSelected.Invoke(); }, "Outro", outro,
         outroAmbience},
        {"Outro", "cinematic ends",
         [](auto& ctl) { ViewOf<View_Outro>(ctl).OnCinematicFinished.Invoke(); }, "WorldMap", maps,
         ""},
        {"WorldMap", "credits",
         [](auto& ctl) { ViewOf<View_WorldMap>(ctl).OnCreditsSelected.Invoke(); }, "Credits", "",
         ""},
        {"Credits", "credits end", [](auto&) {}, "WorldMap", maps, ""},
        {"WorldMap", "enter region again",
         [](auto& ctl) { ViewOf<View_WorldMap>(ctl).OnRegionEntered.Invoke(ERegionType::Veneto); },
         "RegionMap", maps, ""},
    };
    for (const MusicStep& step : steps) {
        // Names the failing step in every message below, for example "Game --retry--> Game".
        SCOPED_TRACE(std::string(step.from) + " --" + step.action + "--> " + step.to);
        // Stops the test at the first step that gets stuck, as all later rows start from its
        // target.
        ASSERT_TRUE(Walk(game, step.from, step.to, step.act)) << "stuck in " << game.StateName();
        EXPECT_EQ(Playing(c, MusicChannelTypeEnum::Music), step.music);
        EXPECT_EQ(Playing(c, MusicChannelTypeEnum::Ambient), step.ambience);
    }
}

// The clip name alone would not show a restart, since the same piece would play again. The test
// compares the identity of the source before and after.
TEST_F(FlowMusic, TheMapsMusicPlaysOnThroughAnUnlockAndIsNotRestarted) {
    GameHarness game(dir);
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
    ApplicationController& c = *game.Controller();
    const AudioSource* before = CurrentMusicSource(c);
    ASSERT_NE(before, nullptr);
    // The id is copied now because the source might be gone after the transition, leaving the
    // pointer unusable.
    const engine::ObjectId id = before->Id();
    ViewOf<View_WorldMap>(c).OnUnlockSelected.Invoke();
    // Stops in the loader between the two visits to the map, where an interruption would be heard.
    ASSERT_TRUE(game.RunUntil([&] { return game.StateName() == "Loader_WorldMap"; }));
    EXPECT_EQ(Playing(c, MusicChannelTypeEnum::Music),
              AudioClipName(AudioClipEnum::MUSIC_MAIN_FIRST))
        << "the music is not stopped on the way";
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
    const AudioSource* after = CurrentMusicSource(c);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->Id(), id);
}

TEST_F(FlowMusic, TheSavedSwitchesAreAppliedAtStart) {
    {
        // The block closes this game after saving, so the next one has to read the switch from
        // disk.
        GameHarness game(dir);
        ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
        game.Controller()->GetPersistentData().bgmSettings = false;
        ASSERT_TRUE(game.Controller()->Save());
    }
    GameHarness game(dir);
    // Two steps only: the switches must be in place early, before the wait for the map below.
    game.Step(2);
    AudioManager* audio = game.Controller()->GetAudioManager();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->GetSoundSettings().bgmSettings);
    EXPECT_TRUE(audio->GetSoundSettings().sfxSettings);
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
    // Switched off, the music still plays, silently: switching on lets it rise.
    EXPECT_EQ(Playing(*game.Controller(), MusicChannelTypeEnum::Music),
              AudioClipName(AudioClipEnum::MUSIC_MAIN_FIRST));
    // Only the music channel is muted by this switch; ambience and effects keep their full volume.
    EXPECT_FLOAT_EQ(audio->GetMusicChannelVolume(MusicChannelTypeEnum::Music), 0.0f);
    EXPECT_FLOAT_EQ(audio->GetMusicChannelVolume(MusicChannelTypeEnum::Ambient), 1.0f);
    EXPECT_FLOAT_EQ(audio->GetMusicChannelVolume(MusicChannelTypeEnum::SFX1), 1.0f);
}

}  // namespace
}  // namespace zt::game
