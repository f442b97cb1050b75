#pragma once
// The level's five popups, each a UIPopup on the one show/hide animation (real
// time: a stopped game clock never freezes them), filled from the screen's
// context and the current level by its Configure():
//  - CompletedPopup: preview, guardian, name, number ("01"), difficulty, the
//    stars won (each with its sound as the show reveals it), coins and cards
//    won, next / retry / album (the album disabled on a replay or a final level);
//  - GameOverPopup: number, difficulty, "out of" by kind, preview (veiled when
//    never completed), next and retry;
//  - OutOfPopup: title, body and confirm by kind and Use/Buy (coin only when
//    buying), the boost and coin displays; its close button gives up;
//  - BuyBoostPopup: title and body by kind, boost and coin displays, the price,
//    the "not enough coins" panel and the tutorial hand;
//  - PausePopup: resume (its close button), restart and exit.

#include <array>
#include <cstdint>

#include "engine/Handle.hpp"
#include "engine/Routine.hpp"
#include "engine/Scheduler.hpp"
#include "game/audio/synth/AudioClipEnum.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/ui/UIPopup.hpp"
#include "rules/core/Enums.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Button;
class Image;
class Label;
}  // namespace zt::engine::ui

namespace zt::game {

class BoostUI;
class CoinUI;
class DrawingImage;
class LevelData;
class LevelPreviewPicture;

// What every level popup shares: its context and the level it shows.
class LevelPopup : public UIPopup {
public:
    void SetContext(const ScreenContext& context);
    const ScreenContext& Context() const { return context_; }

protected:
    const LevelData* CurrentLevel() const;
    ELimit CurrentLimit() const;
    // Number (n + 1, two digits) and difficulty of the current level.
    void ShowNumberAndDifficulty(engine::ui::Label* number, engine::ui::Label* difficulty) const;
    void ShowPreview(LevelPreviewPicture* preview) const;

    ScreenContext context_;
};

class CompletedPopup final : public LevelPopup {
public:
    static constexpr float kStarDelaySeconds = 0.35f;  // between the stars of the show

    engine::Handle<LevelPreviewPicture> levelPreviewImage;
    engine::Handle<DrawingImage> levelGuardianImage;
    engine::Handle<engine::ui::Image> albumPillsImage;
    engine::Handle<engine::ui::Label> levelNameText, levelNumberText, levelDifficultyText;
    engine::Handle<engine::ui::Label> coinsQuantityText, pillsQuantityText;
    std::array<engine::Handle<engine::Node>, 3> starIcons;
    engine::Handle<engine::ui::Button> nextButton, retryButton, albumRedirectButton;
    std::array<AudioClipEnum, 3> starsGainedAudioList = {AudioClipEnum::COMPLETED_STAR_01,
                                                         AudioClipEnum::COMPLETED_STAR_02,
                                                         AudioClipEnum::COMPLETED_STAR_03};

    void Configure();
    // Before the level is recorded: the saved record still describes the state
    // before this attempt.
    void UpdateStars(std::int32_t stars);
    // Only for a star that is shown.
    void PlayStarSound(std::size_t index);
    bool AlbumDisabled() const { return albumDisabled_; }

    using UIObject::Hide;
    using UIObject::Show;
    void Show(Callback onCompleteAction) override;

private:
    engine::Routine RevealStars();
    engine::RoutineHandle reveal_;
    std::int32_t stars_ = 0;
    bool albumDisabled_ = false;
};

class GameOverPopup final : public LevelPopup {
public:
    engine::Handle<engine::ui::Label> levelNumberText, levelDifficultyText, outOfText;
    engine::Handle<LevelPreviewPicture> levelPreviewImage;
    engine::Handle<engine::Node> levelPreviewOverlay;
    engine::Handle<engine::ui::Button> nextButton, retryButton;

    void Configure();
};

class OutOfPopup final : public LevelPopup {
public:
    engine::Handle<engine::ui::Label> titleText, bodyText, confirmText;
    engine::Handle<engine::Node> coinIcon;
    engine::Handle<BoostUI> boostUI;
    engine::Handle<CoinUI> coinUI;

    void Configure();
    // Use when a boost of the level's kind is owned, else Buy.
    bool Buying() const { return buying_; }

private:
    bool buying_ = false;
};

class BuyBoostPopup final : public LevelPopup {
public:
    engine::Handle<engine::ui::Label> titleText, bodyText, priceText;
    engine::Handle<UIObject> notEnoughPopup;
    engine::Handle<BoostUI> boostUI;
    engine::Handle<CoinUI> coinUI;
    engine::Handle<engine::Node> tutorialHand;

    void Configure();
    UIObject* NotEnoughPopup() const { return notEnoughPopup.Get(); }
    engine::Node* TutorialHand() const { return tutorialHand.Get(); }
};

class PausePopup final : public LevelPopup {
public:
    engine::Handle<engine::ui::Button> restartButton, exitButton;

    void Configure() {}
};

}  // namespace zt::game
