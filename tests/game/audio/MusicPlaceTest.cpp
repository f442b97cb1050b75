/*
 * Checks which music and ambience suit a place in the game, then how the manager acts on that
 * choice. The first two tests call the choosing functions directly with a filled-in place, needing
 * no engine. The later ones use the audio fixture, where the order of requests matters: music is
 * refused while any channel plays, whereas ambience is accepted at any time.
 */
#include "game/audio/MusicPlace.hpp"

#include <gtest/gtest.h>

#include "AudioTestKit.hpp"

namespace zt::game::audio_test {
namespace {

using A = AudioClipEnum;
using V = MusicViewKind;

// The default thresholds, 7 and 14, are in the order that keeps the last piece from being chosen;
// passing 14 and 7 swaps them.
MusicPlace Place(V view, std::int32_t completed = 0, std::int32_t second = 7,
                 std::int32_t last = 14) {
    MusicPlace p;
    p.view = view;
    p.completedRegions = completed;
    p.secondMusicRegions = second;
    p.lastMusicRegions = last;
    return p;
}

TEST(MusicPlace, CorrectMusicForEveryView) {
    // The 19 completed regions would pick the second map piece, so this case shows that a level's
    // guardian comes before progress.
    MusicPlace food = Place(V::Level, 19);
    food.guardian = EGuardian::Food;
    MusicPlace art = Place(V::Level);
    art.guardian = EGuardian::Art;
    MusicPlace nature = Place(V::Level);
    nature.guardian = EGuardian::Nature;
    const struct {
        const char* what;
        MusicPlace place;
        A music;
    } cases[] = {
        {"intro", Place(V::Intro, 20), A::MUSIC_INTRO},
        {"outro", Place(V::Outro), A::MUSIC_OUTRO},
        {"food level", food, A::MUSIC_GAME_FOOD},
        {"art level", art, A::MUSIC_GAME_ART},
        {"nature level", nature, A::MUSIC_GAME_NATURE},
        {"level without a level", Place(V::Level, 0), A::MUSIC_MAIN_FIRST},
        // second (7) below last (14): the last piece never plays
        {"map 0", Place(V::Other, 0), A::MUSIC_MAIN_FIRST},
        {"map 6", Place(V::Other, 6), A::MUSIC_MAIN_FIRST},
        {"map 7", Place(V::Other, 7), A::MUSIC_MAIN_SECOND},
        {"map 14", Place(V::Other, 14), A::MUSIC_MAIN_SECOND},
        {"map 20", Place(V::Other, 20), A::MUSIC_MAIN_SECOND},
        // second above last: the last piece from last up to second - 1
        {"swapped 6", Place(V::Other, 6, 14, 7), A::MUSIC_MAIN_FIRST},
        {"swapped 7", Place(V::Other, 7, 14, 7), A::MUSIC_MAIN_LAST},
        {"swapped 13", Place(V::Other, 13, 14, 7), A::MUSIC_MAIN_LAST},
        {"swapped 14", Place(V::Other, 14, 14, 7), A::MUSIC_MAIN_SECOND},
    };
    // The map rows fit one order of tests: reaching the second threshold wins, then the last one,
    // then the first piece remains. With 7 and 14, a count of 14 already meets the second
    // threshold; with 14 and 7, a count of 13 misses it but meets the last.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(ChooseCorrectMusic(k.place), k.music);
    }
}

TEST(MusicPlace, AmbienceFollowsTheViewThenTheLevelSurroundings) {
    auto at = [](V view, std::optional<EEnvironmentCategory> env) {
        MusicPlace p = Place(view);
        p.environment = env;
        return ChooseAmbientMusic(p);
    };
    using E = EEnvironmentCategory;
    // The surroundings are set to City here to show that the intro view overrides them.
    EXPECT_EQ(at(V::Intro, E::City), A::AMBIENT_INTRO);
    EXPECT_EQ(at(V::Outro, std::nullopt), A::AMBIENT_OUTRO);
    EXPECT_EQ(at(V::Level, std::nullopt), std::nullopt);
    // An explicit None gives no ambience, just like an unset value.
    EXPECT_EQ(at(V::Level, E::None), std::nullopt);
    EXPECT_EQ(at(V::Level, E::City), A::AMBIENT_CITY);
    EXPECT_EQ(at(V::Other, E::Seashore), A::AMBIENT_SEASHORE);
    EXPECT_EQ(at(V::Level, E::Wind), A::AMBIENT_WIND);
    EXPECT_EQ(at(V::Level, E::Trees), A::AMBIENT_TREES);
    EXPECT_EQ(at(V::Level, E::Night), A::AMBIENT_NIGHT);
    // A value outside the enum falls back to the night ambience instead of giving nothing.
    EXPECT_EQ(at(V::Level, static_cast<E>(42)), A::AMBIENT_NIGHT);
}

class PlaceMusicTest : public AudioFixture {};

TEST_F(PlaceMusicTest, CorrectMusicPlaysOnlyWhenNothingPlays) {
    manager->PlayCorrectMusic(Place(V::Intro));
    ASSERT_TRUE(manager->IsPlayingMusic(MusicChannelTypeEnum::Music));
    EXPECT_EQ(Current(MusicChannelTypeEnum::Music)->clip->name, "MUSIC_INTRO");
    // The request is dropped, not queued: the intro stays current even though the map would want
    // another piece.
    manager->PlayCorrectMusic(Place(V::Other));
    EXPECT_EQ(Current(MusicChannelTypeEnum::Music)->clip->name, "MUSIC_INTRO");
    // No frame is needed after this, since a stopping channel no longer counts as playing. The
    // ambience below is therefore the one thing that blocks the next music request.
    manager->StopMusic();
    MusicPlace level = Place(V::Level);
    level.guardian = EGuardian::Food;
    level.environment = EEnvironmentCategory::City;
    manager->PlayAmbientMusic(level);  // ambience is asked for even while music plays
    EXPECT_EQ(Current(MusicChannelTypeEnum::Ambient)->clip->name, "AMBIENT_CITY");
    // An ambience channel that plays also counts as music playing.
    manager->PlayCorrectMusic(level);
    EXPECT_FALSE(manager->IsPlayingMusic(MusicChannelTypeEnum::Music));
    // Stopping the ambience lifts the block at once, so the same request now succeeds.
    manager->StopMusic(MusicChannelTypeEnum::Ambient);
    manager->PlayCorrectMusic(level);
    EXPECT_EQ(Current(MusicChannelTypeEnum::Music)->clip->name, "MUSIC_GAME_FOOD");
    const AudioSource* city = nullptr;
    manager->PlayAmbientMusic(level);
    // The pointer is taken after the ambience was asked for again, so the last call tests a piece
    // that is current and not stopping.
    city = Current(MusicChannelTypeEnum::Ambient);
    manager->PlayAmbientMusic(level);
    EXPECT_EQ(Current(MusicChannelTypeEnum::Ambient), city);
}

TEST_F(PlaceMusicTest, MusicAndAmbienceTakeTheirSettings) {
    manager->ApplySoundSettings({false, false});
    MusicPlace level = Place(V::Level);
    level.environment = EEnvironmentCategory::Night;
    // Music has to be requested before ambience. In the other order the ambience would count as
    // playing, even at volume 0, and the music channel would have no current source to check.
    manager->PlayCorrectMusic(level);
    manager->PlayAmbientMusic(level);
    EXPECT_FLOAT_EQ(Current(MusicChannelTypeEnum::Music)->Volume(), 0.0f);
    EXPECT_EQ(Current(MusicChannelTypeEnum::Ambient)->clip->name, "AMBIENT_NIGHT");
    EXPECT_FLOAT_EQ(Current(MusicChannelTypeEnum::Ambient)->Volume(), 0.0f);
    EXPECT_EQ(Current(MusicChannelTypeEnum::Music)->Group(), "Music");
}

}  // namespace
}  // namespace zt::game::audio_test
