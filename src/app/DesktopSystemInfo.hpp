#pragma once
// System information on a desktop: the language from the locale, addresses and
// folders opened with xdg-open (spawned from an argv, no shell).

#include <string>

#include "engine/platform/SystemInfo.hpp"

namespace zt::app {

class DesktopSystemInfo final : public engine::SystemInfo {
public:
    std::string SystemLanguage() const override;
    bool OpenUrl(const std::string& url) override;
    bool OpenFolder(const std::string& path) override;
};

}  // namespace zt::app
