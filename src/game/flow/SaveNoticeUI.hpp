#pragma once
// Save problems the player must see, on the controller's top-most canvas:
//  - a save that could not be written: a toast along the bottom that fades in,
//    stays a few seconds and fades out, never in the way of a tap;
//  - a save restored from its backup, or a fresh start with the damaged file
//    kept aside: a notice with an OK button, once, as the first screen shows.
// Texts are in the language current when the problem is told.

#include <optional>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/Routine.hpp"
#include "engine/Scheduler.hpp"
#include "game/progress/ScreenContext.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Button;
class CanvasGroup;
class Label;
class ShowHideAnimation;
}  // namespace zt::engine::ui

namespace zt::game {

struct SaveNotice;
class UIPopup;

class SaveNoticeUI final : public engine::Component {
public:
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr float kHoldSeconds = 4.0f;
    static constexpr float kFadeOutSeconds = 0.5f;

    // Set by the builder.
    engine::Handle<engine::ui::CanvasGroup> toastGroup;
    engine::Handle<engine::ui::Label> toastTitle, toastBody;
    engine::Handle<engine::ui::ShowHideAnimation> toastFade;
    engine::Handle<engine::ui::CanvasGroup> noticeGroup;
    engine::Handle<engine::ui::Label> noticeTitle, noticeBody, noticeButtonText;
    engine::Handle<engine::ui::Button> noticeButton;
    engine::Handle<UIPopup> noticePopup;

    // The run's words, shaper, taps and save problems; handed over by the controller.
    void SetContext(const ScreenContext& screens);

    void ShowToast(const SaveNotice& notice);
    void ShowNotice(const SaveNotice& notice);
    void CloseNotice();
    bool IsToastShown() const;
    bool IsNoticeShown() const;

protected:
    void Update() override;

private:
    engine::Routine ToastRoutine();
    void Told(const SaveNotice& notice);

    ScreenContext context_;
    engine::Connection told_;
    engine::RoutineHandle toast_;
    bool pendingTaken_ = false;
};

// The canvas (above the loading screen) with the toast and the notice, both hidden.
SaveNoticeUI& BuildSaveNoticeUI(engine::Node& parent);

}  // namespace zt::game
