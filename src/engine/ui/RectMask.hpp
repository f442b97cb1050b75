#pragma once
// Clips everything below the element to its rectangle (under rotation, to the
// box around it). Elements wholly outside the mask are skipped with everything
// below them, both when drawing and for touches: children of a masked list item
// are expected to stay inside the item. This is what keeps a long scrolled list
// cheap: only the items in view are drawn.

#include "engine/ui/UiBehaviour.hpp"

namespace zt::engine::ui {

class RectMask final : public UiBehaviour {};

}  // namespace zt::engine::ui
