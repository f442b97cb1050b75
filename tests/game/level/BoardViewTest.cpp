// The board: drawn openings against the solver on every shipped level, and
// taps, refusals, lock marks, keys and the rising tap sounds on a live board.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LevelWidgetsKit.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/debug/ScreenElement.hpp"
#include "game/debug/ScreenReader.hpp"
#include "game/level/BoardBuilder.hpp"
#include "game/level/BoardPieces.hpp"
#include "game/level/BoardView.hpp"
#include "rules/board/LevelSearch.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/core/Utils.hpp"
#include "rules/play/LevelAttempt.hpp"

namespace zt::game {
namespace {

using level_test::Content;
using level_test::FindLevel;

// Compares each axis on its own, strictly within 0.0001, to absorb float rounding in the computed
// centres and side middles.
bool Near(engine::Vec3 a, engine::Vec3 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f &&
           std::fabs(a.z - b.z) < 1e-4f;
}

// Whether a drawn arm of `a` and one of `b` end on the same point, the middle
// of the side the two cells share.
bool ArmsMeet(const BoardGeometry& g, const TileGrid& grid, Int2 a, Int2 b) {
    // Tries each arm of one cell against each arm of the other, so the caller need not know which
    // side they share. A cell without arms meets nothing.
    for (const PieceArm& x : ArmsOf(g, a, grid.At(a))) {
        for (const PieceArm& y : ArmsOf(g, b, grid.At(b))) {
            if (Near(x.to, y.to)) return true;
        }
    }
    return false;
}

// Compares two independent answers on the same solved grid: the arms the board draws and the links
// the rules find. The first half goes from the solver's paths to the arms, the second from the
// arms back to the solver's open sides, so neither a missing arm nor an extra one goes unnoticed.
TEST(BoardPieces, OnEverySolvedShippedLevelTheDrawnArmsMeetWhereTheSolverLinksCells) {
    std::vector<bool> linked;
    std::vector<Int2> scratch;
    for (const LevelData& level : Content().levels.levelsList) {
        SCOPED_TRACE(level.id);
        TileGrid grid = level.Tiles();
        const LevelSearchResult best = FindMinimumTaps(grid, level.activeDimensions);
        ASSERT_TRUE(best.solvable);
        // The solution holds target orientations, so they can be written straight into this grid
        // without counting turns.
        for (const auto& [cell, orientation] : best.solution)
            grid.At(cell).orientation = orientation;
        LevelSolver::Path primary, secondary;
        ASSERT_TRUE(LevelSolver::IsSolved(grid, primary, secondary));
        const BoardGeometry g{grid.Size(), 1.0f};
        // Centred on its own axes: the corner cells mirror each other.
        const engine::Vec3 first = g.CellCenter({0, 0});
        const engine::Vec3 last = g.CellCenter({grid.Width() - 1, grid.Height() - 1});
        // Opposite corners of a centred board cancel out: with four columns one unit apart the
        // outer centres lie at -1.5 and 1.5, which add up to 0.
        EXPECT_TRUE(Near({first.x + last.x, 0, first.z + last.z}, {0, 0, 0}));
        FindLinked(grid, linked, scratch);
        // An empty path adds no checks, so a level without a secondary end passes through here
        // unharmed.
        for (const LevelSolver::Path* path : {&secondary, &primary}) {
            for (std::size_t i = 0; i < path->size(); ++i) {
                const Int2 cell = (*path)[i];
                // The linked flags run column by column: in a grid 4 wide and 3 high, cell (2, 1)
                // is at 2 * 3 + 1 = 7.
                EXPECT_TRUE(linked[static_cast<std::size_t>(cell.x * grid.Height() + cell.y)])
                    << cell.x << "," << cell.y;
                // The first cell has no predecessor to compare with.
                if (i == 0) continue;
                const Int2 prev = (*path)[i - 1];
                // A difference of 1 in total means one step along one axis; a diagonal step would
                // give 2, a repeated cell 0.
                EXPECT_EQ(std::abs(prev.x - cell.x) + std::abs(prev.y - cell.y), 1);
                EXPECT_TRUE(ArmsMeet(g, grid, prev, cell))
                    << prev.x << "," << prev.y << " -> " << cell.x << "," << cell.y;
            }
        }
        // And back: every pair of linked neighbours whose arms meet is a pair the
        // solver's rules would walk (both open towards each other).
        for (std::int32_t x = 0; x < grid.Width(); ++x) {
            for (std::int32_t y = 0; y < grid.Height(); ++y) {
                for (EOrientation side : AllValues<EOrientation>()) {
                    // The deltas are indexed by the side's enum value, so the two orders must stay
                    // in step.
                    const Int2 d = LevelSolver::deltas[static_cast<std::size_t>(side)];
                    const Int2 n{x + d.x, y + d.y};
                    // Neighbours off the grid are dropped before ArmsMeet reads them.
                    if (!grid.Contains(n) || !ArmsMeet(g, grid, {x, y}, n)) continue;
                    EXPECT_TRUE(LevelSolver::OpenSides(grid.At({x, y})).Contains(side));
                    // Two steps on from a side is the opposite one, so a meeting on this cell's
                    // North needs the neighbour's South to be open.
                    EXPECT_TRUE(LevelSolver::OpenSides(grid.At(n)).Contains(Utils::Next(side, 2)));
                }
            }
        }
    }
}

// The middle cell of a 3 x 3 board has its centre at the world's origin, so the arm ends can be
// written as plain half units.
TEST(BoardPieces, ArmsPointNorthEastSouthWestAsTheGridCountsThem) {
    const BoardGeometry g{{3, 3}, 1.0f};
    const PieceArms arms = ArmsOf(g, {1, 1}, {ETile::Curve, EOrientation::North});
    ASSERT_EQ(arms.count, 2);
    // North is +y of the grid, +z of the world; East is +x.
    EXPECT_TRUE(Near(arms.arms[0].to, {0, 0, 0.5f}));
    EXPECT_TRUE(Near(arms.arms[1].to, {0.5f, 0, 0}));
    // An empty cell has no arms, whatever orientation it carries.
    EXPECT_EQ(ArmsOf(g, {0, 0}, {ETile::None, EOrientation::North}).count, 0);
}

// A live board over a small level of our own, with every kind of cell.
struct BoardFixture : ::testing::Test, level_test::LevelWorld {
    // x 0..3, y 0..2; the active area is 3 x 3, column 3 lies outside it.
    //   y2: Curve      Straight  None   Straight
    //   y1: Straight   TJunction Cross  Curve
    //   y0: Start(E)   Straight  PEnd   Curve     (one turn of (1,0) solves it)
    static LevelData MakeLevel() {
        TileGrid grid(4, 3);
        // The start already faces (1, 0), but the straight there stands North, across the way to
        // the end at (2, 0). That single piece keeps the level unsolved.
        grid(0, 0) = {ETile::Start, EOrientation::East};
        grid(1, 0) = {ETile::Straight, EOrientation::North};
        grid(2, 0) = {ETile::PrimaryEnd, EOrientation::East};
        grid(3, 0) = {ETile::Curve, EOrientation::North};
        grid(0, 1) = {ETile::Straight, EOrientation::North};
        grid(1, 1) = {ETile::TJunction, EOrientation::North};
        grid(2, 1) = {ETile::Cross, EOrientation::North};
        grid(3, 1) = {ETile::Curve, EOrientation::North};
        grid(0, 2) = {ETile::Curve, EOrientation::North};
        grid(1, 2) = {ETile::Straight, EOrientation::North};
        grid(2, 2) = {ETile::None, EOrientation::North};
        grid(3, 2) = {ETile::Straight, EOrientation::North};
        // The total size is 4 x 3 and the active one 3 x 3. The tests below tap at most eight
        // times on one board, so the limit of ten moves does not get in their way.
        return LevelData("Test_Board", 1, EDifficulty::Easy, ERegionType::Veneto, EGuardian::Art,
                         ELimit::Moves, 10, {4, 3}, {3, 3}, grid);
    }

