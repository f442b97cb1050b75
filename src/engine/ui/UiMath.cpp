/*
 * Supplies the geometry behind placing and culling elements, and the counters by which changes are
 * noticed. The counters live in the engine's registry and only go up, so a reader keeps the last
 * value it saw and compares.
 */
#include "engine/ui/UiMath.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Component.hpp"
#include "engine/EngineLoop.hpp"

namespace zt::engine::ui {

// Inverts the 2 x 2 part, then runs the translation back through it: scale 2 with tx 10 becomes
// scale 0.5 with tx -5. Building the result in r lets out be the same object as m.
bool Invert(const Affine2D& m, Affine2D& out) {
    const float det = m.Determinant();
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    Affine2D r;
    r.a = m.d * inv;
    r.b = -m.b * inv;
    r.c = -m.c * inv;
    r.d = m.a * inv;
    r.tx = -(r.a * m.tx + r.c * m.ty);
    r.ty = -(r.b * m.tx + r.d * m.ty);
    out = r;
    return true;
}

Rect TransformedBounds(const Affine2D& m, const Rect& r) {
    const PointF corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}),
                               m.Apply({r.x + r.w, r.y + r.h}), m.Apply({r.x, r.y + r.h})};
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    // All four corners count, since under rotation any of them can be the outermost.
    for (const PointF& c : corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Touching edges count as overlap, so an element of zero size inside a mask is still visited,
// along with its children.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

bool IsFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

std::uint64_t UiChangeStamp(const EngineLoop& engine) {
    return engine.Ui().changeStamp;
}

void MarkUiChanged(const Component& component) {
    if (EngineLoop* engine = component.AttachedEngine()) ++engine->Ui().changeStamp;
}

std::uint64_t GroupsStamp(const EngineLoop& engine) {
    return engine.Ui().groupsStamp;
}

void MarkGroupsChanged(const Component& component) {
    if (EngineLoop* engine = component.AttachedEngine()) {
        ++engine->Ui().groupsStamp;
        // Controls under the group take the change in their next update.
        engine->WakeWithin(0);
    }
}

}  // namespace zt::engine::ui
