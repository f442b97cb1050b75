#pragma once
// 8-bit RGBA colour, straight (not premultiplied) alpha, like the renderer's vertices.

#include <algorithm>
#include <cstdint>

namespace zt::engine {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    // 0xRRGGBBAA, the way colours are written in data files.
    static constexpr Color FromHex(std::uint32_t rgba) {
        return {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    }
    static constexpr Color Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        return {red, green, blue, 255};
    }

    // Multiplies the alpha by `factor` (0..1), as fades and group opacity do.
    constexpr Color Faded(float factor) const {
        const float f = std::clamp(factor, 0.0f, 1.0f);
        return {r, g, b, static_cast<std::uint8_t>(static_cast<float>(a) * f + 0.5f)};
    }
    constexpr Color WithAlpha(std::uint8_t alpha) const { return {r, g, b, alpha}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

constexpr Color Lerp(Color from, Color to, float t) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    auto mix = [k](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(
            static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * k + 0.5f);
    };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

}  // namespace zt::engine
