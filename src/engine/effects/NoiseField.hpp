#pragma once
#include <cstdint>
#include <vector>

namespace zt::engine {

// Smooth value noise on a square grid of cells, stretched to 0..1 and fixed per
// seed: blobs, not salt and pepper, so a threshold sweep burns in patches.
class NoiseField {
public:
    NoiseField(std::int32_t cells, std::uint32_t seed);
    // Wraps around, so a drifting offset never runs off the field.
    float At(std::int32_t x, std::int32_t y) const;
    std::int32_t Cells() const { return cells_; }

private:
    std::int32_t cells_;
    std::vector<float> values_;
};

}  // namespace zt::engine
