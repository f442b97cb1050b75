#pragma once
// Where the game's content is when --data is not given: beside an installed
// game (<prefix>/bin/zentaro finds <prefix>/share/zentaro), otherwise the
// working directory's data/ (a run from the source tree). The installed copy
// wins, so a stray data/ folder where the player happens to be is never read.

#include <string>

namespace zt::app {

// The folder a content table is read from: `given` when set; else the first of
// the candidates that holds the general settings; else "data" (whose loading
// then names what is missing).
std::string ResolveDataFolder(const std::string& given, const std::string& executable);

// This program's own path (empty when the system does not say).
std::string ExecutablePath();

}  // namespace zt::app
