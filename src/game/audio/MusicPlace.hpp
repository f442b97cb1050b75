#pragma once
// What the music and the ambience depend on: the screen the player is on and a
// few progress facts. The controller fills one of these; the choice itself is a
// pure function so it can be checked without any sound.

#include <cstdint>
#include <optional>

#include "game/audio/synth/AudioClipEnum.hpp"
#include "rules/core/Enums.hpp"

namespace zt::game {

enum class MusicViewKind : std::int32_t { Other = 0, Intro = 1, Outro = 2, Level = 3 };

struct MusicPlace {
    MusicViewKind view = MusicViewKind::Other;  // Other: maps, or no view yet
    std::optional<EGuardian> guardian;          // the current level's, if any
    // The current level template's category; nothing when there is no template.
    std::optional<EEnvironmentCategory> environment;
    std::int32_t completedRegions = 0;
    std::int32_t secondMusicRegions = 7;  // from the general settings
    std::int32_t lastMusicRegions = 14;
};

// The piece for the place. A level view without a level counts as a map.
AudioClipEnum ChooseCorrectMusic(const MusicPlace& place);
// The ambience for the place, or nothing.
std::optional<AudioClipEnum> ChooseAmbientMusic(const MusicPlace& place);

}  // namespace zt::game
