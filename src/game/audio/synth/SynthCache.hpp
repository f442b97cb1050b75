#pragma once
// Rendered clips kept in one file beside the save, so start-ups after the first
// read them (a few milliseconds) instead of synthesizing them again (a few
// hundred). The file is keyed by a hash of the recipe version and of the table's
// id-to-recipe entries; any mismatch or damage means "render again".

#include <cstdint>
#include <string>

#include "game/audio/synth/AudioTable.hpp"

namespace zt::game {

std::uint64_t AudioTableRecipeHash(const AudioTable& table);

// Fills every entry's clip from the cache; false (table untouched) when the file
// is missing, stale, damaged or does not hold exactly the table's entries.
bool LoadSynthCache(const std::string& path, AudioTable& table);

// Writes the table's clips (temporary file, then rename); false with a reason.
bool SaveSynthCache(const std::string& path, const AudioTable& table, std::string& error);

// The start-up path: the cache when it fits, otherwise render and rewrite it.
// Returns true when the clips came from the cache.
bool SynthesizeAudioTableCached(AudioTable& table, const std::string& cachePath);

}  // namespace zt::game
