#pragma once
// The short notice before the rescue quiz: a quiz now, a free boost for the
// right answer, with the boost's icon. The rescue shows it for the settings'
// preQuizPopupStayTime; the player has nothing to press.

#include "engine/Handle.hpp"
#include "engine/math/Rect.hpp"
#include "game/level/LevelPopups.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Label;
}

namespace zt::game {

class DrawingImage;

class PreQuizPopup final : public LevelPopup {
public:
    static constexpr engine::Rect kPanel{140, 640, 800, 560};

    engine::Handle<engine::ui::Label> titleText, bodyText;
    engine::Handle<DrawingImage> boostIcon;

    // The texts in the current language, the icon of the level's boost.
    void Configure();
};

PreQuizPopup& BuildPreQuizPopup(engine::Node& parent, const ScreenContext& context);

}  // namespace zt::game
