/*
 * Picks the content folder by trying the explicit choice, then an installed layout derived from
 * the program's path, then a relative fallback that is returned unchecked.
 */
#include "app/DataFolder.hpp"

#include <filesystem>
#include <system_error>

namespace zt::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDevelopmentFolder = "data";
constexpr const char* kMarker = "GeneralSettings.json";

bool HoldsContent(const fs::path& folder) {
    std::error_code ec;
    // With the error code, a missing or unreadable folder counts as false instead of throwing.
    return fs::is_regular_file(folder / kMarker, ec);
}

}  // namespace

std::string ResolveDataFolder(const std::string& given, const std::string& executable) {
    if (!given.empty()) return given;
    if (!executable.empty()) {
        const fs::path installed =
            fs::path(executable).parent_path().parent_path() / "share" / "zentaro";
        if (HoldsContent(installed)) return installed.lexically_normal().string();
    }
    return kDevelopmentFolder;
}

std::string ExecutablePath() {
    std::error_code ec;
    // A failed read becomes an empty path, which skips the installed lookup.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

}  // namespace zt::app
