/*
 * Fills a square grid with repeatable noise: hashed lattice values are blended smoothly, summed at
 * three scales and stretched to start at 0. All the work is done in the constructor; At only looks
 * values up.
 */
#include "engine/effects/NoiseField.hpp"

#include <algorithm>
#include <cmath>

namespace zt::engine {

NoiseField::NoiseField(std::int32_t cells, std::uint32_t seed) : cells_(std::max(1, cells)) {
    // Unsigned arithmetic wraps, so the same seed and position always give the same value in 0..1.
    auto hash = [seed](std::int32_t x, std::int32_t y) {
        std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                          static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
    };
    auto smooth = [&hash](float x, float y) {
        const auto x0 = static_cast<std::int32_t>(std::floor(x));
        const auto y0 = static_cast<std::int32_t>(std::floor(y));
        const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
        // Eases the blend so that its slope is zero at lattice points, hiding creases there: 0.25
        // becomes about 0.156.
        const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const float a = hash(x0, y0), b = hash(x0 + 1, y0), c = hash(x0, y0 + 1),
                    d = hash(x0 + 1, y0 + 1);
        return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
    };
    values_.resize(static_cast<std::size_t>(cells_ * cells_));
    for (std::int32_t y = 0; y < cells_; ++y) {
        for (std::int32_t x = 0; x < cells_; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // Lattice points lie 6, 3 and 1.5 cells apart, and the weights add up to 1.
            const float v = smooth(fx / 6, fy / 6) * 0.6f + smooth(fx / 3, fy / 3) * 0.3f +
                            smooth(fx / 1.5f, fy / 1.5f) * 0.1f;
            values_[static_cast<std::size_t>(y * cells_ + x)] = v;
        }
    }
    // Full 0..1 range, so a sweep of the threshold shows every stage.
    const auto [lo, hi] = std::minmax_element(values_.begin(), values_.end());
    // The lower limit prevents division by zero when all values are equal, as with a single cell,
    // which becomes 0.
    const float min = *lo, span = std::max(1e-3f, *hi - *lo);
    for (float& v : values_) v = (v - min) / span;
}

float NoiseField::At(std::int32_t x, std::int32_t y) const {
    // The remainder of a negative number is negative, hence the second step: with 32 cells, -1
    // reads column 31.
    x = ((x % cells_) + cells_) % cells_;
    y = ((y % cells_) + cells_) % cells_;
    return values_[static_cast<std::size_t>(y * cells_ + x)];
}

}  // namespace zt::engine