    BoardFixture() {
        // The session's current level is a shipped one, while the board below is built over the
        // fixture's own level and attempt. Both of those members are initialised before this body
        // runs.
        Play("Level_Veneto_Design");
        board = &BuildBoard(*canvasNode, context, attempt, level);
        completedLink = attempt.LevelCompleted.Subscribe([this] { ++completions; });
        Frames(1);
    }

    // Keeps the order of playing and drops other sounds, so a test can compare the whole sequence
    // of tap sounds.
    std::vector<std::string> TileSounds() const {
        std::vector<std::string> out;
        for (const std::string& s : Played()) {
            if (s.starts_with("TILE_SELECTED")) out.push_back(s);
        }
        return out;
    }
    EOrientation At(Int2 cell) const { return attempt.CurrentTiles().At(cell).orientation; }
    // Presses and releases a pointer over a cell through the board's handlers.
    void Tap(Int2 cell, std::int32_t pointer = 0) {
        engine::ui::PointerEventData data;
        data.pointerId = pointer;
        // A failed assertion here leaves this helper only, and the calling test goes on to its own
        // checks.
        ASSERT_TRUE(board->CellCanvasPoint(cell, data.position));
        board->OnPointerDown(data);
        board->OnPointerUp(data);
        board->OnPointerClick(data);
    }

