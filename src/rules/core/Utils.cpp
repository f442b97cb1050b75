/*
 * Turns a region into display text and the English name of a language into a two-letter code. Both
 * work from fixed choices in the code and keep no state. A region without a special spelling falls
 * back to its plain text, while an unknown language gives an empty optional.
 */
#include "rules/core/Utils.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace zt::game::Utils {

std::string ToName(ERegionType region) {
    switch (region) {
        case ERegionType::FriuliVeneziaGiulia:
            return "Friuli Venezia Giulia";
        case ERegionType::TrentinoAltoAdige:
            return "Trentino Alto Adige";
        case ERegionType::ValleDAosta:
            return "Valle D'Aosta";
        case ERegionType::EmiliaRomagna:
            return "Emilia Romagna";
        // Other regions show ToString's text unchanged, so a new region whose name needs a space
        // or apostrophe needs its own case.
        default:
            return std::string(ToString(region));
    }
}

std::optional<std::string> ParseSystemLanguage(std::string_view englishName) {
    // The size must match the rows: a larger one would leave empty rows at the end, which an empty
    // input would match.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 45> codes = {{
        {"Afrikaans", "af"},
        {"Arabic", "ar"},
        {"Basque", "eu"},
        {"Belarusian", "be"},
        {"Bulgarian", "bg"},
        {"Catalan", "ca"},
        {"Chinese", "zh"},
        {"ChineseSimplified", "zh"},
        {"ChineseTraditional", "zh"},
        {"Czech", "cs"},
        {"Danish", "da"},
        {"Dutch", "nl"},
        {"English", "en"},
        {"Estonian", "et"},
        {"Faroese", "fo"},
        {"Finnish", "fi"},
        {"French", "fr"},
        {"German", "de"},
        {"Greek", "el"},
        {"Hebrew", "he"},
        {"Hungarian", "hu"},
        {"Icelandic", "is"},
        {"Indonesian", "id"},
        {"Italian", "it"},
        {"Japanese", "ja"},
        {"Korean", "ko"},
        {"Latvian", "lv"},
        {"Lithuanian", "lt"},
        {"Norwegian", "no"},
        {"Polish", "pl"},
        {"Portuguese", "pt"},
        {"Romanian", "ro"},
        {"Russian", "ru"},
        {"SerboCroatian", "sr"},
        {"Slovak", "sk"},
        {"Slovenian", "sl"},
        {"Spanish", "es"},
        {"Swedish", "sv"},
        {"Thai", "th"},
        {"Turkish", "tr"},
        {"Ukrainian", "uk"},
        {"Vietnamese", "vi"},
        {"Serbo-Croatian", "sr"},
        {"Chinese (Simplified)", "zh"},
        {"Chinese (Traditional)", "zh"},
    }};
    for (const auto& [name, code] : codes) {
        // The comparison is exact and case-sensitive: "Italian" gives "it", "italian" gives
        // nothing.
        if (name == englishName) return std::string(code);
    }
    return std::nullopt;
}

}  // namespace zt::game::Utils
