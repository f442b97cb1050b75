#pragma once
// The region map's popup of one level before it is played: its name, number,
// difficulty and limit (a counted text: "12 moves", «حركتان»), the guardian's
// colour, the stars won, the preview of its board (veiled until the level is
// completed; drawn a frame after opening, and never over another level's
// popup), the boost button, Play and the "not enough coins" notice. The
// tutorial hand points at Play, or at the boost during the boost lesson, a
// second after the popup opens; hiding the popup stops it.

#include <array>

#include "engine/Handle.hpp"
#include "engine/Routine.hpp"
#include "game/level/LevelPopups.hpp"

namespace zt::engine::ui {
class Image;
}

namespace zt::game {

class HandPointer;
class LevelData;

class LevelInfoPopup final : public LevelPopup {
public:
    static constexpr float kHandDelay = 1.0f;
    enum class Hand { None, Play, Boost };

    engine::Handle<engine::ui::Label> levelNameText, levelNumberText, levelDifficultyText,
        levelLimitText;
    engine::Handle<engine::ui::Image> guardianBand;
    std::array<engine::Handle<DrawingImage>, 3> stars;
    engine::Handle<LevelPreviewPicture> levelPreviewImage;
    engine::Handle<engine::Node> levelPreviewOverlay;
    engine::Handle<BoostUI> boostUI;
    engine::Handle<UIObject> notEnoughPopup;
    engine::Handle<HandPointer> tutorialHand, tutorialHandBoost;

    // Fills the popup for the session's current level. `lesson`: the boost
    // lesson is under way, so the boost button is usable before B.
    void Configure(bool lesson);
    // The hand to show a second after Show().
    void SetHand(Hand hand) { hand_ = hand; }
    void Show(Callback onCompleteAction) override;
    void Hide(Callback onCompleteAction) override;
    using UIObject::Hide;
    using UIObject::Show;
    // The lesson's steps: the boost chosen (hands off), the boost bought (hand on Play).
    void OnBoostSelected();
    void OnBoostPurchased();
    // Whether the preview has been drawn for the level now shown.
    bool PreviewReady() const { return previewFor_ != nullptr && previewFor_ == CurrentLevel(); }

private:
    void ShowHand(Hand hand);
    engine::Routine HandLater(Hand hand);

    Hand hand_ = Hand::None;
    engine::RoutineHandle handRoutine_;
    engine::RoutineHandle previewWait_;
    const LevelData* previewFor_ = nullptr;
};

LevelInfoPopup& BuildLevelInfoPopup(engine::Node& parent, const ScreenContext& context);

}  // namespace zt::game
