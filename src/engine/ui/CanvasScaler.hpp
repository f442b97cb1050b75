#pragma once
// How a canvas of fixed reference size (1080 x 1920, a portrait phone) fits a
// window: scaled uniformly by the largest factor that keeps it whole, centred,
// with bars on the two sides it does not fill (letter-boxing). Screen space is
// window pixels, canvas space reference units; both have y downwards.

#include <cstddef>

#include "engine/math/Rect.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/render/Geometry.hpp"

namespace zt::engine::ui {

class CanvasScaler {
public:
    static constexpr Vec2 kReferenceSize{1080, 1920};

    explicit CanvasScaler(Vec2 referenceSize = kReferenceSize);

    // A size that is not positive and finite leaves no room: the scale factor is 0,
    // nothing is drawn and no screen point lies on the canvas.
    void SetReferenceSize(Vec2 size);
    void SetScreenSize(float width, float height);

    Vec2 ReferenceSize() const { return reference_; }
    Vec2 ScreenSize() const { return screen_; }
    // Screen pixels per canvas unit.
    float ScaleFactor() const { return scale_; }
    // Screen position of the canvas's top-left corner.
    Vec2 Offset() const { return offset_; }
    // Where the canvas lies on the screen.
    Rect ScreenRect() const;

    // Points outside the canvas convert too (they land outside its rectangle).
    // With no room, ScreenToCanvas gives NaN coordinates, which no rectangle contains.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    bool ContainsScreenPoint(Vec2 screen) const;
    Affine2D CanvasToScreenMatrix() const;

    // The bars around the canvas (screen space): none, or two on opposite sides.
    std::size_t LetterboxBars(Rect out[2]) const;

private:
    void Update();

    Vec2 reference_;
    Vec2 screen_;
    float scale_ = 0;
    Vec2 offset_;
};

}  // namespace zt::engine::ui
