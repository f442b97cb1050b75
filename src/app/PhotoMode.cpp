/*
 * Chooses the folder and file name for screenshots and handles the photo mode keys. The folder
 * comes from the user's XDG settings with fallbacks, and NextScreenshotPath then creates it and
 * looks for a free name. An empty string means failure throughout, so a missing home travels from
 * ScreenshotFolder to NextScreenshotPath, which turns it into an error text. Nothing here writes
 * the picture itself.
 */
#include "app/PhotoMode.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/EngineLoop.hpp"
#include "engine/ui/UiMath.hpp"
#include "engine/ui/UiRegistry.hpp"

namespace zt::app {
namespace {

// XDG_PICTURES_DIR="$HOME/Pictures" from user-dirs.dirs; only "$HOME/…" or
// absolute values, as the file's own format allows.
std::string PicturesDir(const std::string& home, const std::string& userDirs) {
    std::ifstream in(userDirs);
    std::string line;
    // A missing file ends the loop at once and gives an empty result, which the caller replaces
    // with its default. Lines with an unusable value are passed over and the search goes on.
    while (std::getline(in, line)) {
        constexpr std::string_view key = "XDG_PICTURES_DIR=";
        if (!line.starts_with(key)) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // Drops the five characters of $HOME: with home /h, "$HOME/Pics" becomes /h/Pics.
        if (value.starts_with("$HOME")) return home + value.substr(5);
        if (value.starts_with("/")) return value;
    }
    return {};
}

}  // namespace

std::string ScreenshotFolder(const std::string& home, const std::string& configHome) {
    // Without this, an empty home would give folders directly under the root.
    if (home.empty()) return {};
    const std::string config = configHome.empty() ? home + "/.config" : configHome;
    std::string pictures = PicturesDir(home, config + "/user-dirs.dirs");
    // A pictures folder set to the home itself would scatter files there.
    if (pictures.empty() || pictures == home || pictures == home + "/")
        pictures = home + "/Pictures";
    return pictures + "/Zentaro";
}

std::string ScreenshotFolderFromEnvironment() {
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A std::string must not be built from a null pointer, so unset variables become empty
    // strings.
    return ScreenshotFolder(home != nullptr ? home : "", config != nullptr ? config : "");
}

std::string NextScreenshotPath(const std::string& folder, std::time_t utc, std::string& error) {
    if (folder.empty()) {
        error = "no home folder to keep screenshots in";
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories also returns false when the folder already exists, so only the error code
    // tells a failure.
    if (ec) {
        error = folder + ": " + ec.message();
        return {};
    }
    std::tm tm{};
    gmtime_r(&utc, &tm);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%SZ", &tm);
    const std::string base = folder + "/Screenshot_" + stamp;
    std::string path = base + ".png";
    // Tries the plain name, then _2 up to _9999. The name is not reserved: a second call before
    // the file is written returns the same path.
    for (int n = 2; std::filesystem::exists(path, ec); ++n) {
        if (n > 9999) {
            error = base + ": too many screenshots in one second";
            return {};
        }
        path = base + "_" + std::to_string(n) + ".png";
    }
    return path;
}

bool PhotoMode::OnKey(const std::string& key) {
    if (key == "P") {
        engine::Time& time = engine_.GetTime();
        time.SetHeld(!time.Held());
    } else if (key == "S") {
        // The key counts as handled even when no callback was given.
        if (takeScreenshot_) takeScreenshot_();
    } else if (key == "U") {
        engine::ui::UiRegistry& ui = engine_.Ui();
        ui.hideInterface = !ui.hideInterface;
        ++ui.changeStamp;
    } else {
        return false;
    }
    return true;
}

}  // namespace zt::app
