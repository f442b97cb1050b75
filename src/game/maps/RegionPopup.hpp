#pragma once
// The popup of a region on the world map: its name, the stars won of those it
// offers with a crystal once all are won, its five places (each with its
// number, guardian, name and stars, or a lock), and Enter, coloured when the
// region is open and disabled under a padlock when it is not. During the
// world-map tutorial it has no close and, a second after it shows, a hand
// points at Enter. A won crystal opens its panel.

#include <array>
#include <optional>

#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/RoutineHost.hpp"
#include "engine/math/Rect.hpp"
#include "game/debug/ScreenElement.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/ui/UIPopup.hpp"
#include "rules/core/Enums.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Button;
class Label;
}  // namespace zt::engine::ui

namespace zt::game {

class DrawingImage;
class HandPointer;
class LevelData;

class RegionPopup final : public UIPopup, public ScreenPieces {
public:
    using UIObject::Hide;
    using UIObject::Show;
    static constexpr std::size_t kPlaces = 5;
    static constexpr float kHandDelay = 1.0f;  // seconds after the popup shows
    static constexpr engine::Rect kPanel{70, 700, 940, 1120};

    struct Place {
        engine::Handle<engine::Node> root;
        engine::Handle<engine::ui::Label> name, number;
        engine::Handle<DrawingImage> guardian, lock;
        std::array<engine::Handle<DrawingImage>, 3> stars;
    };

    void SetContext(const ScreenContext& context);
    // Fills the popup for `region`; again after a language change.
    void Configure(ERegionType region);
    std::optional<ERegionType> Region() const { return region_; }
    bool EnterEnabled() const;
    // The tutorial: no close (nothing else on the map takes a tap then), the
    // hint over the places and the hand on Enter.
    void SetTutorial(bool on);
    bool Tutorial() const { return tutorial_; }
    void Show(Callback onCompleteAction) override;
    void Hide(Callback onCompleteAction) override;
    // The hand is still to come: the player waits for it.
    const char* Activity() const override;

    // The crystal was tapped (shown once every star of the region is won).
    engine::Event<> onCrystalSelected;

    engine::Handle<engine::ui::Label> titleText, starsText, lockedText;
    engine::Handle<DrawingImage> crystalImage, lockImage;
    engine::Handle<engine::ui::Button> enterButton;
    engine::Handle<engine::ui::Label> enterText;
    engine::Handle<HandPointer> tutorialHand;
    std::array<Place, kPlaces> places;

private:
    friend RegionPopup& BuildRegionPopup(engine::Node& parent, const ScreenContext& context);
    void ConfigurePlace(Place& place, const LevelData* level, int index);
    void ShowNotice(bool unlocked);
    engine::Routine HandAfterDelay();

    ScreenContext context_;
    std::optional<ERegionType> region_;
    bool tutorial_ = false;
    engine::RoutineHandle handDelay_;
    engine::Connection crystalClick_;
};

// Hidden until shown; its Enter is named "EnterButton".
RegionPopup& BuildRegionPopup(engine::Node& parent, const ScreenContext& context);

}  // namespace zt::game
