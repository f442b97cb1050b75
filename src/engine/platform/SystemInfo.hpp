#pragma once
#include <string>

namespace zt::engine {

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    // English name of the system language ("Italian"), from the locale.
    virtual std::string SystemLanguage() const = 0;
    // Opens an http/https address or an existing folder in the desktop's viewer,
    // spawned by argv (no shell). False when refused or failed.
    virtual bool OpenUrl(const std::string& url) = 0;
    virtual bool OpenFolder(const std::string& path) = 0;
};

}  // namespace zt::engine
