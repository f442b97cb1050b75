/*
 * Keeps a list of marked cells and draws a halo and ring on each of them. Mark and Clear edit the
 * list and ask for a redraw; Update advances the pulse clock and decides whether the next frame
 * must be drawn; Draw works out each ring from the board's camera at that moment, so no screen
 * position is stored.
 */
#include "game/level/TutorialMarks.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Camera.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/level/BoardView.hpp"

namespace zt::game {
namespace {

constexpr engine::Color kRing = engine::Color::Rgb(255, 236, 150);
constexpr engine::Color kHalo{255, 236, 150, 70};
constexpr float kPeriod = 1.4f;  // seconds per pulse

}  // namespace

// A cell marked twice is held once; otherwise its translucent halo would be painted twice and look
// denser.
void TutorialMarks::Mark(Int2 cell) {
    if (std::find(cells_.begin(), cells_.end(), cell) == cells_.end()) cells_.push_back(cell);
    Changed();
}

void TutorialMarks::Clear() {
    cells_.clear();
    Changed();
}

void TutorialMarks::Update() {
    // With nothing marked the clock stands still and no redraw is requested. Clear does not reset
    // it, so later marks carry on from the same phase.
    if (cells_.empty()) return;
    shownFor_ += static_cast<double>(Engine().GetTime().UnscaledDeltaTime());
    // They pulse unless motion is reduced; still rings redraw only when the
    // camera has moved, so a still screen asks for no frames.
    const BoardView* view = board.Get();
    const engine::Camera* cam = view != nullptr ? view->GetCamera() : nullptr;
    const engine::Vec3 at =
        cam != nullptr ? cam->GetNode().GetTransform().position : engine::Vec3{};
    const float size = cam != nullptr ? cam->orthographicSize : 0;
    // Height is not compared, since the camera looks straight down. The stored size starts at -1,
    // so the first pass with marks counts as moved.
    const bool moved = at.x != cameraAt_.x || at.z != cameraAt_.z || size != cameraSize_;
    cameraAt_ = at;
    cameraSize_ = size;
    if (moved || !Engine().GetTime().ReduceMotion()) Changed();
}

void TutorialMarks::Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) {
    BoardView* view = board.Get();
    if (view == nullptr || cells_.empty() || view->GetCamera() == nullptr) return;
    const engine::Rect bounds = view->GetRectTransform().CanvasBounds();
    const engine::Rect own = GetRectTransform().CanvasBounds();
    // Canvas units per world unit, from the camera's half height.
    const float scale = bounds.h / std::max(0.01f, 2 * view->GetCamera()->orthographicSize);
    const float cell = view->Geometry().cellSize * scale;
    const bool still = Engine().GetTime().ReduceMotion();
    const double period = static_cast<double>(kPeriod);
    const double phase = std::fmod(shownFor_, period) / period;
    // Runs 0 to 1 and back: 0 at the start of a period, 1 after 0.7 s. Reduced motion holds the
    // middle, 0.5.
    const float pulse =
        still ? 0.5f : 0.5f * (1.0f - static_cast<float>(std::cos(2 * std::numbers::pi * phase)));
    for (Int2 c : cells_) {
        engine::Vec2 p;
        if (!view->CellCanvasPoint(c, p)) continue;
        // From canvas units into this element's drawing rectangle.
        const engine::PointF centre{rect.x + (p.x - own.x) * rect.w / std::max(1.0f, own.w),
                                    rect.y + (p.y - own.y) * rect.h / std::max(1.0f, own.h)};
        const float k = rect.w / std::max(1.0f, own.w);
        // From 0.52 to 0.60 of a cell, so the ring stays just outside the cell's edges.
        const float radius = cell * k * (0.52f + 0.08f * pulse);
        context.canvas.FillCircle(centre, radius, kHalo.Faded(0.6f + 0.4f * pulse));
        context.canvas.StrokeCircle(centre, radius, std::max(3.0f, cell * k * 0.06f), kRing);
    }
}

}  // namespace zt::game
