/*
 * Asks fontconfig for font files by family, weight and slant, and accepts an answer only if it
 * really belongs to the family asked for. Each public call loads a Config of its own and drops it
 * on return; FindGameFonts shares one across its twelve lookups, three families for each of four
 * styles. If the configuration does not load, every lookup comes back empty.
 */
#include "platform/text/FontLocator.hpp"

#include <fontconfig/fontconfig.h>

#include "base/Text.hpp"

namespace zt::platform {
namespace {

const FcChar8* FcText(const char* s) {
    return reinterpret_cast<const FcChar8*>(s);
}

// Owns a fontconfig configuration for one lookup session, so nothing global is
// left behind.
class Config {
public:
    Config() : config_(FcInitLoadConfigAndFonts()) {}
    ~Config() {
        if (config_ != nullptr) FcConfigDestroy(config_);
    }
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;
    FcConfig* get() const { return config_; }

private:
    FcConfig* config_;
};

std::optional<std::string> Find(FcConfig* config, std::string_view family, bool bold, bool italic) {
    if (config == nullptr) return std::nullopt;
    const std::string name(family);
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, FcText(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Fontconfig requires both substitutions, the configured rules and then the defaults, before a
    // match.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return std::nullopt;

    std::optional<std::string> file;
    // The match is the nearest installed font, whatever its family. A font can carry several
    // family names, so all of them are compared. Weight and slant are not checked: a family
    // without a bold face may answer with its regular file.
    bool familyMatches = false;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        if (zt::EqualsIgnoreCase(reinterpret_cast<const char*>(value), family))
            familyMatches = true;
    }
    if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) {
        // Copied into a string, because value points into match, which is destroyed next.
        file = reinterpret_cast<const char*>(value);
    }
    FcPatternDestroy(match);
    return file;
}

}  // namespace

bool FontSet::Empty() const {
    for (const auto& chain : styles) {
        if (!chain.empty()) return false;
    }
    return true;
}

std::optional<std::string> FindFontFile(std::string_view family, bool bold, bool italic) {
    const Config config;
    return Find(config.get(), family, bold, italic);
}

FontSet FindGameFonts() {
    const Config config;
    FontSet set;
    for (int s = 0; s < 4; ++s) {
        // Style 1 is bold, 2 italic and 3 both.
        const bool bold = s == 1 || s == 3, italic = s == 2 || s == 3;
        auto add = [&](std::string_view family, bool withItalic) {
            if (auto file = Find(config.get(), family, bold, withItalic && italic)) {
                set.styles[static_cast<std::size_t>(s)].push_back(*file);
            }
        };
        // The order of these calls is the fallback order within the style.
        add("Noto Sans", true);
        add("Noto Sans Arabic", false);
        add("DejaVu Sans", true);
    }
    return set;
}

}  // namespace zt::platform
