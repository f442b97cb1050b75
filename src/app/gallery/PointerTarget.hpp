#pragma once
// A gallery element that takes a finger: the page asks the topmost target under
// a finger first and scrolls itself when none wants it. Points are canvas units.

#include "engine/math/Vec2.hpp"

namespace zt::engine::ui {
class RectTransform;
}

namespace zt::app::gallery {

class PointerTarget {
public:
    virtual ~PointerTarget() = default;
    virtual engine::ui::RectTransform* TargetRect() = 0;
    // False lets the page have the finger.
    virtual bool PointerDown(engine::Vec2 canvas) = 0;
    virtual void PointerDrag(engine::Vec2 /*canvas*/, engine::Vec2 /*delta*/) {}
    virtual void PointerUp(engine::Vec2 /*canvas*/, bool /*tap*/) {}
    // Moves by itself (inertia, a running effect): the window keeps drawing.
    virtual bool Animating() const { return false; }
};

}  // namespace zt::app::gallery
