#pragma once
// Shared pieces of the save tests: a fresh temp folder per test and a record
// set shaped like the game's (20 regions, 100 levels, the player record).

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Log.hpp"
#include "rules/save/SaveLoadManager.hpp"
#include "rules/save/SaveRecords.hpp"
#include "save/ReadOnlyFolder.hpp"
#include "support/SaveRecordSet.hpp"

namespace zt::game::savetest {

// The two ways a folder refuses changes, and how the error then reads.
struct ReadOnlyCase {
    int error;
    const char* reason;
};
inline constexpr ReadOnlyCase kReadOnly[] = {{EACCES, "Permission denied"},
                                             {EROFS, "Read-only file system"}};

class TempDir {
public:
    // mkdtemp creates the folder and replaces the six X in place, so it needs a writable buffer.
    // ADD_FAILURE is used because the fatal assertions return, which a constructor does not allow.
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zt-save-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path = pattern;
    }
    ~TempDir() {
        // A test may leave the folder read-only, so the owner's rights are added before removal.
        // The error_code forms keep the destructor from throwing.
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    // A copy would delete the folder while the original still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Only joins text; nothing is created or checked.
    std::string operator/(const std::string& name) const { return path + "/" + name; }

    std::string path;
};

inline std::string ReadAll(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The stream closes on return, so the bytes can be read back right after the call.
    out << bytes;
}

inline bool Exists(const std::string& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as existing. An error gives
    // false.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Names in a folder, sorted.
inline std::vector<std::string> ListDir(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        names.push_back(e.path().filename().string());
    }
    // Directory order is unspecified, so tests can compare lists only after sorting.
    std::sort(names.begin(), names.end());
    return names;
}

// The game's record set, with a fill that moves every record off its defaults.
struct GameRecords : testsupport::SaveRecordSet {
    using SaveRecordSet::SaveRecordSet;

    // A state where every record differs from its defaults, derived from `n`.
    void Fill(int n) {
        // Runs on from the regions into the levels. With n = 42, region 0 gets unlocked, completed
        // and 42 % 16 = 10 stars.
        int k = 0;
        for (auto& [region, save] : regionSaves.regionSaves) {
            save.lockContent.unlocked = (n + k) % 2 == 0;
            save.lockContent.completed = (n + k) % 3 == 0;
            save.lockContent.stars = (n + k) % 16;
            ++k;
        }
        for (auto& save : levelSaves.levelSaves) {
            save.lockContent.unlocked = (n + k) % 2 == 1;
            save.lockContent.completed = (n + k) % 5 == 0;
            save.lockContent.stars = (n + k) % 4;
            ++k;
        }
        persistent.coins = n;
        persistent.moveBoosts = n * 2;
        persistent.timeBoosts = n * 3;
        persistent.firstIntroSeen = n % 2 == 1;
        persistent.qualitySettings = n % 3 != 0;
        // The quote, the backslash and the non-ASCII letter put JSON escaping to the test.
        persistent.gameLanguage = "Lang\"" + std::to_string(n) + "\\\u00e8";
        persistent.tutorialPillCompleted = true;
    }
};

// Collects log lines for one scope.
struct LogCapture {
    LogCapture()
        : sink([this](LogLevel, std::string_view line) { lines.emplace_back(line); }),
          previousDebug(Log::DebugEnabled()) {
        // Runs after previousDebug has read the old setting, which the destructor restores.
        Log::SetDebugEnabled(true);
    }
    ~LogCapture() { Log::SetDebugEnabled(previousDebug); }
    bool Has(const std::string& text) const {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    bool HasPrefix(const std::string& prefix) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
    // Declared before `sink`, so it is built first and destroyed last; the callback never meets a
    // dead vector.
    std::vector<std::string> lines;
    ScopedLogSink sink;
    bool previousDebug;
};

}  // namespace zt::game::savetest
