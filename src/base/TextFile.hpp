#pragma once
#include <cstddef>
#include <string>

#include "base/ContentError.hpp"

namespace zt {

// The most we read of one file, by kind. A file over its bound is refused
// before any of it is read, so a wrong path (/dev/zero, a huge log) cannot
// grow the process. The README lists the same figures.
struct FileBound {
    static constexpr std::size_t kMiB = std::size_t{1} << 20;
    // data/: tables, levels, maps, layouts, dialogue trees, translations;
    // also what zentaro-tool reads (content, configs, SVG maps).
    static constexpr std::size_t kContent = 64 * kMiB;
    static constexpr std::size_t kScript = 4 * kMiB;  // --script FILE
    static constexpr std::size_t kPreferences = 1 * kMiB;
    static constexpr std::size_t kSave = 64 * kMiB;
    // The shipped sounds make about 8 MB; anything far past that is not ours.
    static constexpr std::size_t kAudioCache = 64 * kMiB;
};

// A whole regular file into `out`. Anything else (a FIFO, a device, a folder)
// is refused without blocking on it, and so is a file of more than `maxBytes`.
// On failure `out` is empty and `error` reads "PATH: message"; a missing file
// also sets `missing` (if given).
bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& out,
                   std::string& error, bool* missing = nullptr);

// False with "PATH: not a regular file (...)" when `path` exists and is not a
// regular file (nor a link to one): a device or a FIFO is never written over.
bool MayReplaceFile(const std::string& path, std::string& error);

// The same as ReadWholeFile, with the error added to `errors`; content files by default.
bool ReadTextFile(const std::string& path, std::string& out, ContentErrors& errors,
                  std::size_t maxBytes = FileBound::kContent);

}  // namespace zt
