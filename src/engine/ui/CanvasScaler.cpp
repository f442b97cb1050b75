/*
 * Derives one uniform scale and one centring offset from two sizes, and answers all conversions
 * from that pair. Both setters turn a bad size into zero and end in Update, so scale and offset
 * are current whenever another method reads them. A scale of zero is the shared mark for no room,
 * and methods that would divide by it or test against it check it first.
 */
#include "engine/ui/CanvasScaler.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zt::engine::ui {

namespace {
bool Positive(float v) {
    return std::isfinite(v) && v > 0;
}
}  // namespace

CanvasScaler::CanvasScaler(Vec2 referenceSize) : screen_(referenceSize) {
    SetReferenceSize(referenceSize);
}

void CanvasScaler::SetReferenceSize(Vec2 size) {
    reference_ = (Positive(size.x) && Positive(size.y)) ? size : Vec2{};
    Update();
}

void CanvasScaler::SetScreenSize(float width, float height) {
    screen_ = {Positive(width) ? width : 0, Positive(height) ? height : 0};
    Update();
}

void CanvasScaler::Update() {
    if (reference_.x <= 0 || reference_.y <= 0 || screen_.x <= 0 || screen_.y <= 0) {
        scale_ = 0;
        offset_ = {};
        return;
    }
    // The smaller ratio fits both axes: 1080 x 1920 in a 1920 x 1080 window gives min(1.78,
    // 0.5625) = 0.5625, a canvas 607.5 wide and an x offset of 656.25.
    scale_ = std::min(screen_.x / reference_.x, screen_.y / reference_.y);
    offset_ = {(screen_.x - reference_.x * scale_) * 0.5f,
               (screen_.y - reference_.y * scale_) * 0.5f};
}

Rect CanvasScaler::ScreenRect() const {
    return {offset_.x, offset_.y, reference_.x * scale_, reference_.y * scale_};
}

Vec2 CanvasScaler::ScreenToCanvas(Vec2 screen) const {
    if (scale_ <= 0) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan};
    }
    return (screen - offset_) / scale_;
}

Vec2 CanvasScaler::CanvasToScreen(Vec2 canvas) const {
    return canvas * scale_ + offset_;
}

bool CanvasScaler::ContainsScreenPoint(Vec2 screen) const {
    if (scale_ <= 0) return false;
    const Rect r = ScreenRect();
    // Left and top edges belong to the canvas, right and bottom ones do not.
    return screen.x >= r.x && screen.y >= r.y && screen.x < r.x + r.w && screen.y < r.y + r.h;
}

Affine2D CanvasScaler::CanvasToScreenMatrix() const {
    return {scale_, 0, 0, scale_, offset_.x, offset_.y};
}

std::size_t CanvasScaler::LetterboxBars(Rect out[2]) const {
    if (screen_.x <= 0 || screen_.y <= 0) return 0;
    // The screen has a size but the canvas does not, so a single bar covers everything.
    if (scale_ <= 0) {
        out[0] = {0, 0, screen_.x, screen_.y};
        return 1;
    }
    const Rect c = ScreenRect();
    // Half a pixel of slack: a window one pixel off the canvas shape gets no bars.
    if (offset_.x > 0.5f) {
        out[0] = {0, 0, c.x, screen_.y};
        out[1] = {c.x + c.w, 0, screen_.x - (c.x + c.w), screen_.y};
        return 2;
    }
    if (offset_.y > 0.5f) {
        out[0] = {0, 0, screen_.x, c.y};
        out[1] = {0, c.y + c.h, screen_.x, screen_.y - (c.y + c.h)};
        return 2;
    }
    return 0;
}

}  // namespace zt::engine::ui
