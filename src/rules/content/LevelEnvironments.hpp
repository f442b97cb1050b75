#pragma once
// Each level's surroundings (the ambience its scenery plays), kept beside the
// generated level source in a table of its own: "Level,Environment", one row a
// level. A row for no level, a name that is no category, a level given twice
// or a level left out is an error at its file and line.

#include <string>
#include <string_view>
#include <vector>

#include "base/ContentError.hpp"
#include "rules/core/LevelData.hpp"

namespace zt::game {

// Sets `environment` on the levels the table names; false when anything was wrong.
bool ApplyLevelEnvironments(std::string_view text, const std::string& file,
                            std::vector<LevelData>& levels, ContentErrors& errors);

}  // namespace zt::game
