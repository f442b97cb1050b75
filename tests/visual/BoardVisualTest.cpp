// The board as the level screen shows it, under the level's bar and coins,
// saved under artifacts/: the largest shipped level at the start and mid-play
// (half its solving turns made, the path from the start lit and beaded, a tile
// locked, the keyboard's focus ring), in English and Arabic
// (board-<Start|MidPlay>-<Language>.png), and a solved small level with its
// barriers half dissolved (board-Solved.png).
// Checked: every cell of the board is drawn, a linked arm takes the path's
// colour and an unlinked one does not, the lock's colour shows on the locked
// tile, and the barriers stand on the far edges until they dissolve.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../game/level/LevelWidgetsKit.hpp"
#include "VisualTestKit.hpp"
#include "engine/platform/InputSource.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/level/BoardBuilder.hpp"
#include "game/level/BoardPieces.hpp"
#include "game/level/BoardView.hpp"
#include "game/level/LevelWidgetsBuilder.hpp"
#include "rules/board/LevelSearch.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/play/LevelAttempt.hpp"

namespace zt::game {
namespace {

using namespace visual;
using level_test::FindLevel;

const engine::Color kBackdrop = engine::Color::Rgb(12, 16, 30);

struct Screen : level_test::LevelWorld {
    Offscreen view;
    explicit Screen(const std::string& language) : LevelWorld(language) {
        canvasNode->GetComponent<engine::ui::UiCanvas>()->SetTextShaper(&view.shaper);
    }
    Picture Shot() { return view.Shot(engine, kBackdrop); }
};

// The window point of a cell's centre, and of a point `f` of the way from it
// towards the middle of a side.
engine::Vec2 Towards(BoardView& board, Int2 cell, EOrientation side, float f) {
    engine::Vec2 c;
    EXPECT_TRUE(board.CellCanvasPoint(cell, c));
    const engine::Vec3 a = board.Geometry().CellCenter(cell);
    const engine::Vec3 b = board.Geometry().SideMiddle(cell, side);
    const engine::Vec3 sa = board.GetCamera()->WorldToScreen(a);
    const engine::Vec3 sb = board.GetCamera()->WorldToScreen(b);
    return {c.x + (sb.x - sa.x) * f, c.y + (sb.y - sa.y) * f};
}

engine::Color PixelAt(const Picture& p, engine::Vec2 at) {
    return p.At(static_cast<std::int32_t>(at.x), static_cast<std::int32_t>(at.y));
}

class BoardVisual : public ::testing::TestWithParam<const char*> {};

TEST_P(BoardVisual, TheLargestLevelAtTheStartAndMidPlay) {
    const std::string language = GetParam();
    const LevelData& level = FindLevel("Level_Sicilia_Food");
    const LevelSearchResult best = FindMinimumTaps(level.Tiles(), level.activeDimensions);
    ASSERT_TRUE(best.solvable);
    for (bool mid : {false, true}) {
        SCOPED_TRACE(mid ? "mid-play" : "start");
        Screen screen(language);
        screen.Play(level.id);
        LevelAttempt attempt(level);
        BoardView& board = BuildBoard(*screen.canvasNode, screen.context, attempt, level);
        BuildLevelWidgets(*screen.canvasNode, screen.context, attempt);
        Int2 locked{-1, -1};
        if (mid) {
            // The solved path's first half, walked from the start, turned into place.
            TileGrid solved = level.Tiles();
            for (const auto& [cell, orientation] : best.solution)
                solved.At(cell).orientation = orientation;
            LevelSolver::Path primary, secondary;
            ASSERT_TRUE(LevelSolver::IsSolved(solved, primary, secondary));
            LevelSolver::Path walk = secondary;
            walk.insert(walk.end(), primary.begin(), primary.end());
            walk.resize(walk.size() / 2);
            for (const Int2 cell : walk) {
                while (board.IsTurnable(cell) &&
                       attempt.CurrentTiles().At(cell).orientation != solved.At(cell).orientation) {
                    ASSERT_TRUE(board.TapCell(cell));
                    screen.Frames(3);
                }
            }
            // A turnable tile off the lit path carries the lock.
            for (std::int32_t x = 0; x < level.activeDimensions.x && locked.x < 0; ++x) {
                for (std::int32_t y = level.activeDimensions.y - 1; y >= 0; --y) {
                    if (board.IsTurnable({x, y}) && !board.IsLinked({x, y})) {
                        locked = {x, y};
                        break;
                    }
                }
            }
            ASSERT_GE(locked.x, 0);
            ASSERT_TRUE(board.ToggleLock(locked));
            board.OnKey("Right");
            board.OnKey("Right");
            board.OnKey("Up");
        }
        screen.Frames(8);
        const Picture p = screen.Shot();
        SavePicture(p,
                    std::string("board-") + (mid ? "MidPlay" : "Start") + "-" + language + ".png");

        const TileGrid& grid = attempt.CurrentTiles();
        int linkedCells = 0;
        for (std::int32_t x = 0; x < grid.Width(); ++x) {
            for (std::int32_t y = 0; y < grid.Height(); ++y) {
                const Int2 cell{x, y};
                engine::Vec2 c;
                ASSERT_TRUE(board.CellCanvasPoint(cell, c)) << x << "," << y;
                const TileData t = grid.At(cell);
                if (t.tile == ETile::None) continue;
                // Something of the cell is drawn over the backdrop.
                EXPECT_GT(Distance(PixelAt(p, c), kBackdrop), 30) << x << "," << y;
                const PieceArms arms = ArmsOf(board.Geometry(), cell, t);
                if (arms.count == 0 || t.tile == ETile::Start || t.tile == ETile::PrimaryEnd ||
                    t.tile == ETile::SecondaryEnd)
                    continue;
                // Sampled beside the bead, on the arm: the path's colour when linked.
                const engine::Color arm = PixelAt(p, Towards(board, cell, arms.arms[0].side, 0.8f));
                const bool gold = Distance(arm, BoardLook{}.linked) < 90;
                const bool inArea = x < level.activeDimensions.x && y < level.activeDimensions.y;
                if (inArea) {
                    EXPECT_EQ(gold, board.IsLinked(cell)) << x << "," << y;
                }
                linkedCells += board.IsLinked(cell) ? 1 : 0;
            }
        }
        if (mid) {
            EXPECT_GT(linkedCells, 2);
            // The lock's red stands on the locked tile's edge.
            engine::Vec2 c;
            ASSERT_TRUE(board.CellCanvasPoint(locked, c));
            const float half = board.Geometry().cellSize * 0.46f * 1300 /
                               (board.GetCamera()->orthographicSize * 2);
            EXPECT_LT(Distance(PixelAt(p, {c.x - half + 1, c.y}), BoardLook{}.lock), 60);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, BoardVisual, ::testing::Values("English", "Arabic"));

TEST(BoardVisualSolved, TheBarriersStandUntilTheyDissolve) {
    Screen screen("English");
    const LevelData& level = FindLevel("Level_Veneto_Art");
    screen.Play(level.id);
    LevelAttempt attempt(level);
    BoardView& board = BuildBoard(*screen.canvasNode, screen.context, attempt, level);
    screen.Frames(2);
    // The middle of the far-x barrier: on the east edge of the area, half way up.
    const Int2 corner{level.activeDimensions.x - 1, (level.activeDimensions.y - 1) / 2};
    const engine::Vec2 bar = Towards(board, corner, EOrientation::East, 1.0f);
    Picture p = screen.Shot();
    EXPECT_LT(Distance(PixelAt(p, bar), BoardLook{}.barrier), 40);
    const LevelSearchResult best = FindMinimumTaps(level.Tiles(), level.activeDimensions);
    for (const auto& [cell, orientation] : best.solution) {
        while (attempt.CurrentTiles().At(cell).orientation != orientation) {
            ASSERT_TRUE(board.TapCell(cell));
            screen.Frames(2);
        }
    }
    screen.Frames(2);  // a quarter of the way through the dissolve
    ASSERT_TRUE(board.BarriersPresent());
    SavePicture(screen.Shot(), "board-Solved.png");
    screen.Frames(12);
    EXPECT_FALSE(board.BarriersPresent());
    p = screen.Shot();
    EXPECT_GT(Distance(PixelAt(p, bar), BoardLook{}.barrier), 40);
}

// Pixels of the square around `centre` (half side `half`) that differ between two shots.
int ChangedAround(const Picture& a, const Picture& b, engine::Vec2 centre, float half) {
    const auto x0 = static_cast<std::int32_t>(centre.x - half);
    const auto x1 = static_cast<std::int32_t>(centre.x + half);
    const auto y0 = static_cast<std::int32_t>(centre.y - half);
    const auto y1 = static_cast<std::int32_t>(centre.y + half);
    int changed = 0;
    for (std::int32_t y = y0; y < y1; ++y) {
        for (std::int32_t x = x0; x < x1; ++x)
            changed += Distance(a.At(x, y), b.At(x, y)) > 30 ? 1 : 0;
    }
    return changed;
}

// A tap made between two frames shows in the very next frame drawn: the tile is
// already on its way round (or pressed in), not a frame later.
TEST(BoardVisualInput, ATapsTurnIsDrawnInTheFirstFrameAfterIt) {
    Screen screen("English");
    const LevelData& level = FindLevel("Level_Veneto_Art");
    screen.Play(level.id);
    LevelAttempt attempt(level);
    BoardView& board = BuildBoard(*screen.canvasNode, screen.context, attempt, level);
    engine::ui::EventSystem events(screen.engine);
    screen.Frames(30);
    Int2 cell{-1, -1};
    for (std::int32_t x = 0; x < level.activeDimensions.x && cell.x < 0; ++x) {
        for (std::int32_t y = 0; y < level.activeDimensions.y && cell.x < 0; ++y) {
            const TileData t = attempt.CurrentTiles().At({x, y});
            // A straight or a curve looks different after a quarter turn.
            if (attempt.CanRotate({x, y}) && (t.tile == ETile::Straight || t.tile == ETile::Curve))
                cell = {x, y};
        }
    }
    ASSERT_GE(cell.x, 0);
    engine::Vec2 at;
    ASSERT_TRUE(board.CellCanvasPoint(cell, at));
    const engine::Vec2 side = Towards(board, cell, EOrientation::East, 1.0f);
    const float half = std::abs(side.x - at.x) * 0.9f;
    ASSERT_GT(half, 8.0f);
    const Picture before = screen.Shot();
    screen.Frames(1);
    const Picture still = screen.Shot();
    EXPECT_EQ(ChangedAround(before, still, at, half), 0) << "the tile moved without a tap";
    events.ProcessPointer({engine::PointerEvent::Kind::Down, 0, at.x, at.y, 0});
    events.ProcessPointer({engine::PointerEvent::Kind::Up, 0, at.x, at.y, 0});
    ASSERT_TRUE(board.IsTurning(cell)) << "the tap reached the board";
    screen.Frames(1);
    const Picture next = screen.Shot();
    EXPECT_GT(ChangedAround(still, next, at, half), 20);
}

}  // namespace
}  // namespace zt::game
