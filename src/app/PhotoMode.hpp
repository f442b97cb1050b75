#pragma once
// Where screenshots go, and the testers' photo mode (with --verbose): P holds
// the game clock, S keeps the frame as a picture, U hides controls and texts.
// Pictures land in the user's pictures folder (XDG), under Zentaro/, named by
// the UTC time with a counter when a second already has one: never in the
// working directory, never over an earlier picture.

#include <ctime>
#include <functional>
#include <string>

namespace zt::engine {
class EngineLoop;
}

namespace zt::app {

// The pictures folder from `home` and `configHome` (XDG_CONFIG_HOME; empty:
// home/.config): user-dirs.dirs' XDG_PICTURES_DIR, else home/Pictures; then
// "/Zentaro". Empty without a home.
std::string ScreenshotFolder(const std::string& home, const std::string& configHome);
// The folder for this process's environment.
std::string ScreenshotFolderFromEnvironment();

// "Screenshot_20240102153045Z.png", then "_2", "_3"… while that name is taken;
// the folder is made if needed. "" and `error` when it cannot be.
std::string NextScreenshotPath(const std::string& folder, std::time_t utc, std::string& error);

class PhotoMode {
public:
    PhotoMode(engine::EngineLoop& engine, std::function<void()> takeScreenshot)
        : engine_(engine), takeScreenshot_(std::move(takeScreenshot)) {}
    // True when the key was one of its own.
    bool OnKey(const std::string& key);

private:
    engine::EngineLoop& engine_;
    std::function<void()> takeScreenshot_;
};

}  // namespace zt::app
