#pragma once
// Replaces a file so that a crash at any instant leaves a complete file behind:
// write "<path>.tmp" (fresh, O_EXCL), fsync it, optionally keep the current file
// as "<path>.bak", rename the tmp over the path, fsync the folder.

#include <cstddef>
#include <string>
#include <string_view>

namespace zt::game {

struct AtomicWriteResult {
    bool ok = false;
    std::string error;  // empty when ok; otherwise the failing step and strerror
};

class AtomicFile {
public:
    static std::string TmpPath(const std::string& path) { return path + ".tmp"; }
    static std::string BackupPath(const std::string& path) { return path + ".bak"; }

    // The folder must exist. On failure the tmp is removed and `path` is untouched
    // (or, if only the final folder fsync failed, already holds the new bytes).
    static AtomicWriteResult Write(const std::string& path, std::string_view bytes,
                                   bool keepBackup);

    // Whole file into `out`; false with a reason when it cannot be read or holds
    // more than `maxBytes`. A missing file sets `missing` (if given).
    static bool Read(const std::string& path, std::string& out, std::string& error,
                     std::size_t maxBytes, bool* missing = nullptr);

    // Moves a damaged file out of the way, never over another file:
    // "<path>.corrupt-<YYYYMMDDTHHMMSSZ>", then "-2", "-3", ... when taken.
    // `utcStamp` replaces the current UTC time (tests).
    static bool KeepAside(const std::string& path, std::string& keptAs, std::string& error,
                          std::string_view utcStamp = {});
    static std::string UtcStamp();
};

}  // namespace zt::game
