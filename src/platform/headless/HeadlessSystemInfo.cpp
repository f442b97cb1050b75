/*
 * Answers questions about the system on a machine with no desktop. The locale name is fixed at
 * construction, from the environment or from the caller, and each language query maps it afresh
 * through a static function that touches no object state. Requests to open something launch
 * nothing: they are appended to lists that a test can read back.
 */
#include "platform/headless/HeadlessSystemInfo.hpp"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "base/Log.hpp"
#include "base/WebLink.hpp"

namespace zt::platform {
namespace {

// Two- and three-letter codes to the English language names the game uses.
constexpr std::array<std::pair<std::string_view, std::string_view>, 48> kLanguages = {{
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"zh", "Chinese"},    {"cs", "Czech"},
    {"da", "Danish"},        {"nl", "Dutch"},         {"en", "English"},    {"et", "Estonian"},
    {"fo", "Faroese"},       {"fi", "Finnish"},       {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},     {"hu", "Hungarian"},
    {"is", "Icelandic"},     {"id", "Indonesian"},    {"in", "Indonesian"}, {"it", "Italian"},
    {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"no", "Norwegian"},     {"nb", "Norwegian"},     {"nn", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"},    {"ro", "Romanian"},      {"ru", "Russian"},    {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"eus", "Basque"},    {"ita", "Italian"},
}};

std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, so each char goes through
    // unsigned char first.
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// An empty variable counts as unset, so an empty LC_ALL still lets LANG decide. With none set the
// result is an empty string, which LanguageFromLocale turns into "English".
std::string FromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

}  // namespace

HeadlessSystemInfo::HeadlessSystemInfo() : locale_(FromEnvironment()) {}

HeadlessSystemInfo::HeadlessSystemInfo(std::string locale) : locale_(std::move(locale)) {}

std::string HeadlessSystemInfo::LanguageFromLocale(std::string_view locale) {
    // language[_TERRITORY][.codeset][@modifier]
    const std::size_t end = locale.find_first_of("_-.@");
    // Without a separator `end` is npos and substr takes the whole name, so "it" and "it_IT.UTF-8"
    // both give "it".
    const std::string language = Lower(locale.substr(0, end));
    if (language.empty() || language == "c" || language == "posix") return "English";
    // Chinese needs the territory to choose a script: "zh_TW.UTF-8" yields "tw" and so
    // ChineseTraditional, while "zh" or "zh.UTF-8" has no territory and stays "Chinese".
    if (language == "zh") {
        const std::string territory =
            end != std::string_view::npos && (locale[end] == '_' || locale[end] == '-')
                ? Lower(locale.substr(end + 1, 2))
                : std::string();
        if (territory == "cn" || territory == "sg") return "ChineseSimplified";
        if (territory == "tw" || territory == "hk" || territory == "mo")
            return "ChineseTraditional";
        return "Chinese";
    }
    for (const auto& [code, name] : kLanguages) {
        if (code == language) return std::string(name);
    }
    return "Unknown";
}

std::string HeadlessSystemInfo::SystemLanguage() const {
    return LanguageFromLocale(locale_);
}

bool HeadlessSystemInfo::OpenUrl(const std::string& url) {
    // No browser without a display: the address is kept and told, as a desktop would open it.
    if (!IsOpenableWebLink(url)) return false;
    // Reached only by accepted addresses, so a refused one is neither logged nor listed.
    Log::Debug("Opening " + url);
    urls_.push_back(url);
    return true;
}

bool HeadlessSystemInfo::OpenFolder(const std::string& path) {
    folders_.push_back(path);
    return true;
}

}  // namespace zt::platform
