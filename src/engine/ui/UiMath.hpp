#pragma once
// Small helpers the UI toolkit shares: conversions between the math and the
// drawing value types, affine inverses and bounding boxes, and the stamp that
// tells a frame loop something visible in the interface changed.
//
// Canvas space: reference units (1080 x 1920 by default), origin at the top-left
// corner, y grows downwards, like the screen and the drawing layer.

#include <cstdint>

#include "engine/math/Rect.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/render/Geometry.hpp"

namespace zt::engine {
class Component;
class EngineLoop;
}  // namespace zt::engine

namespace zt::engine::ui {

inline PointF ToPoint(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 ToVec2(PointF p) {
    return {p.x, p.y};
}
inline RectF ToRectF(const Rect& r) {
    return {r.x, r.y, r.w, r.h};
}
inline Vec2 Apply(const Affine2D& m, Vec2 p) {
    return ToVec2(m.Apply(ToPoint(p)));
}

// False (and `out` untouched) for a transform that squashes space flat.
bool Invert(const Affine2D& m, Affine2D& out);
// Axis-aligned box around the transformed rectangle.
Rect TransformedBounds(const Affine2D& m, const Rect& r);
bool Overlaps(const Rect& a, const Rect& b);
bool IsFinite(Vec2 v);

// Bumped by every setter that changes what an engine's interface shows; a frame
// loop that redraws only on change compares it with the value it last drew.
std::uint64_t UiChangeStamp(const EngineLoop& engine);
// On the engine the component is attached to; nothing before it is attached.
void MarkUiChanged(const Component& component);
// Bumped when a canvas group's interactability may have changed, so selectables
// look at their groups again.
std::uint64_t GroupsStamp(const EngineLoop& engine);
void MarkGroupsChanged(const Component& component);

}  // namespace zt::engine::ui
