#pragma once
// An element that shows and hides (popups, bars, hotspots, list entries). With
// a ShowHideAnimation on its node, Show and Hide play its clips and the
// completion callback runs once the clip has ended; a hidden element is then
// switched off. Without one, the canvas group snaps to shown or hidden at once
// and the callback runs right after, so a caller waiting on it never hangs.
// A callback given replaces one still pending; a call without one keeps it.
//
// Subclasses that override Show(Callback) or Hide(Callback) add
// `using UIObject::Show; using UIObject::Hide;` to keep the plain forms.

#include <functional>

#include "engine/Component.hpp"
#include "engine/Handle.hpp"

namespace zt::engine::ui {
class CanvasGroup;
class RectTransform;
class ShowHideAnimation;
class UiCanvas;
}  // namespace zt::engine::ui

namespace zt::game {

class UIObject : public engine::Component {
public:
    using Callback = std::function<void()>;

    // When the element is enabled while it counts as visible, it hides at once.
    bool hideOnEnabled = false;

    // Nearest canvas above (or on) the element; looked up once, then cached.
    engine::ui::UiCanvas* GetCanvas();
    engine::ui::RectTransform& GetRectTransform();
    // Added (with a warning) when the element has none.
    engine::ui::CanvasGroup& GetCanvasGroup();
    // The node's enabled show/hide animation, or null (Show and Hide snap).
    engine::ui::ShowHideAnimation* GetShowHide() const;

    bool IsVisible() const { return isVisible_; }

    void Show() { Show(Callback{}); }
    virtual void Show(Callback onCompleteAction);
    void Hide() { Hide(Callback{}); }
    virtual void Hide(Callback onCompleteAction);
    // A show or hide clip is under way.
    bool IsAnimating() const;

protected:
    void OnEnable() override;

private:
    void SnapVisible(bool visible);
    void Ended();

    engine::Handle<engine::ui::UiCanvas> canvas_;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup_;
    bool canvasLooked_ = false;
    bool isVisible_ = false;
    bool showing_ = false;  // activating the element from Show itself
    Callback onAnimationComplete_;
};

}  // namespace zt::game
