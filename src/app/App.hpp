#pragma once
// The zentaro program: flags, log, save folder, content, the backend chosen
// once, and the frame loop over what is shown (the engine gallery until the
// game's screens exist).

#include <string>
#include <vector>

namespace zt::app {

// Exit codes: 0 done, 1 content or window failure, 2 bad flags.
int RunApp(const std::vector<std::string>& args);

}  // namespace zt::app
