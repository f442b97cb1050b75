#pragma once
// The album's layout on the 1080 x 1920 canvas: a dimmed screen and a paper
// panel with a header band in the guardian's colour (region and guardian names,
// close), the regions in a grid of four columns, the guardian toggles, the
// level's picture beside a small map of Italy to tap a region on, a row of card slots, and the
// sources and website buttons.

#include "engine/math/Rect.hpp"

namespace zt::engine {
class Node;
}

namespace zt::game {

class AlbumPopup;

struct AlbumLayout {
    static constexpr engine::Rect kPanel{40, 110, 1000, 1700};
    // Relative to the panel.
    static constexpr engine::Rect kHeader{0, 0, 1000, 150};
    static constexpr engine::Rect kChip{18, 172, 236, 76};
    static constexpr float kChipStepX = 242, kChipStepY = 86;
    static constexpr int kChipColumns = 4;
    static constexpr engine::Rect kGuardian{43, 612, 170, 124};
    static constexpr float kGuardianStep = 186;
    static constexpr engine::Rect kPreview{30, 756, 480, 300};
    static constexpr engine::Rect kMapPicker{530, 746, 440, 320};
    static constexpr engine::Rect kCard{30, 1076, 300, 440};
    static constexpr float kCardGap = 20;
    static constexpr engine::Rect kSources{60, 1556, 420, 100};
    static constexpr engine::Rect kWebsite{520, 1556, 420, 100};
};

// Hidden until shown; its close button is "AlbumCloseButton".
AlbumPopup& BuildAlbumPopup(engine::Node& parent);

}  // namespace zt::game
