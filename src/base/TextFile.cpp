/*
 * Reads whole files under a size bound, refusing whatever is not a regular file. Read does the
 * work and reports without the path; ReadWholeFile puts the path in front of the message, while
 * ReadTextFile stores it in the error's file field. The checks run on the opened descriptor, in
 * the order kind, reported size, then the bytes really read.
 */
#include "base/TextFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace zt {
namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// Owns the descriptor so that every early return in Read closes it. A negative value from a failed
// open is left alone.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

std::string TooLarge(std::size_t maxBytes) {
    return "more than the " + std::to_string(maxBytes) + " bytes this file may hold";
}

// As ReadWholeFile, with a message that does not name the file.
bool Read(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error,
          bool* missing) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) {
        // Saved at once, because later library calls may overwrite errno.
        const int code = errno;
        if (code == ENOENT && missing != nullptr) *missing = true;
        error = std::string("cannot read: ") + +std::strerror(code);
        return false;
    }
    struct stat st {};
    // Asks about the open descriptor, not the path, so the answer holds for the file being read
    // even if the path is replaced meanwhile.
    if (::fstat(fd.Get(), &st) != 0) {
        error = std::string("cannot read: ") + +std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = std::string("not a regular file (") + KindOf(st.st_mode) + ")";
        return false;
    }
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        error = std::to_string(st.st_size) + " bytes, " + TooLarge(maxBytes);
        return false;
    }
    // Non-blocking mode was needed only for the open; the file is known to be regular by now.
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);

    // The size is a hint only: the file may grow while we read, and some
    // (under /proc) report none. Read to the end but never past the bound.
    std::string text;
    // The spare byte lets the end be seen without growing: a 10-byte file gets 11 bytes, the first
    // read fills 10 and the next one returns 0.
    text.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        // The buffer must have room before each read, since a read of zero bytes would look like
        // the end. Its size stops at one byte over the bound, and filling that byte proves the
        // file too large: with a bound of 10000 and a reported size of 0 it goes 1, 4096, 8192,
        // 10001.
        if (got == text.size()) {
            if (text.size() > maxBytes) {
                error = TooLarge(maxBytes);
                return false;
            }
            text.resize(std::min(maxBytes + 1, std::max<std::size_t>(text.size() * 2, 4096)));
        }
        const ssize_t n = ::read(fd.Get(), text.data() + got, text.size() - got);
        if (n < 0) {
            // A signal interrupted the read before it gave any data, so it is simply tried again.
            if (errno == EINTR) continue;
            error = std::string("cannot read: ") + +std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > maxBytes) {
        error = TooLarge(maxBytes);
        return false;
    }
    text.resize(got);
    out = std::move(text);
    return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& out,
                   std::string& error, bool* missing) {
    out.clear();
    if (missing != nullptr) *missing = false;
    if (Read(path, maxBytes, out, error, missing)) return true;
    error = path + ": " + error;
    return false;
}

bool MayReplaceFile(const std::string& path, std::string& error) {
    struct stat st {};
    // A failed stat, as for a path that does not exist yet, also answers true. stat follows links,
    // so the target's kind is what counts.
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return true;
    error = path + ": not a regular file (" + KindOf(st.st_mode) + "), not replaced";
    return false;
}

bool ReadTextFile(const std::string& path, std::string& out, ContentErrors& errors,
                  std::size_t maxBytes) {
    std::string error;
    if (Read(path, maxBytes, out, error, nullptr)) return true;
    errors.push_back({path, 0, std::move(error)});
    return false;
}

}  // namespace zt
