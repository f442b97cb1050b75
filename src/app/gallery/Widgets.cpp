#include "app/gallery/Widgets.hpp"

#include <algorithm>
#include <cmath>

#include "engine/EngineLoop.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zt::app::gallery {

using engine::Color;
using engine::Vec2;

namespace {
Color Shade(Color c, float k) {
    auto ch = [k](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<float>(v) * k, 0.0f, 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}
}  // namespace

// --- button -------------------------------------------------------------------

void DemoButton::Setup(engine::ui::Image& face, engine::ui::Label& caption, Color base) {
    face_ = &face;
    caption_ = &caption;
    base_ = base;
    SetLook(look_);
}

void DemoButton::SetLook(ButtonLook look) {
    look_ = look;
    if (face_ == nullptr) return;
    auto& rt = GetRectTransform();
    switch (look) {
        case ButtonLook::Normal:
            face_->SetColor(base_);
            face_->SetOutline(0, base_);
            rt.SetScale({1, 1});
            break;
        case ButtonLook::Highlighted:
            face_->SetColor(Shade(base_, 1.15f));
            face_->SetOutline(4, Color{236, 239, 244, 220});
            rt.SetScale({1, 1});
            break;
        case ButtonLook::Pressed:
            face_->SetColor(Shade(base_, 0.72f));
            face_->SetOutline(0, base_);
            rt.SetScale({0.95f, 0.95f});
            break;
        case ButtonLook::Disabled:
            face_->SetColor(Color{88, 96, 112, 255});
            face_->SetOutline(0, base_);
            rt.SetScale({1, 1});
            break;
    }
    caption_->SetColor(look == ButtonLook::Disabled ? Color{150, 158, 172, 255}
                                                    : Color{24, 28, 36, 255});
}

void DemoButton::SetInteractable(bool on) {
    rest_ = on ? ButtonLook::Normal : ButtonLook::Disabled;
    SetLook(rest_);
}

bool DemoButton::PointerDown(Vec2) {
    if (rest_ == ButtonLook::Disabled) return true;  // takes the finger, does nothing
    SetLook(ButtonLook::Pressed);
    return true;
}

void DemoButton::PointerDrag(Vec2 canvas, Vec2) {
    if (rest_ == ButtonLook::Disabled) return;
    // Sliding off the button lets it go, like a real one.
    SetLook(GetRectTransform().ContainsCanvasPoint(canvas) ? ButtonLook::Pressed : rest_);
}

void DemoButton::PointerUp(Vec2 canvas, bool tap) {
    if (rest_ == ButtonLook::Disabled) return;
    SetLook(rest_);
    if (tap || GetRectTransform().ContainsCanvasPoint(canvas)) {
        Engine().Tweens().PunchScale(GetNode(), {0.08f, 0.08f, 0}, 0.3f, 6, 0.5f);
        if (onClick) onClick();
    }
}

// --- toggle -------------------------------------------------------------------

void DemoToggle::Setup(engine::ui::Image& track, engine::ui::Image& knob, bool on) {
    track_ = &track;
    knob_ = &knob;
    SetOn(on, false);
}

void DemoToggle::SetOn(bool on, bool animate) {
    on_ = on;
    auto& knobRt = knob_->GetRectTransform();
    const float w = GetRectTransform().Size().x, k = knobRt.Size().x;
    const float x = on ? w - k - 8 : 8;
    track_->SetColor(on ? Color{94, 196, 182, 255} : Color{70, 78, 96, 255});
    if (!animate) {
        knobRt.SetAnchoredPosition({x, 8});
        return;
    }
    Engine()
        .Tweens()
        .To<Vec2>([&knobRt] { return knobRt.AnchoredPosition(); },
                  [&knobRt](const Vec2& v) { knobRt.SetAnchoredPosition(v); }, Vec2{x, 8}, 0.22f)
        .SetEase(engine::Ease::OutBack)
        .SetLink(knob_->GetNode());
}

void DemoToggle::PointerUp(Vec2 canvas, bool tap) {
    if (!tap && !GetRectTransform().ContainsCanvasPoint(canvas)) return;
    SetOn(!on_, true);
    if (onValueChanged) onValueChanged(on_);
}

// --- slider -------------------------------------------------------------------

void DemoSlider::Setup(engine::ui::Image& fill, engine::ui::RectTransform& handle, float value) {
    fill_ = &fill;
    handle_ = &handle;
    SetValue(value);
}

void DemoSlider::SetValue(float value) {
    if (std::isnan(value)) return;
    value_ = std::clamp(value, 0.0f, 1.0f);
    fill_->SetFillAmount(value_);
    const Vec2 size = GetRectTransform().Size();
    handle_->SetAnchoredPosition({size.x * value_, size.y * 0.5f});
    if (onValueChanged) onValueChanged(value_);
}

void DemoSlider::FromCanvas(Vec2 canvas) {
    Vec2 local;
    auto& rt = GetRectTransform();
    if (!rt.CanvasToLocal(canvas, local)) return;
    const engine::Rect r = rt.GetRect();
    if (r.w > 0) SetValue((local.x - r.x) / r.w);
}

bool DemoSlider::PointerDown(Vec2 canvas) {
    FromCanvas(canvas);
    return true;
}

void DemoSlider::PointerDrag(Vec2 canvas, Vec2) {
    FromCanvas(canvas);
}

// --- list ---------------------------------------------------------------------

void DragList::Setup(engine::ui::RectTransform& content, float contentHeight) {
    content_ = &content;
    contentHeight_ = contentHeight;
    SetOffset(0);
}

float DragList::MaxOffset() {
    return std::max(0.0f, contentHeight_ - GetRectTransform().Size().y);
}

void DragList::SetOffset(float offset) {
    offset_ = offset;
    if (content_ != nullptr) content_->SetAnchoredPosition({0, -offset_});
}

bool DragList::PointerDown(Vec2) {
    dragging_ = true;
    velocity_ = 0;
    return true;
}

void DragList::PointerDrag(Vec2, Vec2 delta) {
    const bool beyond = offset_ < 0 || offset_ > MaxOffset();
    SetOffset(offset_ - (beyond ? delta.y / 3 : delta.y));
    const float dt = std::max(1e-3f, Engine().GetTime().UnscaledDeltaTime());
    velocity_ = velocity_ * 0.4f + (-delta.y / dt) * 0.6f;
}

void DragList::PointerUp(Vec2, bool tap) {
    dragging_ = false;
    if (tap) velocity_ = 0;
}

bool DragList::Animating() const {
    return dragging_ || std::fabs(velocity_) > 0.5f || offset_ < 0 ||
           (content_ != nullptr && offset_ > contentHeight_);
}

void DragList::Update() {
    const float dt = Engine().GetTime().UnscaledDeltaTime();
    if (dragging_ || dt <= 0) return;
    const float max = MaxOffset();
    if (offset_ < 0 || offset_ > max) {
        const float target = offset_ < 0 ? 0 : max;
        float next = target + (offset_ - target) * std::exp(-12 * dt);
        if (std::fabs(next - target) < 0.5f) next = target;
        velocity_ = 0;
        SetOffset(next);
    } else if (std::fabs(velocity_) > 0.5f) {
        velocity_ *= std::exp(-3 * dt);
        if (std::fabs(velocity_) < 8) velocity_ = 0;
        SetOffset(offset_ + velocity_ * dt);
    }
}

}  // namespace zt::app::gallery
