/*
 * Decides where saves live, opens that place in the desktop's file viewer and deletes save files.
 * The folder is the first usable one of the flag, the environment variables and a relative
 * fallback; resolving it creates nothing on disk. Environment access and program launching come in
 * as callables, so callers can substitute their own. Launched programs are not waited for: their
 * process ids stay in a list that the next launch goes through.
 */
#include "game/save/SaveFolder.hpp"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "game/core/Log.hpp"

extern char** environ;

namespace zt::game {
namespace {

constexpr const char* kFolderName = "Zentaro";

// Treats a variable set to empty text like an unset one, so the search moves on to the next
// source.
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

// Follows symbolic links, so a link to a folder counts. Any stat failure, such as denied access,
// answers false.
bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Works on the text alone: "/a/b/" gives "/a", "/a" gives "/", and a bare "save" gives ".".
std::string ParentOf(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    const auto slash = p.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return p.substr(0, slash);
}

// Children we started are reaped on the next launch, so none stays a zombie for long.
std::vector<pid_t>& SpawnedChildren() {
    static std::vector<pid_t> children;
    return children;
}

void ReapFinishedChildren() {
    auto& children = SpawnedChildren();
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](pid_t pid) {
                                      int status = 0;
                                      // WNOHANG makes waitpid return 0 while the child still runs,
                                      // and only then is it kept. A finished child gives its pid
                                      // and an unknown one -1; both are dropped.
                                      return ::waitpid(pid, &status, WNOHANG) != 0;
                                  }),
                   children.end());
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

// The flag and ZENTARO_SAVE_DIR are used exactly as given, while the others get subfolders:
// XDG_DATA_HOME=/data gives /data/Zentaro, HOME=/home/u gives /home/u/.local/share/Zentaro.
std::string ResolveSaveFolder(std::optional<std::string> flagDir, const EnvLookup& env) {
    if (flagDir && !flagDir->empty()) return *flagDir;
    if (auto dir = NonEmpty(env, "ZENTARO_SAVE_DIR")) return *dir;
    // Relative XDG values are invalid by the base-directory rules and are ignored.
    if (auto xdg = NonEmpty(env, "XDG_DATA_HOME"); xdg && xdg->front() == '/') {
        return Join(*xdg, kFolderName);
    }
    if (auto home = NonEmpty(env, "HOME")) return Join(Join(*home, ".local/share"), kFolderName);
    Log::Warning("Save folder: neither XDG_DATA_HOME nor HOME is set; using the current folder");
    return Join(".local/share", kFolderName);
}

bool SpawnDetached(const std::vector<std::string>& argv) {
    ReapFinishedChildren();
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow from argv, which outlives the call. The const_cast only satisfies the
    // char* signature of posix_spawnp, which does not modify the strings.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Searches PATH for the program and returns the error number directly instead of setting
    // errno.
    const int err = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (err != 0) {
        Log::Warning("Cannot start " + argv[0] + ": " + std::strerror(err));
        return false;
    }
    SpawnedChildren().push_back(pid);
    return true;
}

// Falls back to the parent when the save folder does not exist yet; the parent itself is not
// checked.
bool OpenFolderInViewer(const std::string& saveFolder, const ProgramLauncher& launch) {
    std::string target = saveFolder;
    if (!IsDirectory(saveFolder)) {
        target = ParentOf(saveFolder);
        Log::Debug("Save Load Manager, saves not found: Path = " + saveFolder);
    }
    return launch({"xdg-open", target});
}

bool DeleteSaveFiles(const std::string& saveFolder, std::string_view fileName) {
    const std::string base = Join(saveFolder, fileName);
    // Both encodings, each with the backup and tmp names that AtomicFile uses. Files set aside as
    // ".corrupt-..." match none of these and stay.
    const std::string names[] = {base + ".zt",   base + ".zt.bak",   base + ".zt.tmp",
                                 base + ".json", base + ".json.bak", base + ".json.tmp"};
    bool found = false;
    bool ok = true;
    for (const auto& path : names) {
        if (::unlink(path.c_str()) == 0) {
            // A file that is not there is no failure, so deleting when no saves exist returns
            // true. After a real failure the loop goes on, to remove as much as it can.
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
