/*
 * Starts outside programs without waiting for them to finish. OpenFolderInViewer and
 * OpenLinkInBrowser only check their input and build an argument list; the launcher passed in does
 * the starting, SpawnDetached by default. SpawnDetached records each child's pid in a process-wide
 * list that has no lock, so launches belong on one thread. A true result means the program
 * started, not that it did its work.
 */
#include "app/ProgramLauncher.hpp"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "base/Log.hpp"
#include "base/WebLink.hpp"

extern char** environ;

namespace zt::app {
namespace {

bool IsDirectory(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a folder counts as one. A path that cannot be
    // examined counts as no folder.
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ParentOf(const std::string& path) {
    // Trailing slashes go first, or "/a/b/" would yield "/a/b" instead of "/a". A bare "saves"
    // gives "." and "/a" gives "/".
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
                                      // With WNOHANG, 0 means still running and the pid is kept. A
                                      // finished child or an error such as an unknown pid drops
                                      // it.
                                      return ::waitpid(pid, &status, WNOHANG) != 0;
                                  }),
                   children.end());
}

}  // namespace

bool SpawnDetached(const std::vector<std::string>& argv) {
    ReapFinishedChildren();
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow argv's own strings, which must outlive the spawn call; the list has to
    // end in a null pointer.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int err = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (err != 0) {
        Log::Warning("Cannot start " + argv[0] + ": " + std::strerror(err));
        return false;
    }
    SpawnedChildren().push_back(pid);
    return true;
}

bool OpenFolderInViewer(const std::string& saveFolder, const ProgramLauncher& launch) {
    std::string target = saveFolder;
    if (!IsDirectory(saveFolder)) {
        // Goes up one level only, without checking that the parent exists.
        target = ParentOf(saveFolder);
        Log::Debug("Save Load Manager, saves not found: Path = " + saveFolder);
    }
    return launch({"xdg-open", target});
}

bool OpenLinkInBrowser(const std::string& url, const ProgramLauncher& launch) {
    if (!IsOpenableWebLink(url)) {
        Log::Warning("Not opening the address \"" + url.substr(0, 200) +
                     "\": only absolute http and https addresses are opened");
        return false;
    }
    return launch({"xdg-open", url});
}

}  // namespace zt::app
