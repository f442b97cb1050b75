#pragma once
// The region map's screen: the map with its pins, the region's name, the level
// popup, the boost-purchase popup and the locked final level's notice, and the
// region-map tutorial of the visit (which pins open, T01 on the first region's
// last level, the boost lesson of the second region with T02 and T03). The
// face raises OnLevelConfirmed when Play is pressed; its state leaves for the
// level.

#include <vector>

#include "engine/Handle.hpp"
#include "game/flow/ScreenViews.hpp"
#include "game/maps/LevelPins.hpp"
#include "game/progress/ScreenContext.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Button;
class Label;
}  // namespace zt::engine::ui

namespace zt::game {

class BuyBoostPopup;
class LevelInfoPopup;
class LevelPin;
class RegionMapView;
class UIPopup;

class RegionMapFace final : public View_RegionMap {
public:
    engine::Handle<RegionMapView> map;
    engine::Handle<LevelInfoPopup> levelPopup;
    engine::Handle<BuyBoostPopup> buyBoostPopup;
    engine::Handle<UIPopup> starsNotice;
    engine::Handle<engine::ui::Label> starsNoticeText;
    // Free once the region-map tutorial of the visit is done.
    std::vector<engine::Handle<engine::ui::Button>> tutorialDisableButtons;
    // Locked during the boost lesson until the boost is bought.
    std::vector<engine::Handle<engine::ui::Button>> tutorialBoostDisableButtons;

    void SetContext(const ScreenContext& context) { context_ = context; }
    const RegionMapTutorial& Tutorial() const { return tutorial_; }
    bool BoostLessonDone() const { return boostLessonDone_; }

    // The steps of a visit, as the pins and the popups call them.
    void Begin();
    void LevelSelected(const LevelData* level);
    void PlaySelected();
    void LevelClosed();
    void BuyBoostSelected();
    void BuyBoostConfirmed();
    void BuyBoostCanceled();
    void NotEnoughStars(const LevelPin& pin);
    // The back key closes the popup on top first.
    bool SelectBackOnDevice() override;

private:
    void SetScreenInput(bool enabled);
    bool InLesson() const;
    void EndLesson();

    ScreenContext context_;
    RegionMapTutorial tutorial_;
    bool boostLessonDone_ = false;
};

// The map and the region's name under `root` (the screen's canvas), drawn
// below the buttons the face adds.
void BuildRegionMapScene(RegionMapFace& face, engine::Node& root, const ScreenContext& context);
// The popups, over the face's buttons; then Begin().
void BuildRegionMapPopups(RegionMapFace& face, engine::Node& root, const ScreenContext& context);

}  // namespace zt::game
