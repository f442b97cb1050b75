/*
 * Converts between integer cells and positions on the layout's plane. World conversions pass
 * through local space and the node's transform.
 */
#include "engine/GridLayout.hpp"

#include <cmath>

#include "engine/Node.hpp"

namespace zt::engine {

Vec3 GridLayout::CellToLocal(zt::Int2 cell) const {
    const Vec2 pitch = cellSize + cellGap;
    return origin + FromPlane(plane, {static_cast<float>(cell.x) * pitch.x,
                                      static_cast<float>(cell.y) * pitch.y});
}

Vec3 GridLayout::CellCenterToLocal(zt::Int2 cell) const {
    // Half the cell size, not half the pitch: the gap lies outside the centred area.
    return CellToLocal(cell) + FromPlane(plane, cellSize * 0.5f);
}

Vec3 GridLayout::CellToWorld(zt::Int2 cell) const {
    return GetNode().TransformPoint(CellToLocal(cell));
}

Vec3 GridLayout::CellCenterToWorld(zt::Int2 cell) const {
    return GetNode().TransformPoint(CellCenterToLocal(cell));
}

zt::Int2 GridLayout::LocalToCell(Vec3 local) const {
    const Vec2 p = ToPlane(plane, local - origin);
    const Vec2 pitch = cellSize + cellGap;
    // Floor keeps negatives in the right cell: at pitch 2, -0.5 gives -1, where truncation would
    // give 0. A zero pitch yields cell 0 instead of dividing.
    const float cx = pitch.x != 0 ? std::floor(p.x / pitch.x) : 0.0f;
    const float cy = pitch.y != 0 ? std::floor(p.y / pitch.y) : 0.0f;
    return {static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy)};
}

zt::Int2 GridLayout::WorldToCell(Vec3 world) const {
    return LocalToCell(GetNode().InverseTransformPoint(world));
}

}  // namespace zt::engine
