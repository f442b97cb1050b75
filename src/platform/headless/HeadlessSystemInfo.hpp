#pragma once
// System information without a desktop: the language comes from the locale
// variables, and requests to open an address or a folder are only recorded.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/SystemInfo.hpp"

namespace zt::platform {

class HeadlessSystemInfo final : public engine::SystemInfo {
public:
    // Reads LC_ALL, LC_MESSAGES and LANG (in that order of precedence).
    HeadlessSystemInfo();
    // A fixed locale name, for tests ("it_IT.UTF-8").
    explicit HeadlessSystemInfo(std::string locale);

    std::string SystemLanguage() const override;
    bool OpenUrl(const std::string& url) override;
    bool OpenFolder(const std::string& path) override;

    const std::vector<std::string>& OpenedUrls() const { return urls_; }
    const std::vector<std::string>& OpenedFolders() const { return folders_; }

    // "it_IT.UTF-8" -> "Italian"; "C" and "POSIX" -> "English"; unknown -> "Unknown".
    static std::string LanguageFromLocale(std::string_view locale);

private:
    std::string locale_;
    std::vector<std::string> urls_;
    std::vector<std::string> folders_;
};

}  // namespace zt::platform
