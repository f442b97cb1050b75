#pragma once
#include <cstddef>
#include <vector>

#include "base/Int2.hpp"
#include "rules/core/Enums.hpp"

namespace zt::game {

struct TileData {
    ETile tile = ETile::None;
    EOrientation orientation = EOrientation::North;
    friend bool operator==(const TileData&, const TileData&) = default;
};

// The level grid, indexed [x, y], stored x-major: (x, y) follows (x, y - 1) and
// column x + 1 follows column x. It is a value: copying it is the deep copy the
// attempt rules play on.
class TileGrid {
public:
    TileGrid() = default;
    TileGrid(std::int32_t width, std::int32_t height)
        : width_(width < 0 ? 0 : width),
          height_(height < 0 ? 0 : height),
          cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    Int2 Size() const { return {width_, height_}; }
    bool Empty() const { return cells_.empty(); }
    bool Contains(Int2 p) const { return p.x >= 0 && p.y >= 0 && p.x < width_ && p.y < height_; }

    // Callers check Contains first; out-of-range access is a programming error.
    TileData& At(Int2 p) { return cells_[Index(p)]; }
    const TileData& At(Int2 p) const { return cells_[Index(p)]; }
    TileData& operator()(std::int32_t x, std::int32_t y) { return At({x, y}); }
    const TileData& operator()(std::int32_t x, std::int32_t y) const { return At({x, y}); }

    const std::vector<TileData>& Cells() const { return cells_; }

    friend bool operator==(const TileGrid&, const TileGrid&) = default;

private:
    std::size_t Index(Int2 p) const {
        return static_cast<std::size_t>(p.x) * static_cast<std::size_t>(height_) +
               static_cast<std::size_t>(p.y);
    }

    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::vector<TileData> cells_;
};

}  // namespace zt::game