    LevelData level = MakeLevel();
    // Built from the level, so it has to stay declared after it.
    LevelAttempt attempt{level};
    BoardView* board = nullptr;
    int completions = 0;
    // Declared last and so destroyed first: the subscription ends before the attempt it listens to
    // and the counter it raises.
    zt::Connection completedLink;
};

TEST_F(BoardFixture, ATapTurnsAQuarterClockwiseCountsOneMoveAndEndsOnItsPose) {
    std::vector<Int2> selected;
    auto link = board->TileSelected.Subscribe([&](Int2 c) { selected.push_back(c); });
    Tap({1, 1});
    // Read before a frame has passed: the rules turn the piece at once, and only the picture takes
    // time to follow.
    EXPECT_EQ(At({1, 1}), EOrientation::East);
    EXPECT_EQ(attempt.CurrentLimitValue(), 1);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_TRUE(board->IsTurning({1, 1}));
    EXPECT_STREQ(board->Activity(), "a piece turning");
    // A second tap while it turns is refused.
    Tap({1, 1});
    EXPECT_EQ(attempt.CurrentLimitValue(), 1);
    // Four frames of 0.125 s are half a second, enough for the turn to end.
    Frames(4);
    EXPECT_FALSE(board->IsTurning({1, 1}));
    EXPECT_EQ(board->Activity(), nullptr);
    EXPECT_EQ(At({1, 1}), EOrientation::East);
}

TEST_F(BoardFixture, RefusedTapsChangeNothingCountNothingAndAreSilent) {
    struct Case {
        const char* what;
        Int2 cell;
    };
    // The cell (3, 1) holds a curve, so it is refused for where it lies and not for what it is.
    const Case cases[] = {
        {"start", {0, 0}},         {"end", {2, 0}}, {"empty", {2, 2}}, {"outside the area", {3, 1}},
        {"off the board", {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy of the whole grid, so a change to another cell than the tapped one would show as
        // well.
        const TileGrid before = attempt.CurrentTiles();
        EXPECT_FALSE(board->TapCell(c.cell));
        EXPECT_EQ(attempt.CurrentTiles(), before);
    }
    // Frames pass before the last checks, so that a sound started late would be heard too.
    Frames(2);
    EXPECT_EQ(attempt.CurrentLimitValue(), 0);
    EXPECT_TRUE(TileSounds().empty());
}

TEST_F(BoardFixture, ATapWithAnotherFingerDownOrALongPressDoesNotTurn) {
    engine::ui::PointerEventData one, two;
    one.pointerId = 0;
    two.pointerId = 1;
    ASSERT_TRUE(board->CellCanvasPoint({1, 1}, one.position));
    two.position = one.position;
    // The two presses overlap: the first finger is released and clicked while the second is still
    // down, and the second then clicks alone. Neither click may turn the piece.
    board->OnPointerDown(one);
    board->OnPointerDown(two);
    board->OnPointerUp(one);
    board->OnPointerClick(one);
    board->OnPointerUp(two);
    board->OnPointerClick(two);
    EXPECT_EQ(At({1, 1}), EOrientation::North);

    // Held: the tile is marked locked, and the release does not turn it.
    board->OnPointerDown(one);
    Frames(6);  // 0.75 s
    board->OnPointerUp(one);
    board->OnPointerClick(one);
    // The mark comes from holding alone. The click that follows the release must not count as a
    // tap on top of it.
    EXPECT_TRUE(board->IsLocked({1, 1}));
    EXPECT_EQ(At({1, 1}), EOrientation::North);
    EXPECT_EQ(attempt.CurrentLimitValue(), 0);
}

TEST_F(BoardFixture, ALockedTileRefusesTurnsTheMarkCostsNothingAndClears) {
    EXPECT_FALSE(board->ToggleLock({0, 0}));  // a terminal cannot be marked
    EXPECT_FALSE(board->ToggleLock({3, 1}));  // nor a piece outside the area
    // The result says whether the mark was changed, so both setting it here and clearing it
    // further down give true.
    ASSERT_TRUE(board->ToggleLock({2, 1}));
    EXPECT_FALSE(board->TapCell({2, 1}));
    EXPECT_EQ(attempt.CurrentLimitValue(), 0);
    EXPECT_TRUE(TileSounds().empty());
    ASSERT_TRUE(board->ToggleLock({2, 1}));
    // The same tap on the same cell is now accepted, which shows that the mark alone caused the
    // refusal above.
    EXPECT_TRUE(board->TapCell({2, 1}));
    EXPECT_EQ(attempt.CurrentLimitValue(), 1);
    // While a tutorial waits for a tile, no mark is made.
    board->lockMarksEnabled = false;
    // This cell is turnable and inside the area, so the switch is what refuses the mark.
    EXPECT_FALSE(board->ToggleLock({1, 1}));
    EXPECT_FALSE(board->IsLocked({1, 1}));
}

TEST(BoardPlay, TheCurrentLevelsBoardOwnsItsAttemptAndRunsATimeLevelsClock) {
    level_test::LevelWorld world;
    const LevelData* timed = nullptr;
    for (const LevelData& l : Content().levels.levelsList) {
        // Keeps the first level with a time limit; later ones do not replace it.
        if (timed == nullptr && l.limit == ELimit::Time) timed = &l;
    }
    ASSERT_NE(timed, nullptr);
    world.Play(timed->id);
    BoardView* board = PlayCurrentLevel(*world.canvasNode, world.context).board;
    ASSERT_NE(board, nullptr);
    world.Frames(1);
    const LevelAttempt* attempt = board->Attempt();
    ASSERT_NE(attempt, nullptr);
    EXPECT_FALSE(attempt->IsTimerRunning());
    Int2 cell{-1, -1};
    // The break leaves the inner loop only, so the outer condition also watches for a found cell.
    // If none can rotate, the cell stays at (-1, -1) and the tap below fails the test.
    for (std::int32_t x = 0; x < timed->activeDimensions.x && cell.x < 0; ++x) {
        for (std::int32_t y = 0; y < timed->activeDimensions.y; ++y) {
            if (attempt->CanRotate({x, y})) {
                cell = {x, y};
                break;
            }
        }
    }
    ASSERT_TRUE(board->TapCell(cell));  // the first turn starts the clock
    world.Frames(20);                   // 2.5 s
    EXPECT_TRUE(attempt->IsTimerRunning());
    // The value counts whole seconds, so 2.5 s read as 2.
    EXPECT_EQ(attempt->CurrentLimitValue(), 2);
    // No current level: nothing to play.
    world.session.currentLevel = nullptr;
    EXPECT_EQ(PlayCurrentLevel(*world.canvasNode, world.context).board, nullptr);
}

TEST_F(BoardFixture, KeysMoveTheFocusTurnAndLock) {
    EXPECT_FALSE(board->OnKey("Space"));  // no ring yet: nothing to turn
    EXPECT_TRUE(board->OnKey("Right"));   // shows the ring at (0, 0)
    EXPECT_EQ(board->Focus(), (Int2{0, 0}));
    // The ring is showing by now, so these keys move it: (0, 0) to (1, 0), then up to (1, 1).
    board->OnKey("Right");
    board->OnKey("Up");
    EXPECT_EQ(board->Focus(), (Int2{1, 1}));
    board->OnKey("Space");
    EXPECT_EQ(At({1, 1}), EOrientation::East);
    // The turn is given time to end, so that the later refusal comes from the lock and not from a
    // piece still turning.
    Frames(4);
    board->OnKey("L");
    EXPECT_TRUE(board->IsLocked({1, 1}));
    board->OnKey("Return");
    EXPECT_EQ(At({1, 1}), EOrientation::East);
    // The ring stays on the board.
    for (int i = 0; i < 9; ++i) board->OnKey("Left");
    // Nine steps are more than the board has cells in either direction, so the ring has to stop at
    // the edge.
    for (int i = 0; i < 9; ++i) board->OnKey("Down");
    EXPECT_EQ(board->Focus(), (Int2{0, 0}));
}

TEST_F(BoardFixture, KeysReachTheBoardBeforeTheInterfaceAndStopWhenItIsHidden) {
    engine::ui::EventSystem events{engine};
    // The first key shows the ring at (0, 0) and the second moves it to (1, 0), which Space then
    // turns.
    events.ProcessKey("Right");
    events.ProcessKey("Right");
    events.ProcessKey("Space");
    EXPECT_EQ(At({1, 0}), EOrientation::East);
    EXPECT_EQ(attempt.CurrentLimitValue(), 1);
    EXPECT_FALSE(engine.Ui().keyTaker(std::string_view("Escape")));  // left to the screen
    board->GetNode().SetActive(false);
    // Hiding the board takes its key handler away, so the key that follows no longer moves the
    // focus.
    EXPECT_FALSE(static_cast<bool>(engine.Ui().keyTaker));
    events.ProcessKey("Left");
    EXPECT_EQ(board->Focus(), (Int2{1, 0}));
}

TEST_F(BoardFixture, ARightClickLocksAndARightDragDoesNot) {
    engine::ui::EventSystem events{engine};
    engine::Vec2 at;
    ASSERT_TRUE(board->CellCanvasPoint({1, 1}, at));  // the canvas is the window here
    // Sends one raw event with a horizontal offset from the centre of the cell, so the presses go
    // through the event system and not straight to the board.
    auto right = [&](engine::PointerEvent::Kind kind, float dx) {
        engine::PointerEvent e;
        e.kind = kind;
        e.finger = 100;
        e.x = at.x + dx;
        e.y = at.y;
        events.ProcessPointer(e);
    };
    right(engine::PointerEvent::Kind::Down, 0);
    // A move of 60 units makes this a drag. The second press ends 2 units from where it began and
    // still counts as a click.
    right(engine::PointerEvent::Kind::Move, 60);
    right(engine::PointerEvent::Kind::Up, 60);
    EXPECT_FALSE(board->IsLocked({1, 1}));
    right(engine::PointerEvent::Kind::Down, 0);
    right(engine::PointerEvent::Kind::Up, 2);
    EXPECT_TRUE(board->IsLocked({1, 1}));
    EXPECT_EQ(attempt.CurrentLimitValue(), 0);
}

TEST_F(BoardFixture, TapSoundsRiseStayOnTheLastAndStartLowAfterAPause) {
    // The order leaves out (1, 0), since turning it would solve the level and stop the input.
    // Cells that come twice have finished their first turn by then.
    const Int2 cells[] = {{1, 1}, {2, 1}, {0, 1}, {0, 2}, {1, 2}, {1, 1}, {2, 1}};
    for (const Int2 c : cells) {
        ASSERT_TRUE(board->TapCell(c));
        Frames(2);  // the turn ends; well inside the pitch time
    }
    // Seven taps for six sounds: the seventh repeats the last one and does not go back to the
    // first.
    std::vector<std::string> expected = {"TILE_SELECTED_01", "TILE_SELECTED_02", "TILE_SELECTED_03",
                                         "TILE_SELECTED_04", "TILE_SELECTED_05", "TILE_SELECTED_06",
                                         "TILE_SELECTED_06"};
    EXPECT_EQ(TileSounds(), expected);
    // Ten frames are 1.25 s, against the 0.25 s between the taps above.
    Frames(10);  // past the pitch time with no accepted tap
    board->TapCell({1, 1});
    Frames(1);
    expected.push_back("TILE_SELECTED_01");
    EXPECT_EQ(TileSounds(), expected);
}

// The refused tap neither uses up a step of the rising sounds nor sends them back to the start.
// The accepted taps are five frames apart, 0.625 s, so the second one still plays the second
// sound.
TEST_F(BoardFixture, ARefusedTapDoesNotRestartTheWaitForTheLowSound) {
    board->TapCell({1, 1});
    Frames(4);
    board->TapCell({0, 0});  // refused
    Frames(1);
    board->TapCell({2, 1});
    Frames(1);
    const std::vector<std::string> expected = {"TILE_SELECTED_01", "TILE_SELECTED_02"};
    EXPECT_EQ(TileSounds(), expected);
}

TEST_F(BoardFixture, ATutorialIsAskedOnlyAboutTapsTheBoardWouldTake) {
    std::vector<Int2> asked;
    // The gate comes after the board's own checks. The start at (0, 0) never reaches it, (2, 1) is
    // asked about and turned down, and (1, 1) is let through: two questions, one move.
    board->tileGate = [&](Int2 c) {
        asked.push_back(c);
        return c == Int2{1, 1};
    };
    board->TapCell({0, 0});
    board->TapCell({2, 1});
    board->TapCell({1, 1});
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(attempt.CurrentLimitValue(), 1);
    EXPECT_EQ(At({2, 1}), EOrientation::North);
}

TEST_F(BoardFixture, WithReduceMotionATurnSnapsAndTheBarriersGoAtOnce) {
    engine.GetTime().SetReduceMotion(true);
    ASSERT_TRUE(board->TapCell({1, 1}));
    // No frame has passed since the tap, so the piece must already rest in its new pose.
    EXPECT_FALSE(board->IsTurning({1, 1}));
    EXPECT_EQ(board->Activity(), nullptr);
    board->DissolveBarriers();
    EXPECT_FALSE(board->BarriersPresent());
}

TEST(BoardTurn, ATurnWithNoDurationSnaps) {
    level_test::LevelWorld world;
    world.Play("Level_Veneto_Art");
    const LevelData& level = FindLevel("Level_Veneto_Art");
    LevelAttempt attempt(level);
    BoardTuning tuning;
    // Set on the tuning before the board is built with it.
    tuning.turnTime = 0;
    BoardView& board =
        BuildBoard(*world.canvasNode, world.context, attempt, level, BoardLayout::kBoard, tuning);
    world.Frames(1);
    Int2 cell{-1, -1};
    // Looks for the first turnable cell, column by column. The outer condition ends the search
    // once the inner loop has found one.
    for (std::int32_t x = 0; x < level.totalDimensions.x && cell.x < 0; ++x) {
        for (std::int32_t y = 0; y < level.totalDimensions.y; ++y) {
            if (attempt.CanRotate({x, y})) {
                cell = {x, y};
                break;
            }
        }
    }
    ASSERT_TRUE(board.TapCell(cell));
    EXPECT_FALSE(board.IsTurning(cell));
    world.Frames(1);
    EXPECT_EQ(board.Activity(), nullptr);
}

TEST_F(BoardFixture, SolvingStopsInputAndDissolvesTheBarriers) {
    const LevelSearchResult best = FindMinimumTaps(level.Tiles(), level.activeDimensions);
    ASSERT_TRUE(best.solvable);
    for (const auto& [cell, orientation] : best.solution) {
        while (At(cell) != orientation) {
            ASSERT_TRUE(board->TapCell(cell));
            // Lets each turn end, because a second tap on a piece still turning would be refused
            // and fail the assertion.
            Frames(2);
        }
    }
    // The attempt must report its completion once, however many taps led to it.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(board->InputEnabled());
    EXPECT_TRUE(board->IsLinked({2, 0}));
    EXPECT_STREQ(board->Activity(), "barriers dissolving");
    // Twelve frames are 1.5 s, time for the barriers to go.
    Frames(12);
    EXPECT_FALSE(board->BarriersPresent());
    EXPECT_EQ(board->Activity(), nullptr);
}

TEST_F(BoardFixture, ACameraShotIsActivityUntilItEndsAndANewShotKillsTheOldOne) {
    int firstDone = 0, secondDone = 0;
    const engine::CameraShot in = board->ZoomInShot();
    board->PlayShot(in, [&] { ++firstDone; });
    EXPECT_STREQ(board->Activity(), "camera shot playing");
    Frames(2);
    engine::CameraShot out = board->ZoomOutShot();
    // Shortened on a copy of the shot, so that eight frames, 1 s, are well past its end.
    out.duration = 0.5f;
    board->PlayShot(out, [&] { ++secondDone; });
    Frames(8);
    // A replaced shot drops its callback: it must not be called at the switch, nor when its own
    // time would have run out.
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(board->Activity(), nullptr);
    EXPECT_FLOAT_EQ(board->GetCamera()->orthographicSize, out.orthographicSize);
    // The zoomed-in shot frames the area in play, the zoomed-out one the whole board.
    EXPECT_LT(in.orthographicSize, out.orthographicSize);
    // Columns 0 to 2 have their middle at column 1, and the whole board of four at 1.5, so the
    // closer shot stands further left.
    EXPECT_LT(in.position.x, out.position.x);
}

TEST_F(BoardFixture, WithReduceMotionAShotCutsAndStillCallsBack) {
    engine.GetTime().SetReduceMotion(true);
    int done = 0;
    const engine::CameraShot in = board->ZoomInShot();
    board->PlayShot(in, [&] { ++done; });
    // Checked before a frame has run: the cut puts the camera in place at once.
    EXPECT_FLOAT_EQ(board->GetCamera()->orthographicSize, in.orthographicSize);
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(board->Activity(), nullptr);
}

TEST_F(BoardFixture, TheDumpListsEveryTileWithItsFields) {
    board->ToggleLock({2, 1});
    std::vector<ScreenElement> out;
    board->AppendElements(out, {1080, 1920, false});
    // The grid is 4 x 3, and the empty cell and the column outside the area are listed too.
    ASSERT_EQ(out.size(), 12u);
    const ScreenElement* start = nullptr;
    const ScreenElement* locked = nullptr;
    for (const ScreenElement& e : out) {
        EXPECT_EQ(e.kind, "tile");
        EXPECT_GT(e.rect.w, 20);
        // These pointers go into the vector, so it must not grow while they are in use.
        if (e.id == "tile:0,0") start = &e;
        if (e.id == "tile:2,1") locked = &e;
    }
    ASSERT_NE(start, nullptr);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(start->fields["tile"], "Start");
    EXPECT_EQ(start->fields["orientation"], "East");
    EXPECT_EQ(start->fields["turnable"], false);
    EXPECT_EQ(start->fields["linked"], true);
    EXPECT_EQ(start->enabled, false);
    EXPECT_EQ(locked->fields["locked"], true);
    EXPECT_EQ(locked->enabled, false);
    EXPECT_EQ(locked->fields["cell"], nlohmann::ordered_json::array({2, 1}));
    // North is up in the window: (0, 2) is above (0, 0), (1, 0) right of it.
    for (const ScreenElement& e : out) {
        if (e.id == "tile:0,2") {
            // Window y grows downwards, so the higher tile has the smaller value.
            EXPECT_LT(e.rect.y, start->rect.y);
        }
        if (e.id == "tile:1,0") {
            EXPECT_GT(e.rect.x, start->rect.x);
        }
    }
    // And a tap at a listed rect's centre hits that cell.
    Int2 hit;
    // The way back from a window point to a cell must agree with the listed rectangles, since a
    // reader of the list taps at their centres.
    ASSERT_TRUE(board->CellAt(locked->rect.Center(), hit));
    EXPECT_EQ(hit, (Int2{2, 1}));
}

TEST_F(BoardFixture, TheReaderListsTilesAndNoneTakesATapUnderAnElementDrawnOverIt) {
    engine::ui::EventSystem events{engine};
    ScreenReader reader{engine, &events};
    auto enabledTiles = [&] {
        int n = 0, listed = 0;
        for (const ScreenElement& e : reader.Elements(1080, 1920)) {
            if (e.kind != "tile") continue;
            ++listed;
            n += e.enabled ? 1 : 0;
        }
        // Checked on each call, so a covered tile must still be listed and may only lose its
        // enabled state.
        EXPECT_EQ(listed, 12);
        return n;
    };
    // The area has nine cells; without the start, the end and the empty one, six are left.
    EXPECT_EQ(enabledTiles(), 6);  // the turnable pieces inside the area
    // A backdrop over the whole screen, as a popup opens with.
    engine::Node& cover = canvasNode->AddChild("Backdrop");
    // Added to the canvas after the board and stretched over it, so it is drawn on top and takes
    // the taps.
    engine::ui::RectTransform::Of(cover).Stretch();
    cover.AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 120});
    Frames(1);
    EXPECT_EQ(enabledTiles(), 0);
}

}  // namespace
}  // namespace zt::game
