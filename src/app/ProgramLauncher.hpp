#pragma once
// Starting outside programs (the file viewer, the browser) for the game.

#include <functional>
#include <string>
#include <vector>

namespace zt::app {

// Starts a program from an argv (argv[0] is looked up on PATH); false when it cannot start.
using ProgramLauncher = std::function<bool(const std::vector<std::string>& argv)>;

// A posix_spawnp launcher (no shell); children are reaped on the next launch.
bool SpawnDetached(const std::vector<std::string>& argv);

// Opens the folder with xdg-open; a missing folder opens its parent instead.
bool OpenFolderInViewer(const std::string& folder, const ProgramLauncher& launch = SpawnDetached);

// Opens an address from the content in the browser (xdg-open, the address one
// argument); anything but a plain absolute http/https address is refused and logged.
bool OpenLinkInBrowser(const std::string& url, const ProgramLauncher& launch = SpawnDetached);

}  // namespace zt::app
