#pragma once
// The card popup's layout on the 1080 x 1920 reference canvas: a dimmed screen,
// and on it a rounded panel with a header band in the guardian's colour (region
// and guardian names, close button), the card picture, the title, date and
// place, the body (a label and the linked label taking its overflow), and the
// previous and next buttons. The popup node starts inactive; Show() opens it.

#include "engine/math/Rect.hpp"

namespace zt::engine {
class Node;
}

namespace zt::game {

class PillPopup;

// Panel and body boxes in canvas units (the popup fills the canvas).
struct PillPopupLayout {
    static constexpr engine::Rect kPanel{44, 84, 992, 1752};
    // Relative to the panel.
    static constexpr engine::Rect kHeader{0, 0, 992, 156};
    static constexpr engine::Rect kPicture{44, 188, 904, 420};
    static constexpr engine::Rect kTitle{44, 624, 904, 76};
    static constexpr engine::Rect kDateRow{56, 700, 880, 48};
    static constexpr engine::Rect kRule{376, 762, 240, 5};
    // The linked box's top follows the last line the body box holds.
    static constexpr engine::Rect kBody{56, 790, 880, 520};
    static constexpr engine::Rect kBodyLinked{56, 1310, 880, 290};
    static constexpr float kButtonSize = 100;
    static constexpr float kButtonBottom = 32;  // gap below the buttons
};

// Builds the popup under `parent` (a canvas or an element filling it).
PillPopup& BuildPillPopup(engine::Node& parent);

}  // namespace zt::game
