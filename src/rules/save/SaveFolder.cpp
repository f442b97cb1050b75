/*
 * Chooses the folder that saves live in and deletes the save files found there. The choice is a
 * chain in which the first usable source wins: the flag, the game's own variable, then the XDG and
 * home locations. Variables are read through a passed-in lookup, so the chain can run without the
 * real environment.
 */
#include "rules/save/SaveFolder.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/Log.hpp"

namespace zt::game {
namespace {

constexpr const char* kFolderName = "Zentaro";

// Treats a variable set to an empty string as unset, so the chain moves on to the next source.
std::optional<std::string> NonEmpty(const EnvLookup& env, const char* name) {
    auto value = env(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

std::string Join(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    if (folder.back() == '/') return folder + std::string(name);
    return folder + "/" + std::string(name);
}

}  // namespace

std::optional<std::string> ReadEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::string ResolveSaveFolder(std::optional<std::string> flagDir) {
    return ResolveSaveFolder(std::move(flagDir), ReadEnvironment);
}

std::string ResolveSaveFolder(std::optional<std::string> flagDir, const EnvLookup& env) {
    if (flagDir && !flagDir->empty()) return *flagDir;
    if (auto dir = NonEmpty(env, "ZENTARO_SAVE_DIR")) return *dir;
    // Relative XDG values are invalid by the base-directory rules and are ignored.
    if (auto xdg = NonEmpty(env, "XDG_DATA_HOME"); xdg && xdg->front() == '/') {
        return Join(*xdg, kFolderName);
    }
    // With HOME=/home/player this gives /home/player/.local/share/Zentaro. The flag and
    // ZENTARO_SAVE_DIR are used as given, with no "Zentaro" added.
    if (auto home = NonEmpty(env, "HOME")) return Join(Join(*home, ".local/share"), kFolderName);
    Log::Warning("Save folder: neither XDG_DATA_HOME nor HOME is set; using the current folder");
    return Join(".local/share", kFolderName);
}

// `fileName` comes without an extension. A failed deletion does not stop the others, and finding
// nothing still returns true. ENOTDIR counts as absent because part of the path is not a folder.
bool DeleteSaveFiles(const std::string& saveFolder, std::string_view fileName) {
    const std::string base = Join(saveFolder, fileName);
    const std::string names[] = {base + ".zt",   base + ".zt.bak",   base + ".zt.tmp",
                                 base + ".json", base + ".json.bak", base + ".json.tmp"};
    bool found = false;
    bool ok = true;
    for (const auto& path : names) {
        if (::unlink(path.c_str()) == 0) {
            found = true;
        } else if (errno != ENOENT && errno != ENOTDIR) {
            found = true;
            ok = false;
            Log::Warning("Save Load Manager, cannot delete " + path + ": " + std::strerror(errno));
        }
    }
    Log::Debug(std::string("Save Load Manager, ") + (found ? "saves deleted" : "saves not found") +
               ": Path = " + saveFolder);
    return ok;
}

}  // namespace zt::game
