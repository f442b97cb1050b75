#pragma once
// Where the "Zentaro" save folder lives, and the two things done to it from
// outside the save itself: deleting the saves. Showing it in a file viewer is
// the program's (app/ProgramLauncher).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt::game {

// Reads one environment variable; nullopt when unset.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// The --save-dir value, else $ZENTARO_SAVE_DIR, else $XDG_DATA_HOME/Zentaro (only
// when absolute), else $HOME/.local/share/Zentaro. The flag and ZENTARO_SAVE_DIR
// name the Zentaro folder itself. Empty values count as unset.
std::string ResolveSaveFolder(std::optional<std::string> flagDir);
std::string ResolveSaveFolder(std::optional<std::string> flagDir, const EnvLookup& env);

// The real environment.
std::optional<std::string> ReadEnvironment(const char* name);

// Removes the save files of `fileName` ("Saves": .zt, .zt.bak, .zt.tmp, .json, ...)
// from the folder; damaged files kept aside ("*.corrupt-*") stay. Logs whether any
// save was found. False when a file could not be removed.
bool DeleteSaveFiles(const std::string& saveFolder, std::string_view fileName = "Saves");

}  // namespace zt::game
