#pragma once
// Checks over the whole content: ids, names, sort orders, cards against levels and
// types, credits against cards, and every level against the solver.

#include "base/ContentError.hpp"
#include "rules/content/ContentLocations.hpp"
#include "rules/content/ContentTables.hpp"

namespace zt::game {

// The id of the player's own save record; no level or region may take it.
inline constexpr const char* kReservedSaveId = "PersistentData";

// Every problem found, each with file and line where one is known. Checks that
// need a table `locations` marks as not loaded are skipped.
ContentErrors ValidateContent(const GameContent& content, const ContentLocations& locations = {});

}  // namespace zt::game
