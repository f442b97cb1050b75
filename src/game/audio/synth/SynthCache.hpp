#pragma once
// Rendered clips kept in one file beside the save, so start-ups after the first
// map it (a few milliseconds) instead of synthesizing them again (a few
// hundred). The clips play straight from the mapping: a clip's pages are read
// when it sounds, so the samples cost no memory of their own. The file is keyed
// by a hash of the recipe version and of the table's id-to-recipe entries; any
// mismatch or damage means "render again".

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/TextFile.hpp"
#include "game/audio/synth/AudioTable.hpp"

namespace zt::game {

// The cache is mapped, not read, but it keeps the one reader's bound.
constexpr std::size_t kMaxSynthCacheBytes = FileBound::kAudioCache;
// What a cached clip may claim; anything else marks the file as damaged.
constexpr std::int32_t kMinCachedSampleRate = 8000;
constexpr std::int32_t kMaxCachedSampleRate = 192000;

std::uint64_t AudioTableRecipeHash(const AudioTable& table);

// Fills every entry's clip from the cache; false (table untouched) when the file
// is missing, not a regular file, over `maxBytes`, stale, damaged or does not
// hold exactly the table's entries. Never blocks: a FIFO is refused unopened.
bool LoadSynthCache(const std::string& path, AudioTable& table,
                    std::size_t maxBytes = kMaxSynthCacheBytes);

// Writes the table's clips like the save (fresh temporary file, fsync, rename);
// false with a reason.
bool SaveSynthCache(const std::string& path, const AudioTable& table, std::string& error);

// The start-up path: the cache when it fits, otherwise render, rewrite it and
// play from the new file. Returns true when the clips came from the cache.
bool SynthesizeAudioTableCached(AudioTable& table, const std::string& cachePath);

}  // namespace zt::game
