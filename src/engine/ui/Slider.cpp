/*
 * Keeps a number inside a range and mirrors it in the anchors of two optional rects. Value changes
 * from code, drags and arrow keys all end in Set, which limits the number, stores it, redraws and
 * then raises the event. Pointer input goes through DragTo, which turns a canvas point into a
 * fraction of the track; a press on the handle just records grabOffset_ for the drags that follow.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiMath.hpp"

namespace zt::engine::ui {

void Slider::SetRange(float min, float max) {
    // The bounds may come in either order, and a non-finite one leaves the old range in place. The
    // current value is then limited again, which can notify listeners: 8 becomes 5 when the range
    // shrinks to 0..5.
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

void Slider::SetDirection(SliderDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

float Slider::KeyStep() const {
    return wholeNumbers_ ? 1.0f : (max_ - min_) * 0.1f;
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    float v = std::clamp(value, min_, max_);
    if (wholeNumbers_) v = std::round(v);
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    // Stored and drawn before the event is raised, so a listener that reads the slider back sees
    // the new state.
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = Handle<RectTransform>(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = Handle<RectTransform>(handle);
    UpdateVisuals();
}

bool Slider::Horizontal() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
}

bool Slider::Reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::BottomToTop;
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    // Positions count from the left or top, so reversed directions measure from the far end. At n
    // = 0.25 LeftToRight fills 0 to 0.25, while BottomToTop puts the handle at 0.75 and fills 0.75
    // to 1.
    const float at = Reversed() ? 1 - n : n;
    const int axis = Horizontal() ? 0 : 1;
    auto setAxis = [axis](Vec2 v, float value) {
        if (axis == 0)
            v.x = value;
        else
            v.y = value;
        return v;
    };
    if (RectTransform* fill = fill_.Get()) {
        Vec2 min = fill->AnchorMin(), max = fill->AnchorMax();
        min = setAxis(min, Reversed() ? at : 0);
        max = setAxis(max, Reversed() ? 1 : at);
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handle_.Get()) {
        handle->SetAnchors(setAxis(handle->AnchorMin(), at), setAxis(handle->AnchorMax(), at));
    }
}

RectTransform* Slider::Track() {
    if (RectTransform* handle = handle_.Get()) {
        if (RectTransform* parent = handle->ParentRect()) return parent;
    }
    if (RectTransform* fill = fill_.Get()) {
        if (RectTransform* parent = fill->ParentRect()) return parent;
    }
    return &GetRectTransform();
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    // Cleared on each accepted press, or the offset of an earlier grab would shift this one.
    grabOffset_ = {};
    // Grabbing the handle keeps the grab point under the finger; elsewhere the
    // handle jumps to the finger.
    if (RectTransform* handle = handle_.Get();
        handle != nullptr && handle->ContainsCanvasPoint(data.position)) {
        RectTransform* track = Track();
        Vec2 local, centre;
        if (track->CanvasToLocal(data.position, local) &&
            track->CanvasToLocal(handle->CanvasBounds().Center(), centre)) {
            // With the handle's centre at 40 and the press at 43 the offset is 3, so a drag to 53
            // puts the centre at 50.
            grabOffset_ = local - centre;
        }
        return;
    }
    DragTo(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
    if (!IsInteractable()) return;
    DragTo(data.position);
}

void Slider::DragTo(Vec2 canvasPoint) {
    RectTransform* track = Track();
    Vec2 local;
    if (!track->CanvasToLocal(canvasPoint, local)) return;
    local = local - grabOffset_;
    const Rect r = track->GetRect();
    float t = Horizontal() ? (r.w > 0 ? (local.x - r.x) / r.w : 0)
                           : (r.h > 0 ? (local.y - r.y) / r.h : 0);
    if (Reversed()) t = 1 - t;
    // A finger beyond the track gives t below 0 or above 1; the clamp there holds the slider at
    // its end.
    SetNormalizedValue(t);
}

bool Slider::OnMove(MoveDirection direction) {
    if (!IsInteractable()) return false;
    const bool alongX = direction == MoveDirection::Left || direction == MoveDirection::Right;
    if (alongX != Horizontal()) return false;
    // On screen: right and down move the value's point right and down.
    float sign =
        (direction == MoveDirection::Right || direction == MoveDirection::Down) ? 1.0f : -1.0f;
    // Up on a BottomToTop slider starts as -1 and is flipped to +1, so the value rises.
    if (Reversed()) sign = -sign;
    SetValue(value_ + sign * KeyStep());
    return true;
}

}  // namespace zt::engine::ui
