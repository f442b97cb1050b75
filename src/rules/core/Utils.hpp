#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "base/Int2.hpp"
#include "rules/core/Enums.hpp"

namespace zt::game::Utils {

// (orientation + delta) mod 4, always 0..3.
constexpr EOrientation Next(EOrientation orientation, int delta) {
    int v = (static_cast<int>(orientation) + delta) % 4;
    if (v < 0) v += 4;
    return static_cast<EOrientation>(v);
}

// Tile kinds step the same way over their eight values.
constexpr ETile Next(ETile tile, int delta) {
    int v = (static_cast<int>(tile) + delta) % EnumCount<ETile>();
    if (v < 0) v += EnumCount<ETile>();
    return static_cast<ETile>(v);
}

// min <= p < max on both axes (upper bounds exclusive).
constexpr bool IsBetween(Int2 p, Int2 min, Int2 max) {
    return min.x <= p.x && p.x < max.x && min.y <= p.y && p.y < max.y;
}

constexpr bool IsTurnable(ETile tile) {
    return static_cast<int>(tile) >= 4 && IsDefined(tile);
}

template <typename C>
bool IsNullOrEmpty(const C* collection) {
    return collection == nullptr || collection->empty();
}

// Every space and apostrophe removed, then a case-insensitive name (or a number).
// "Valle D'Aosta" gives ValleDAosta. Nothing when no value matches.
template <typename E>
std::optional<E> ParseEnum(std::string_view value) {
    std::string cleaned;
    cleaned.reserve(value.size());
    for (char c : value) {
        if (c != ' ' && c != '\'') cleaned.push_back(c);
    }
    return EnumFromString<E>(cleaned);
}

// Display name of a region: "Valle D'Aosta" for ValleDAosta, and so on.
std::string ToName(ERegionType region);

// ISO 639-1 code of a system language given by its English name ("Italian" -> "it");
// nothing for a language outside the known list.
std::optional<std::string> ParseSystemLanguage(std::string_view englishName);

}  // namespace zt::game::Utils
