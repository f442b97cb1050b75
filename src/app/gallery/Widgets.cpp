/*
 * Dresses two toolkit controls and keeps their look in step with their state. The button leaves
 * its tints to the colour block and sets outline and caption colour from the state-change hook;
 * the toggle moves its knob and recolours its track when onValueChanged fires. Setup has to come
 * first: it stores the graphics as plain pointers, which must outlive their use here, and until
 * then the drawing helpers return at once.
 */
#include "app/gallery/Widgets.hpp"

#include <algorithm>

#include "engine/EngineLoop.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zt::app::gallery {

using engine::Color;
using engine::Vec2;
using engine::ui::SelectionState;

namespace {
// A channel of 240 at 1.15 would be 276 and is held at 255, because converting a float beyond the
// byte range is undefined. Alpha passes through unscaled.
Color Shade(Color c, float k) {
    auto ch = [k](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<float>(v) * k, 0.0f, 255.0f));
    };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}
}  // namespace

// --- button -------------------------------------------------------------------

void GalleryButton::Setup(engine::ui::Image& face, engine::ui::Label& caption, Color base) {
    face_ = &face;
    caption_ = &caption;
    face.SetColor(Color{255, 255, 255, 255});
    face.SetRaycastTarget(true);
    engine::ui::ColorBlock colors;
    colors.normal = base;
    colors.highlighted = Shade(base, 1.15f);
    colors.pressed = Shade(base, 0.72f);
    colors.disabled = Color{88, 96, 112, 255};
    SetTargetGraphic(&face);
    SetColors(colors);
    SetPressAnimation(0.95f, 0.08f);
    // Applies outline and caption for the state the button is already in, without waiting for a
    // change.
    ShowLook(State());
}

void GalleryButton::Pose(SelectionState state) {
    // Poses go through the ordinary pointer handlers with blank event data. Pressed enters before
    // it presses, as a real pointer would; Normal sends nothing and so leaves an earlier pose as
    // it is.
    engine::ui::PointerEventData none;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            OnPointerEnter(none);
            break;
        case SelectionState::Pressed:
            OnPointerEnter(none);
            OnPointerDown(none);
            break;
        case SelectionState::Disabled:
            SetInteractable(false);
            break;
    }
}

void GalleryButton::OnStateChanged(SelectionState before, SelectionState now) {
    Button::OnStateChanged(before, now);
    ShowLook(now);
}

void GalleryButton::ShowLook(SelectionState state) {
    if (face_ == nullptr || caption_ == nullptr) return;
    if (state == SelectionState::Highlighted)
        face_->SetOutline(4, Color{236, 239, 244, 220});
    else
        face_->SetOutline(0, Color{});
    caption_->SetColor(state == SelectionState::Disabled ? Color{150, 158, 172, 255}
                                                         : Color{24, 28, 36, 255});
}

// --- toggle -------------------------------------------------------------------

void KnobToggle::Setup(engine::ui::Image& track, engine::ui::Image& knob, bool on) {
    track_ = &track;
    knob_ = &knob;
    track.SetRaycastTarget(true);
    SetTargetGraphic(&track);
    // Set quietly and before subscribing, so the starting value places the knob at once instead of
    // sliding it.
    SetIsOnWithoutNotify(on);
    ShowKnob(false);
    changed_ = onValueChanged.Subscribe([this](bool) { ShowKnob(true); });
}

void KnobToggle::ShowKnob(bool animate) {
    if (track_ == nullptr || knob_ == nullptr) return;
    auto& knobRt = knob_->GetRectTransform();
    const float w = GetRectTransform().Size().x, k = knobRt.Size().x;
    // With a track 100 wide and a knob of 40, on gives 100 - 40 - 8 = 52 and off gives 8.
    const float x = IsOn() ? w - k - 8 : 8;
    track_->SetColor(IsOn() ? Color{94, 196, 182, 255} : Color{70, 78, 96, 255});
    if (!animate) {
        knobRt.SetAnchoredPosition({x, 8});
        return;
    }
    // OutBack runs a little past the target and settles back. The lambdas refer to the knob's
    // RectTransform, so the tween is linked to the knob's node.
    Engine()
        .Tweens()
        .To<Vec2>([&knobRt] { return knobRt.AnchoredPosition(); },
                  [&knobRt](const Vec2& v) { knobRt.SetAnchoredPosition(v); }, Vec2{x, 8}, 0.22f)
        .SetEase(engine::Ease::OutBack)
        .SetLink(knob_->GetNode());
}

}  // namespace zt::app::gallery
