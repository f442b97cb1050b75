#pragma once
// The tutorial's highlights: a pulsing ring on each marked cell of the board,
// placed every frame from the cell, so it follows the camera's shots. Drawn
// over the board on an element that covers the canvas and takes no taps.

#include <vector>

#include "base/Int2.hpp"
#include "engine/Handle.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/ui/Graphic.hpp"

namespace zt::game {

class BoardView;

class TutorialMarks final : public engine::ui::Graphic {
public:
    engine::Handle<BoardView> board;

    void Mark(Int2 cell);
    void Clear();
    const std::vector<Int2>& Cells() const { return cells_; }

    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;

protected:
    void Update() override;

private:
    std::vector<Int2> cells_;
    double shownFor_ = 0;
    engine::Vec3 cameraAt_{};
    float cameraSize_ = -1;
};

}  // namespace zt::game
