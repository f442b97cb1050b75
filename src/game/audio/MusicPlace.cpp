/*
 * Picks a music id and an ambience id from a snapshot of the player's place. Both functions look
 * at the screen first. Music then tries the level's guardian and falls back to region progress,
 * while ambience goes by the environment category and may give nothing. Neither keeps state, so
 * equal input gives equal output.
 */
#include "game/audio/MusicPlace.hpp"

namespace zt::game {

AudioClipEnum ChooseCorrectMusic(const MusicPlace& place) {
    switch (place.view) {
        case MusicViewKind::Intro:
            return AudioClipEnum::MUSIC_INTRO;
        case MusicViewKind::Outro:
            return AudioClipEnum::MUSIC_OUTRO;
        case MusicViewKind::Level:
            // A level with no guardian, or with one outside the range below, gets its piece by
            // progress like a map.
            if (place.guardian) {
                const auto g = static_cast<std::int32_t>(*place.guardian);
                if (g >= 0 && g <= static_cast<std::int32_t>(EGuardian::Nature)) {
                    // This needs the guardian values to run from 0 in the same order as the
                    // consecutive MUSIC_GAME_ ids: g = 2 gives 3 + 2 = 5, MUSIC_GAME_DRAMA.
                    return static_cast<AudioClipEnum>(
                        static_cast<std::int32_t>(AudioClipEnum::MUSIC_GAME_ART) + g);
                }
            }
            break;
        case MusicViewKind::Other:
            break;
    }
    // The second piece's test comes first, so thresholds that overlap never pick
    // the last piece.
    if (place.completedRegions >= place.secondMusicRegions) return AudioClipEnum::MUSIC_MAIN_SECOND;
    if (place.completedRegions < place.lastMusicRegions) return AudioClipEnum::MUSIC_MAIN_FIRST;
    return AudioClipEnum::MUSIC_MAIN_LAST;
}

std::optional<AudioClipEnum> ChooseAmbientMusic(const MusicPlace& place) {
    if (place.view == MusicViewKind::Intro) return AudioClipEnum::AMBIENT_INTRO;
    if (place.view == MusicViewKind::Outro) return AudioClipEnum::AMBIENT_OUTRO;
    if (!place.environment) return std::nullopt;
    switch (*place.environment) {
        case EEnvironmentCategory::None:
            return std::nullopt;
        case EEnvironmentCategory::City:
            return AudioClipEnum::AMBIENT_CITY;
        case EEnvironmentCategory::Seashore:
            return AudioClipEnum::AMBIENT_SEASHORE;
        case EEnvironmentCategory::Wind:
            return AudioClipEnum::AMBIENT_WIND;
        case EEnvironmentCategory::Trees:
            return AudioClipEnum::AMBIENT_TREES;
        case EEnvironmentCategory::Night:
            break;
    }
    return AudioClipEnum::AMBIENT_NIGHT;  // and any value past the list
}

}  // namespace zt::game
