#include "app/DesktopSystemInfo.hpp"

#include "app/ProgramLauncher.hpp"
#include "platform/headless/HeadlessSystemInfo.hpp"

namespace zt::app {

std::string DesktopSystemInfo::SystemLanguage() const {
    // The locale rules are the same with or without a window.
    return platform::HeadlessSystemInfo().SystemLanguage();
}

bool DesktopSystemInfo::OpenUrl(const std::string& url) {
    return OpenLinkInBrowser(url);
}

bool DesktopSystemInfo::OpenFolder(const std::string& path) {
    return OpenFolderInViewer(path);
}

}  // namespace zt::app
