/*
 * Moves an element between shown and hidden along two paths, a clip or a snap, which both finish
 * in Ended(). isVisible_ is set as soon as Show() or Hide() is called, so it tells the goal and
 * not what is on screen yet, and Ended() reads it to decide whether to switch the node off. Show
 * and Hide share a single pending callback.
 */
#include "game/ui/UIObject.hpp"

#include <utility>

#include "base/Log.hpp"
#include "engine/Node.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ShowHideAnimation.hpp"
#include "engine/ui/UiCanvas.hpp"

namespace zt::game {

engine::ui::UiCanvas* UIObject::GetCanvas() {
    // An empty handle is looked up again on each call, so an element asked before it sits under a
    // canvas can still find one later.
    if (!canvasLooked_ || !canvas_) {
        canvasLooked_ = true;
        canvas_ = engine::MakeHandle(GetNode().GetComponentInParent<engine::ui::UiCanvas>());
    }
    return canvas_.Get();
}

engine::ui::RectTransform& UIObject::GetRectTransform() {
    return engine::ui::RectTransform::Of(GetNode());
}

engine::ui::CanvasGroup& UIObject::GetCanvasGroup() {
    if (engine::ui::CanvasGroup* cached = canvasGroup_.Get()) return *cached;
    auto* group = GetNode().GetComponent<engine::ui::CanvasGroup>();
    if (group == nullptr) {
        Log::Warning("Canvas Group missing on UI Object " + GetNode().Name() +
                     ". Addding one to it.");
        group = &GetNode().AddComponent<engine::ui::CanvasGroup>();
    }
    canvasGroup_ = engine::MakeHandle(group);
    return *group;
}

engine::ui::ShowHideAnimation* UIObject::GetShowHide() const {
    auto* animation = GetNode().GetComponent<engine::ui::ShowHideAnimation>();
    // A disabled animation counts as none, so the element snaps and its callback still runs.
    return animation != nullptr && animation->Enabled() ? animation : nullptr;
}

void UIObject::Show(Callback onCompleteAction) {
    isVisible_ = true;
    if (onCompleteAction) onAnimationComplete_ = std::move(onCompleteAction);
    // Switching the node on can run OnEnable(), which with hideOnEnabled set would hide the
    // element in the middle of its own Show().
    showing_ = true;
    GetNode().SetActive(true);
    showing_ = false;
    if (engine::ui::ShowHideAnimation* animation = GetShowHide()) {
        animation->Show([this] { Ended(); });
        return;
    }
    SnapVisible(true);
    Ended();
}

void UIObject::Hide(Callback onCompleteAction) {
    // Cleared before the node is switched on for the clip, so OnEnable() does not start a second
    // hide.
    isVisible_ = false;
    if (onCompleteAction) onAnimationComplete_ = std::move(onCompleteAction);
    if (engine::ui::ShowHideAnimation* animation = GetShowHide()) {
        // The clip needs the element on to play.
        GetNode().SetActive(true);
        animation->Hide([this] { Ended(); });
        return;
    }
    SnapVisible(false);
    Ended();
}

void UIObject::Ended() {
    // A hidden element is off, as an unanimated one is: reopening it enables it again.
    if (!isVisible_) GetNode().SetActive(false);
    // Moved out and cleared before the call because the callback may itself call Show() or Hide()
    // with a new callback; clearing afterwards would erase that one.
    Callback callback = std::move(onAnimationComplete_);
    onAnimationComplete_ = nullptr;
    if (callback) callback();
}

void UIObject::SnapVisible(bool visible) {
    engine::ui::CanvasGroup& group = GetCanvasGroup();
    group.SetAlpha(visible ? 1.0f : 0.0f);
    group.SetInteractable(visible);
    group.SetBlocksRaycasts(visible);
}

bool UIObject::IsAnimating() const {
    const engine::ui::ShowHideAnimation* animation = GetShowHide();
    return animation != nullptr && animation->IsAnimating();
}

void UIObject::OnEnable() {
    // Applies to an element switched on from outside, for example with its parent, after it was
    // shown and not hidden since.
    if (hideOnEnabled && isVisible_ && !showing_) Hide();
}

}  // namespace zt::game
