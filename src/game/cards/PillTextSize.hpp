#pragma once
// How big a card's body is set: the longer the text, the smaller the type, so
// the longest bodies still fit the card. Lengths are counted in UTF-16 code
// units, the unit the thresholds in the general settings were authored in.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rules/core/GeneralSettings.hpp"

namespace zt::game {

// Code points above U+FFFF count two; a byte that is not valid UTF-8 counts one.
std::size_t Utf16Length(std::string_view utf8);

// longPillTextSize from longPillLength on, midPillTextSize from midPillLength on,
// shortPillTextSize below.
std::int32_t PillBodyTextSize(std::size_t length, const GeneralSettings& settings);

}  // namespace zt::game
