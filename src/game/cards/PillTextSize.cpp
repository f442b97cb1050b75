#include "game/cards/PillTextSize.hpp"

namespace zt::game {

namespace {

// Bytes of the sequence led by `lead`, 0 for a byte that cannot lead one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t n = SequenceLength(lead);
        if (n == 0 || i + n > utf8.size()) n = 1;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
                n = 1;  // broken sequence: the lead byte alone stands for one unit
                break;
            }
        }
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

std::int32_t PillBodyTextSize(std::size_t length, const GeneralSettings& settings) {
    const auto atLeast = [length](std::int32_t threshold) {
        return threshold <= 0 || length >= static_cast<std::size_t>(threshold);
    };
    if (atLeast(settings.longPillLength)) return settings.longPillTextSize;
    if (atLeast(settings.midPillLength)) return settings.midPillTextSize;
    return settings.shortPillTextSize;
}

}  // namespace zt::game
