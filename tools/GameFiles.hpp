#pragma once
// The files the game reads besides the content tables (the flow graph, the audio
// table, the dialogue trees), checked with the game's and the engine's own loaders.

#include <cstddef>
#include <string>

#include "base/ContentError.hpp"
#include "rules/content/ContentTables.hpp"

namespace zt::tool {

struct GameFilesReport {
    std::size_t dialogueTrees = 0;  // trees that loaded
};

// Appends every problem; `content` (what LoadContent read) names the trees the game asks
// for. True when there were none.
bool CheckGameFiles(const std::string& dataDir, const game::GameContent& content,
                    ContentErrors& errors, GameFilesReport& report);

}  // namespace zt::tool
