#pragma once
// The level's card announced before it can be read: its title and picture and
// a countdown (pillWaitSeconds, then 2, 1) whose ring fills once a second. It
// cannot be pressed while it counts; at 0 it hides itself and raises
// onTimerEnd, which opens the card. Stopped, it can be pressed and bounces now
// and then to draw the eye. It plays PILL_APPEAR whenever it appears. Its
// timing is on unscaled time and its routines die with it.

#include <string>

#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/Scheduler.hpp"
#include "game/cards/CardPictureSource.hpp"
#include "game/debug/ScreenElement.hpp"
#include "game/ui/UIButton.hpp"
#include "rules/core/PillData.hpp"

namespace zt::engine {
class Localization;
class Node;
}  // namespace zt::engine
namespace zt::engine::ui {
class Image;
class Label;
}  // namespace zt::engine::ui

namespace zt::game {

class CardPicture;
class PillPopup;
class SoundPlayer;
class UIObject;

class PillPreviewButton final : public UIButton, public ScreenPieces {
public:
    static constexpr float kBouncePeriod = 2.5f;  // seconds between hint bounces
    static constexpr float kBounceLength = 0.5f;

    // Set by the builder.
    engine::Handle<CardPicture> pillImage;
    engine::Handle<engine::ui::Label> pillTitle;
    engine::Handle<UIObject> uiObject;
    engine::Handle<engine::Node> timerObj;
    engine::Handle<engine::ui::Label> timerText;
    engine::Handle<engine::ui::Image> progressBar;
    engine::Handle<engine::Node> bounce;  // what the hint animation scales
    SoundPlayer* sounds = nullptr;

    // The countdown reached 0 (the view's PillPreviewTimerEnd).
    engine::Event<> onTimerEnd;

    // Nothing for an empty card. Otherwise not pressable, the count at
    // `waitSeconds`, the title and picture shown.
    void Init(const PillData& pill, const engine::Localization* localization,
              const CardPictureSource& pictures, int waitSeconds);
    void StartPillTimer();
    void StopPillTimer();
    void SetPillTitle(const std::string& text);

    // The card opens in `popup` at 0 and on a press (once per Init).
    void OpenInto(PillPopup& popup, engine::Localization& localization,
                  const GeneralSettings& settings);

    const PillData& GetPillData() const { return pill_; }
    int SecondsLeft() const { return seconds_; }
    bool IsCounting() const { return IsRunning(countdown_); }
    bool IsBouncing() const { return hinting_; }
    float Fill() const;
    // The count runs to the card by itself; the hint bounce is an idle loop.
    const char* Activity() const override {
        return IsCounting() ? "card preview counting down" : nullptr;
    }

protected:
    void UiAwake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine Countdown();
    void ShowCount();
    void OpenCard();

    PillData pill_;
    int seconds_ = 0;
    engine::RoutineHandle countdown_;
    bool hinting_ = false;
    double hintClock_ = 0;
    bool opened_ = false;
    engine::Handle<PillPopup> popup_;
    engine::Localization* localization_ = nullptr;
    const GeneralSettings* settings_ = nullptr;
    engine::Connection click_;
    engine::Connection end_;
};

// The preview at the bottom corner of the canvas (the end side of the line),
// hidden until shown through its uiObject.
PillPreviewButton& BuildPillPreview(engine::Node& parent, SoundPlayer* sounds);

}  // namespace zt::game
