#pragma once
// The line the orb follows over a chain of cells: each cell's centre and, between
// two neighbours, the middle of the side they share, where the drawn openings
// meet. Positions are sampled by share of the length, so the orb keeps one speed.

#include <span>
#include <vector>

#include "base/Int2.hpp"
#include "engine/math/Vec3.hpp"
#include "game/level/BoardGeometry.hpp"

namespace zt::game {

class OrbRoute {
public:
    OrbRoute() = default;
    OrbRoute(const BoardGeometry& board, std::span<const Int2> cells, float height);

    const std::vector<engine::Vec3>& Points() const { return points_; }
    float Length() const { return total_; }
    bool Empty() const { return points_.empty(); }
    // t in 0..1 of the length; an empty route gives the origin.
    engine::Vec3 At(float t) const;

private:
    std::vector<engine::Vec3> points_;
    std::vector<float> along_;  // length from the first point to each one
    float total_ = 0;
};

}  // namespace zt::game
