#include "rules/save/AtomicFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "base/TextFile.hpp"

namespace zt::game {
namespace {

std::string Reason(const std::string& step, const std::string& path, int err) {
    return path + ": " + step + ": " + std::strerror(err);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes, int& err) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const std::size_t want = std::min<std::size_t>(left, SSIZE_MAX);
        const ssize_t n = ::write(fd, p, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        if (n == 0) {  // a regular file never does this; do not spin on it
            err = EIO;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool FsyncRetry(int fd, int& err) {
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        err = errno;
        return false;
    }
    return true;
}

// Filesystems without hard links: fall back to moving the current file aside.
bool LinkUnsupported(int err) {
    return err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == EXDEV || err == EMLINK ||
           err == ENOSYS;
}

// Every instant keeps one complete file: the link leaves `path` in place; the
// rename fallback leaves the previous file complete under the backup name.
bool KeepBackup(const std::string& path, std::string& error) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;  // first save: nothing to keep
        error = Reason("stat", path, errno);
        return false;
    }
    const std::string bak = AtomicFile::BackupPath(path);
    if (::unlink(bak.c_str()) != 0 && errno != ENOENT) {
        error = Reason("unlink", bak, errno);
        return false;
    }
    if (::link(path.c_str(), bak.c_str()) == 0) return true;
    const int linkErr = errno;
    if (!LinkUnsupported(linkErr)) {
        error = Reason("link", bak, linkErr);
        return false;
    }
    if (::rename(path.c_str(), bak.c_str()) != 0) {
        error = Reason("rename", bak, errno);
        return false;
    }
    return true;
}

}  // namespace

AtomicWriteResult AtomicFile::Write(const std::string& path, std::string_view bytes,
                                    bool keepBackup) {
    AtomicWriteResult result;
    const std::string tmp = TmpPath(path);
    constexpr int kFlags = O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC;

    int fd = ::open(tmp.c_str(), kFlags, 0644);
    if (fd < 0 && errno == EEXIST) {
        // Left over from a crash: it was never renamed, so it holds nothing we need.
        ::unlink(tmp.c_str());
        fd = ::open(tmp.c_str(), kFlags, 0644);
    }
    if (fd < 0) {
        result.error = Reason("open", tmp, errno);
        return result;
    }

    int err = 0;
    std::string failure;
    if (!WriteAll(fd, bytes, err)) {
        failure = Reason("write", tmp, err);
    } else if (!FsyncRetry(fd, err)) {
        failure = Reason("fsync", tmp, err);
    }
    // After close, Linux has released the fd even on EINTR; the data is already synced.
    if (::close(fd) != 0 && errno != EINTR && failure.empty()) {
        failure = Reason("close", tmp, errno);
    }
    if (failure.empty() && keepBackup) KeepBackup(path, failure);
    if (failure.empty() && ::rename(tmp.c_str(), path.c_str()) != 0) {
        failure = Reason("rename", tmp, errno);
    }
    if (!failure.empty()) {
        ::unlink(tmp.c_str());
        result.error = std::move(failure);
        return result;
    }

    const std::string folder = FolderOf(path);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        result.error = Reason("open folder", folder, errno);
        return result;
    }
    // Some filesystems cannot sync a folder (EINVAL); the rename stands either way.
    if (!FsyncRetry(dirFd, err) && err != EINVAL) {
        result.error = Reason("fsync folder", folder, err);
    }
    ::close(dirFd);
    result.ok = result.error.empty();
    return result;
}

bool AtomicFile::Read(const std::string& path, std::string& out, std::string& error,
                      std::size_t maxBytes, bool* missing) {
    return zt::ReadWholeFile(path, maxBytes, out, error, missing);
}

std::string AtomicFile::UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text, n);
}

bool AtomicFile::KeepAside(const std::string& path, std::string& keptAs, std::string& error,
                           std::string_view utcStamp) {
    const std::string stem =
        path + ".corrupt-" + (utcStamp.empty() ? UtcStamp() : std::string(utcStamp));
    for (int counter = 1; counter < 10000; ++counter) {
        const std::string candidate = counter == 1 ? stem : stem + "-" + std::to_string(counter);
        // link() refuses to replace an existing name, so an earlier damaged file is never lost.
        if (::link(path.c_str(), candidate.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) {
                error = Reason("unlink", path, errno);
                ::unlink(candidate.c_str());
                return false;
            }
            keptAs = candidate;
            return true;
        }
        const int err = errno;
        if (err == EEXIST) continue;
        if (!LinkUnsupported(err)) {
            error = Reason("link", candidate, err);
            return false;
        }
        // No hard links here (or a folder was damaged in the file's place): check, then move.
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) == 0) continue;
        if (::rename(path.c_str(), candidate.c_str()) != 0) {
            error = Reason("rename", path, errno);
            return false;
        }
        keptAs = candidate;
        return true;
    }
    error = path + ": too many damaged copies kept aside";
    return false;
}

}  // namespace zt::game
