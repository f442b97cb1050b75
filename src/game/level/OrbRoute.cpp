/*
 * Turns a chain of cells into a polyline and samples it by distance. The constructor adds points
 * in order and keeps along_ parallel to points_, each entry being the length walked so far; At
 * looks a distance up in along_ and mixes the two points around it.
 */
#include "game/level/OrbRoute.hpp"

#include <algorithm>
#include <cmath>

namespace zt::game {

namespace {

// The side of `from` that faces `to`, when they are neighbours.
bool SideTowards(Int2 from, Int2 to, EOrientation& side) {
    const Int2 d{to.x - from.x, to.y - from.y};
    if (d.x == 0 && d.y == 1)
        side = EOrientation::North;
    else if (d.x == 1 && d.y == 0)
        side = EOrientation::East;
    else if (d.x == 0 && d.y == -1)
        side = EOrientation::South;
    else if (d.x == -1 && d.y == 0)
        side = EOrientation::West;
    else
        return false;
    return true;
}

float Distance(engine::Vec3 a, engine::Vec3 b) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

OrbRoute::OrbRoute(const BoardGeometry& board, std::span<const Int2> cells, float height) {
    auto add = [&](engine::Vec3 p) {
        p.y = height;
        if (!points_.empty()) total_ += Distance(points_.back(), p);
        points_.push_back(p);
        along_.push_back(total_);
    };
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EOrientation side{};
        // Cells that are not neighbours (never in a solved path) are joined straight.
        if (i > 0 && SideTowards(cells[i - 1], cells[i], side))
            add(board.SideMiddle(cells[i - 1], side));
        add(board.CellCenter(cells[i]));
    }
}

engine::Vec3 OrbRoute::At(float t) const {
    if (points_.empty()) return {};
    // A single cell has no length to share out.
    if (total_ <= 0) return points_.front();
    const float s = std::clamp(t, 0.0f, 1.0f) * total_;
    // Finds the first point beyond s. With centres 1 apart, along_ is 0, 0.5, 1: At(0.75) gives i
    // = 2 and k = 0.25 / 0.5, halfway along the second piece. At t = 1 nothing lies beyond, so the
    // last point is returned. along_[0] is 0, so i is never 0.
    const auto it = std::upper_bound(along_.begin(), along_.end(), s);
    if (it == along_.end()) return points_.back();
    const auto i = static_cast<std::size_t>(it - along_.begin());  // along_[i] > s, i >= 1
    const float seg = along_[i] - along_[i - 1];
    const float k = seg > 0 ? (s - along_[i - 1]) / seg : 1.0f;
    const engine::Vec3 a = points_[i - 1], b = points_[i];
    return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.z + (b.z - a.z) * k};
}

}  // namespace zt::game
