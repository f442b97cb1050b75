/*
 * Derives one visible state from a control's pointer, selection and interactable flags, and tints
 * the target graphic to match. The event handlers change a flag and then call RefreshState, which
 * compares the derived state with the one shown and starts a fade that Update steps. Enabling also
 * puts the control in the engine's list, which FindSelectable searches for the best neighbour in a
 * direction.
 */
#include "engine/ui/Selectable.hpp"

#include <algorithm>

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiMath.hpp"

namespace zt::engine::ui {

Selectable::~Selectable() {
    Unregister();
}

void Selectable::Unregister() {
    // Erasing a pointer that is not in the list does nothing, so the destructor can repeat this
    // after OnDisable has done it.
    if (registry_ != nullptr) std::erase(registry_->selectables, this);
}

void Selectable::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    // A press does not survive being switched off: switched on again under a held pointer, the
    // control shows Highlighted, not Pressed.
    if (!on) pressed_ = false;
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableInHierarchy(GetNode());
}

bool Selectable::IsNavigable() const {
    return IsActiveAndEnabled() && IsInteractable() &&
           GetNode().GetComponentInParent<UiCanvas>() != nullptr;
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    // New colours do not change the state, so without the instant flag RefreshState would return
    // early and leave the old tint up.
    RefreshState(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    target_ = Handle<Graphic>(graphic);
    RefreshState(true);
}

SelectionState Selectable::State() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Sliding off while holding down drops the Pressed look but keeps the flag, so sliding back on
    // shows it again.
    if (pressed_ && hovered_) return SelectionState::Pressed;
    if (hovered_ || selected_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::ColorFor(SelectionState state) const {
    switch (state) {
        case SelectionState::Normal:
            return colors_.normal;
        case SelectionState::Highlighted:
            return colors_.highlighted;
        case SelectionState::Pressed:
            return colors_.pressed;
        case SelectionState::Disabled:
            return colors_.disabled;
    }
    return colors_.normal;
}

void Selectable::RefreshState(bool instant) {
    const SelectionState now = State();
    const bool changed = !stateKnown_ || now != shown_;
    if (!changed && !instant) return;
    const SelectionState before = shown_;
    shown_ = now;
    const bool first = !stateKnown_;
    stateKnown_ = true;
    Graphic* g = target_.Get();
    if (g != nullptr) {
        // Starts from the graphic's current tint, so a fade interrupted halfway turns to the new
        // colour without a jump.
        fadeFrom_ = g->Tint();
        fadeTo_ = ColorFor(now);
        fadeElapsed_ = 0;
        EngineLoop* engine = AttachedEngine();
        const bool still = engine != nullptr && engine->GetTime().ReduceMotion();
        fadeLength_ = (instant || first || still) ? 0 : colors_.fadeDuration;
        if (fadeLength_ <= 0) {
            g->SetTint(fadeTo_);
        } else if (engine != nullptr) {
            engine->WakeWithin(0);  // the fade's first step is the next update's
        }
    }
    // Not called when the first state is established, nor for an instant repaint in the same
    // state.
    if (changed && !first) OnStateChanged(before, now);
}

void Selectable::Update() {
    // A group above may have become (non-)interactable.
    if (groupsSeen_ != GroupsStamp(Engine())) {
        groupsSeen_ = GroupsStamp(Engine());
        RefreshState();
    }
    Graphic* g = target_.Get();
    if (g == nullptr || fadeLength_ <= 0 || fadeElapsed_ >= fadeLength_) return;
    fadeElapsed_ += Engine().GetTime().UnscaledDeltaTime();
    // The clamp stops the last step from overshooting: with a 0.1 s fade and 0.06 s frames the
    // fraction goes 0.6, then 1.2 cut to 1.
    g->SetTint(Lerp(fadeFrom_, fadeTo_, std::min(1.0f, fadeElapsed_ / fadeLength_)));
    if (fadeElapsed_ < fadeLength_) Engine().WakeWithin(0);
}

void Selectable::UiAwake() {
    if (!target_) {
        if (auto* g = GetNode().GetComponent<Graphic>()) target_ = Handle<Graphic>(g);
    }
    RefreshState(true);
}

void Selectable::OnEnable() {
    // Removes an earlier entry first, so the control is listed once, at the end.
    Unregister();
    registry_ = &Engine().Ui();
    registry_->selectables.push_back(this);
    RefreshState(true);
}

void Selectable::OnDisable() {
    Unregister();
    // The selected flag stays. The tint is then set at once, because a fade would need Update to
    // step it.
    pressed_ = hovered_ = false;
    RefreshState(true);
}

void Selectable::SetSelectedState(bool selected) {
    selected_ = selected;
    RefreshState();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    RefreshState();
}

std::vector<Selectable*> Selectable::AllOf(const EngineLoop& engine) {
    return engine.Ui().selectables;
}

bool Selectable::ScreenCenter(Vec2& out) {
    UiCanvas* canvas = OwnerCanvas();
    if (canvas == nullptr) return false;
    RectTransform& rt = GetRectTransform();
    const Rect bounds = rt.CanvasBounds();
    out = canvas->CanvasToScreen(bounds.Center());
    return true;
}

Selectable* Selectable::FindSelectable(MoveDirection direction,
                                       const std::function<bool(Selectable&)>& allowed) {
    Vec2 from;
    if (!ScreenCenter(from)) return nullptr;
    Vec2 dir;
    switch (direction) {
        case MoveDirection::Left:
            dir = {-1, 0};
            break;
        case MoveDirection::Up:
            dir = {0, -1};
            break;  // y grows downwards
        case MoveDirection::Right:
            dir = {1, 0};
            break;
        case MoveDirection::Down:
            dir = {0, 1};
            break;
    }
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : AllOf(Engine())) {
        if (s == this || !s->IsNavigable() || (allowed && !allowed(*s))) continue;
        Vec2 to;
        if (!s->ScreenCenter(to)) continue;
        const Vec2 v = to - from;
        const float along = Dot(dir, v);
        // Drops what lies behind or exactly sideways, and also a control with the same centre,
        // whose zero distance would be the divisor below.
        if (along <= 0) continue;
        // Favours what lies straight ahead and near: cos(angle) / distance.
        const float score = along / Dot(v, v);
        // Going right, an offset of (100, 0) scores 100 / 10000 = 0.01 and beats (60, 60) with 60
        // / 7200 = 0.0083, though that one is nearer. On a tie the control enabled earlier stays.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

}  // namespace zt::engine::ui
