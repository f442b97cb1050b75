/*
 * Defines open, open64, rename, link and unlink for the whole test program. Each asks Refuse about
 * its paths, then either fails with -1 and the chosen errno or forwards to the next definition
 * found through dlsym. A ReadOnlyFolder object switches the refusal on and off through globals, so
 * only one can be active at a time.
 */
#include "save/ReadOnlyFolder.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

std::mutex gMutex;
std::string gFolder;  // guarded by gMutex; empty: nothing refused
int gError = 0;
// Lets calls return without taking the lock while no folder is armed.
std::atomic<bool> gArmed{false};
std::atomic<int> gRefused{0};

// True (with errno set) when `path` lies in the armed folder.
bool Refuse(const char* path) {
    if (!gArmed.load(std::memory_order_acquire) || path == nullptr) return false;
    const std::lock_guard<std::mutex> lock(gMutex);
    const std::size_t n = gFolder.size();
    if (n == 0 || std::strncmp(path, gFolder.c_str(), n) != 0) return false;
    // The match must end at a path boundary: for "/tmp/a", both "/tmp/a" and "/tmp/a/x" are
    // refused but "/tmp/ab" is not. Reading path[n] is in bounds because the first n characters
    // matched.
    if (path[n] != '\0' && path[n] != '/') return false;
    gRefused.fetch_add(1);
    errno = gError;
    return true;
}

// Plain reads pass, as they do in a read-only folder.
bool Changes(int flags) {
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

// RTLD_NEXT skips this program's own definition; finding that one would recurse forever.
template <typename Fn>
Fn Real(const char* name) {
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

using OpenFn = int (*)(const char*, int, ...);
using PathFn = int (*)(const char*);
using PairFn = int (*)(const char*, const char*);

// The mode may be read only if the caller passed one. O_TMPFILE spans several bits, shared with
// O_DIRECTORY, so the whole mask is compared.
mode_t ModeOf(int flags, std::va_list ap) {
    const bool wantsMode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    return wantsMode ? static_cast<mode_t>(va_arg(ap, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    std::va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeOf(flags, ap);
    va_end(ap);
    if (Changes(flags) && Refuse(path)) return -1;
    static const auto real = Real<OpenFn>("open");
    return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    std::va_list ap;
    va_start(ap, flags);
    const mode_t mode = ModeOf(flags, ap);
    va_end(ap);
    if (Changes(flags) && Refuse(path)) return -1;
    static const auto real = Real<OpenFn>("open64");
    return real(path, flags, mode);
}

int rename(const char* from, const char* to) noexcept {
    if (Refuse(from) || Refuse(to)) return -1;
    static const auto real = Real<PairFn>("rename");
    return real(from, to);
}

int link(const char* from, const char* to) noexcept {
    // A new link changes only the folder that receives the name, so `from` is not checked.
    if (Refuse(to)) return -1;
    static const auto real = Real<PairFn>("link");
    return real(from, to);
}

int unlink(const char* path) noexcept {
    if (Refuse(path)) return -1;
    static const auto real = Real<PathFn>("unlink");
    return real(path);
}

}  // extern "C"

namespace zt::testsupport {

ReadOnlyFolder::ReadOnlyFolder(const std::string& folder, int error) {
    const std::lock_guard<std::mutex> lock(gMutex);
    gFolder = folder;
    while (gFolder.size() > 1 && gFolder.back() == '/') gFolder.pop_back();
    gError = error;
    gRefused.store(0);
    // Armed last, once folder, error and count are set.
    gArmed.store(true, std::memory_order_release);
}

ReadOnlyFolder::~ReadOnlyFolder() {
    gArmed.store(false, std::memory_order_release);
    const std::lock_guard<std::mutex> lock(gMutex);
    gFolder.clear();
}

// The count outlives the object and restarts with the next one.
int ReadOnlyFolder::Refused() {
    return gRefused.load();
}

}  // namespace zt::testsupport
