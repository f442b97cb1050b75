#pragma once
// The game's sounds by recipe name: every AudioClipEnum id has a default recipe
// (its name in lower case), rendered by our own synthesizer.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AudioDevice.hpp"
#include "game/audio/synth/AudioClipEnum.hpp"

namespace zt::game {

// Bumped whenever any recipe changes what it renders (keys cached clips).
constexpr int kSynthRecipeVersion = 1;

std::vector<std::string_view> SynthRecipeNames();
bool HasSynthRecipe(std::string_view recipe);

// "music_main_first" for MUSIC_MAIN_FIRST; empty for NONE or a non-id.
std::string DefaultRecipeName(AudioClipEnum id);

// Renders a recipe into a clip of the given name; nothing for an unknown recipe.
std::optional<engine::AudioClip> SynthesizeRecipe(std::string_view recipe, std::string clipName);

// The id's default recipe, the clip named after the id.
std::optional<engine::AudioClip> SynthesizeClip(AudioClipEnum id);

}  // namespace zt::game
