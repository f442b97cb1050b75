#include "app/DesktopSystemInfo.hpp"

#include "app/ProgramLauncher.hpp"
#include "platform/headless/HeadlessSystemInfo.hpp"

namespace zt::app {

std::string DesktopSystemInfo::SystemLanguage() const {
    // The locale rules are the same with or without a window.
    return platform::HeadlessSystemInfo().SystemLanguage();
}

bool DesktopSystemInfo::OpenUrl(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
    return SpawnDetached({"xdg-open", url});
}

bool DesktopSystemInfo::OpenFolder(const std::string& path) {
    return OpenFolderInViewer(path);
}

}  // namespace zt::app
