#pragma once
// The popup of a region on the world map: its name, the stars won of those it
// offers with a crystal once all are won, its five places (each with its
// number, guardian, name and stars, or a lock), and Enter, coloured when the
// region is open and disabled under a padlock when it is not.

#include <array>
#include <optional>

#include "engine/Handle.hpp"
#include "engine/math/Rect.hpp"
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
class LevelData;

class RegionPopup final : public UIPopup {
public:
    static constexpr std::size_t kPlaces = 5;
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

    engine::Handle<engine::ui::Label> titleText, starsText, lockedText;
    engine::Handle<DrawingImage> crystalImage, lockImage;
    engine::Handle<engine::ui::Button> enterButton;
    engine::Handle<engine::ui::Label> enterText;
    std::array<Place, kPlaces> places;

private:
    void ConfigurePlace(Place& place, const LevelData* level, int index);

    ScreenContext context_;
    std::optional<ERegionType> region_;
};

// Hidden until shown; its Enter is named "EnterButton".
RegionPopup& BuildRegionPopup(engine::Node& parent, const ScreenContext& context);

}  // namespace zt::game
