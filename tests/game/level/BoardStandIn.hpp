/*
 * Draws a level's grid as flat shapes through an orthographic camera, and can play a level to its
 * solution without any board input. Setup comes first: it takes the geometry, a pointer to the
 * grid, the active area and the path colour, and makes the camera. Each Draw then fits that camera
 * to the rectangle it is given, paints the tiles as the grid stands at that moment, and lays the
 * added pieces over them. Update asks for a new drawing when those pieces need one.
 */
#pragma once
// A plain board under the orb and the creature, for screenshots and the frame
// benchmark: a UI element that draws the level's camera view the way the board
// view does (tiles as rounded squares with their open sides stroked from the
// centre, terminals as badges), then the world pieces and their overlays.
// Knows no test framework, so the benchmark can use it.

#include <algorithm>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/Handle.hpp"
#include "engine/Node.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/level/BoardGeometry.hpp"
#include "game/level/CrystalSlots.hpp"
#include "game/level/WorldView.hpp"
#include "rules/board/LevelSearch.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/core/TileGrid.hpp"
#include "rules/play/LevelAttempt.hpp"

namespace zt::game::level_test {

// Plays the level's fewest-taps solution on the attempt; true when it is solved.
inline bool SolveByMinimumTaps(LevelAttempt& attempt, const LevelData& level) {
    const LevelSearchResult search = FindMinimumTaps(level);
    if (!search.solvable) return false;
    // Targets are reached by turning, not by writing the orientation. Four quarter turns bring a
    // piece back to where it began, so the bound of four ends the loop even for a piece that
    // refuses to turn.
    for (const auto& [cell, target] : search.solution) {
        for (int i = 0; i < 4 && attempt.CurrentTiles().At(cell).orientation != target; ++i)
            attempt.RotateTile(cell);
    }
    // Resolved after the last turn, so the path tested below belongs to the final orientations.
    attempt.UpdateResolution();
    return !attempt.PrimaryPath().empty();
}

class BoardStandIn final : public engine::ui::Graphic {
public:
    // A camera looking down on the board from above, sized to show all of it.
    void Setup(engine::Node& worldRoot, const BoardGeometry& board, const TileGrid* tiles,
               Int2 active, engine::Color path) {
        board_ = board;
        // Kept as a pointer and read again at each drawing, so the grid must outlive this element.
        // Null is allowed and draws no tiles.
        tiles_ = tiles;
        active_ = active;
        path_ = path;
        engine::Node& camNode = worldRoot.AddChild("LevelCamera");
        camNode.GetTransform().position = {0, 20, 0};
        camNode.GetTransform().eulerAngles = {90, 0, 0};
        auto& cam = camNode.AddComponent<engine::Camera>();
        // The size is half the visible height. In a 9:16 portrait view half the visible width is
        // size * 9 / 16, hence the 16 / 9: a half width of 4.5 asks for 8, and the margin makes it
        // 9.5.
        cam.orthographicSize = std::max(board.HalfDepth(), board.HalfWidth() * 16.0f / 9.0f) + 1.5f;
        camera_ = engine::Handle<engine::Camera>(&cam);
    }
    template <typename T>
    void Add(const T& piece) {
        pieces_.Add(piece);
    }
    engine::Camera* GetCamera() const { return camera_.Get(); }
    WorldView View(const engine::Rect& rect, engine::TextShaper* shaper = nullptr) {
        engine::Camera* cam = camera_.Get();
        // The projection depends on the rectangle, so the camera is adjusted on each call. Without
        // a camera the view carries null, which Draw tests before using it.
        if (cam != nullptr) {
            cam->screenSize = {rect.w, rect.h};
            cam->viewport = {0, 0, 1, 1};
        }
        return WorldView{cam, rect, shaper, 1};
    }

    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override {
        const WorldView view = View(rect, context.shaper);
        // Leaves before the clip is pushed, which keeps PushClip and PopClip paired.
        if (view.camera == nullptr) return;
        engine::Canvas& canvas = context.canvas;
        canvas.PushClip({rect.x, rect.y, rect.w, rect.h});
        canvas.FillRect({rect.x, rect.y, rect.w, rect.h}, engine::Color{18, 22, 44, 255});
        DrawTiles(canvas, view);
        pieces_.DrawWorld(canvas, view);
        pieces_.DrawOverlay(canvas, view);
        canvas.PopClip();
    }

protected:
    void Update() override {
        if (pieces_.NeedsRedraw()) Changed();
    }

private:
    void DrawTiles(engine::Canvas& canvas, const WorldView& view) {
        if (tiles_ == nullptr) return;
        const float s = view.PixelsPerUnit();
        for (std::int32_t x = 0; x < tiles_->Width(); ++x) {
            for (std::int32_t y = 0; y < tiles_->Height(); ++y) {
                const Int2 cell{x, y};
                const engine::PointF c = view.Ground(board_.CellCenter(cell));
                const bool inside = x < active_.x && y < active_.y;
                // With s at 100 pixels the square is 92 wide with corners of radius 12, so cells
                // one unit apart keep a thin gap.
                const float h = s * 0.46f;
                canvas.FillRoundedRect(
                    {c.x - h, c.y - h, 2 * h, 2 * h}, engine::CornerRadii::All(s * 0.12f),
                    inside ? engine::Color{44, 52, 86, 255} : engine::Color{30, 35, 60, 255});
                const TileData t = tiles_->At(cell);
                // An empty cell keeps its background square but gets no strokes or badge.
                if (t.tile == ETile::None) continue;
                const engine::Color stroke = inside ? path_ : path_.Faded(0.45f);
                for (EOrientation side : LevelSolver::OpenSides(t)) {
                    const engine::PointF m = view.Ground(board_.SideMiddle(cell, side));
                    const engine::PointF line[] = {c, m};
                    canvas.StrokePolyline(
                        line, {s * 0.2f, engine::LineJoin::Round, engine::LineCap::Round}, stroke);
                }
                // Badges come after the strokes, to cover the point where they meet.
                if (t.tile == ETile::Start) {
                    canvas.FillCircle(c, s * 0.3f, path_);
                    canvas.FillCircle(c, s * 0.16f, engine::Color{255, 255, 255, 230});
                } else if (t.tile == ETile::PrimaryEnd || t.tile == ETile::SecondaryEnd) {
                    canvas.FillCircle(c, s * 0.3f, engine::Color{24, 28, 50, 255});
                    canvas.StrokeCircle(c, s * 0.3f, s * 0.06f, path_);
                    DrawCrystal(canvas, c, s * 0.17f, engine::Color{150, 160, 190, 255}, 0.7f);
                }
            }
        }
    }

    BoardGeometry board_;
    const TileGrid* tiles_ = nullptr;
    Int2 active_{0, 0};
    engine::Color path_;
    engine::Handle<engine::Camera> camera_;
    WorldPieceList pieces_;
};

}  // namespace zt::game::level_test
