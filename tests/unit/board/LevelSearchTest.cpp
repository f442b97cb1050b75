/*
 * Checks that FindMinimumTaps gives the true minimum of quarter turns for a board, by comparing it
 * with a search that tries the combinations one by one. ExpectExact runs both on the same grid,
 * then plays the returned solution and lets LevelSolver::IsSolved judge the result. Small drawn
 * boards cover single rules. The random tests take boards from RandomLevelGrid and pass them
 * through Thin first, because the cost of brute force grows exponentially with the turnable cells.
 * Fixed seeds make a failing board come up again on the next run.
 */
#include "rules/board/LevelSearch.hpp"

#include <gtest/gtest.h>

#include <random>

#include "board/BoardTestUtil.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/core/Utils.hpp"

using namespace zt;
using namespace zt::game;
using test::Grid;

namespace {

// The fewest taps found by trying orientations, cheapest total first: every
// combination is visited once before giving up. Orientations that open the same
// sides as a cheaper one are left out (a Straight's half turn, any Cross turn):
// they can only cost more for the same board.
class BruteForce {
public:
    // Only turnable cells inside the active area are collected; the others keep their orientation
    // but still take part when the board is judged. The grid is also kept by reference, so it must
    // outlive this object and stay unchanged while Minimum runs.
    BruteForce(const TileGrid& grid, Int2 active) : work_(grid), original_(grid) {
        for (std::int32_t x = 0; x < grid.Width(); ++x) {
            for (std::int32_t y = 0; y < grid.Height(); ++y) {
                if (Utils::IsTurnable(grid(x, y).tile) &&
                    Utils::IsBetween({x, y}, {0, 0}, active)) {
                    cells_.push_back({x, y});
                }
            }
        }
    }

    std::size_t Turnable() const { return cells_.size(); }

    // A fourth turn brings a piece back to where it was, so three per cell is the most that can
    // help. Budgets are tried from 0 upwards, which makes the first success the minimum; -1 means
    // that no combination solves the board.
    std::int32_t Minimum() {
        const auto most = static_cast<std::int32_t>(3 * cells_.size());
        for (std::int32_t budget = 0; budget <= most; ++budget) {
            if (Try(0, budget)) return budget;
        }
        return -1;
    }

private:
    // Shares out exactly `remaining` taps among the cells from i on, trying each useful turn of
    // cell i and leaving the rest to the next call.
    bool Try(std::size_t i, std::int32_t remaining) {
        if (i == cells_.size()) {
            // Taps left over mean a combination that a smaller budget has already judged, so it is
            // not judged again.
            return remaining == 0 && LevelSolver::IsSolved(work_, primary_, secondary_);
        }
        // Cuts off branches that cannot use up the budget: two cells left can take at most 6 taps,
        // so 7 is hopeless.
        if (remaining > 3 * static_cast<std::int32_t>(cells_.size() - i)) return false;
        TileData& cell = work_.At(cells_[i]);
        // Turns are counted from the grid as given, because the orientations in work_ change
        // during the search.
        const EOrientation start = original_.At(cells_[i]).orientation;
        const std::int32_t distinct = cell.tile == ETile::Cross      ? 1
                                      : cell.tile == ETile::Straight ? 2
                                                                     : 4;
        for (std::int32_t turn = 0; turn < distinct && turn <= remaining; ++turn) {
            cell.orientation = Utils::Next(start, turn);
            if (Try(i + 1, remaining - turn)) return true;
        }
        cell.orientation = start;
        return false;
    }

    TileGrid work_;
    const TileGrid& original_;
    std::vector<Int2> cells_;
    LevelSolver::Path primary_, secondary_;
};

// Gives the index in LevelSolver::deltas of the step from a to b, or -1 when they are not
// neighbours. The result is used as a shift count below, which is valid because successive cells
// of a path are neighbours.
int SideTowards(Int2 a, Int2 b) {
    for (int s = 0; s < 4; ++s) {
        if (a + LevelSolver::deltas[static_cast<std::size_t>(s)] == b) return s;
    }
    return -1;
}

// A grid that has a solution by construction (a carved path, with a branch when
// there is a SecondaryEnd), then scrambled; or, now and then, just noise.
TileGrid RandomLevelGrid(std::mt19937& rng, std::int32_t w, std::int32_t h, bool secondary) {
    TileGrid grid(w, h);
    for (std::int32_t x = 0; x < w; ++x) {
        for (std::int32_t y = 0; y < h; ++y) {
            const auto r = rng() % 100;
            // About one cell in ten is empty; the others take one of the enum values 4 to 7, the
            // kinds that `piece` also picks from. This is only a background, which the carved path
            // overwrites.
            const ETile k = r < 10 ? ETile::None : static_cast<ETile>(4 + rng() % 4);
            grid(x, y) = {k, static_cast<EOrientation>(rng() % 4)};
        }
    }
    // Shared by both walks, so the branch cannot run into the main path or into itself.
    std::vector<std::vector<bool>> used(static_cast<std::size_t>(w),
                                        std::vector<bool>(static_cast<std::size_t>(h)));
    // Steps at random to cells not yet used, until the path has the wanted length or is boxed in.
    // It may therefore come out shorter, and callers must look at its size.
    auto walk = [&](Int2 from, std::size_t length) {
        std::vector<Int2> path{from};
        used[static_cast<std::size_t>(from.x)][static_cast<std::size_t>(from.y)] = true;
        while (path.size() < length) {
            std::vector<Int2> options;
            for (const Int2 d : LevelSolver::deltas) {
                const Int2 n = path.back() + d;
                if (grid.Contains(n) &&
                    !used[static_cast<std::size_t>(n.x)][static_cast<std::size_t>(n.y)]) {
                    options.push_back(n);
                }
            }
            if (options.empty()) break;
            const Int2 n = options[rng() % options.size()];
            used[static_cast<std::size_t>(n.x)][static_cast<std::size_t>(n.y)] = true;
            path.push_back(n);
        }
        return path;
    };
    // Bit s is set when side s leads to the cell before or after in the path, so an inner cell
    // gets two bits and an end cell one.
    auto openings = [](const std::vector<Int2>& path, std::size_t i) {
        std::uint32_t mask = 0;
        if (i > 0) mask |= 1u << SideTowards(path[i], path[i - 1]);
        if (i + 1 < path.size()) mask |= 1u << SideTowards(path[i], path[i + 1]);
        return mask;
    };
    // Mostly the piece that opens exactly the sides needed, as levels are made.
    auto piece = [&](std::uint32_t mask) {
        std::vector<TileData> exact, wider;
        for (int k = 4; k < 8; ++k) {
            for (int o = 0; o < 4; ++o) {
                const TileData t{static_cast<ETile>(k), static_cast<EOrientation>(o)};
                const std::uint32_t open = LevelSolver::OpenSides(t).Mask();
                if ((open & mask) == mask) (open == mask ? exact : wider).push_back(t);
            }
        }
        // In three of ten draws a piece with extra openings is taken even if an exact one exists.
        // This needs `wider` to hold something, and it does: a mask here has at most three sides,
        // two from the path and one from the branch, so a Cross opens more than needed.
        if (exact.empty() || rng() % 10 < 3) return wider[rng() % wider.size()];
        return exact[rng() % exact.size()];
    };
    // The mask needs at least one bit, or the loop would not end; callers pass paths of two cells
    // or more. A Start points to its open side, while an end piece points away from it: an opening
    // on side 2 gives orientation 0.
    auto terminal = [](ETile kind, std::uint32_t mask) {
        int side = 0;
        while (((mask >> side) & 1u) == 0) ++side;
        const int o = kind == ETile::Start ? side : (side + 2) % 4;
        return TileData{kind, static_cast<EOrientation>(o)};
    };

    const Int2 from{static_cast<std::int32_t>(rng() % static_cast<unsigned>(w)),
                    static_cast<std::int32_t>(rng() % static_cast<unsigned>(h))};
    const std::vector<Int2> main = walk(from, 3 + rng() % static_cast<unsigned>(w * h));
    // A path shorter than three cells has no inner cell to branch from. One path in five is given
    // up on purpose, so that boards without a known solution are tested too.
    if (main.size() < 3 || rng() % 5 == 0) {
        // Noise: terminals anywhere.
        grid.At(main.front()) = {ETile::Start, static_cast<EOrientation>(rng() % 4)};
        grid.At(main.back()) = {ETile::PrimaryEnd, static_cast<EOrientation>(rng() % 4)};
        return grid;
    }
    for (std::size_t i = 1; i + 1 < main.size(); ++i) grid.At(main[i]) = piece(openings(main, i));
    grid.At(main.front()) = terminal(ETile::Start, openings(main, 0));
    std::vector<Int2> branch;
    // Picks an inner cell, not an end: with five cells the index is 1, 2 or 3.
    const std::size_t joint = 1 + rng() % (main.size() - 2);
    if (secondary) branch = walk(main[joint], 2 + rng() % static_cast<unsigned>(w * h));
    // The branch starts on the joint itself, so it needs a second cell to be one. If the walk was
    // boxed in at once, the board falls back to a single end.
    if (branch.size() >= 2) {
        grid.At(main.back()) = terminal(ETile::SecondaryEnd, openings(main, main.size() - 1));
        for (std::size_t i = 1; i + 1 < branch.size(); ++i)
            grid.At(branch[i]) = piece(openings(branch, i));
        grid.At(branch.back()) = terminal(ETile::PrimaryEnd, openings(branch, branch.size() - 1));
        // Replaces the two-sided piece placed for the main path, as the joint must also open
        // towards the first step of the branch.
        grid.At(main[joint]) = piece(openings(main, joint) | openings(branch, 0));
    } else {
        grid.At(main.back()) = terminal(ETile::PrimaryEnd, openings(main, main.size() - 1));
    }
    // Only turnable pieces are scrambled. The terminals keep their facing, since no tap could turn
    // them back and the carved solution would be lost.
    for (std::int32_t x = 0; x < w; ++x) {
        for (std::int32_t y = 0; y < h; ++y) {
            if (Utils::IsTurnable(grid(x, y).tile)) {
                grid(x, y).orientation = static_cast<EOrientation>(rng() % 4);
            }
        }
    }
    return grid;
}

// Checks the search's answer against brute force and that its moves do solve.
void ExpectExact(const TileGrid& grid, Int2 active, int& solvable) {
    BruteForce brute(grid, active);
    const std::int32_t expected = brute.Minimum();
    const LevelSearchResult result = FindMinimumTaps(grid, active);
    // The assertions here end only this function, so the random tests ask HasFatalFailure after
    // the call.
    ASSERT_EQ(result.minimumTaps, expected)
        << test::Draw(grid) << "active " << active.x << "x" << active.y;
    ASSERT_EQ(result.solvable, expected >= 0);
    if (!result.solvable) {
        EXPECT_TRUE(result.solution.empty());
        return;
    }
    ++solvable;
    TileGrid played = grid;
    std::int32_t taps = 0;
    for (const auto& [cell, orientation] : result.solution) {
        ASSERT_TRUE(Utils::IsTurnable(played.At(cell).tile));
        ASSERT_TRUE(Utils::IsBetween(cell, {0, 0}, active));
        // Counts the quarter turns forward from the present orientation to the wanted one. Adding
        // 4 keeps the remainder from being negative: from 3 to 0 it is (0 - 3 + 4) % 4 = 1.
        const int turn =
            (static_cast<int>(orientation) - static_cast<int>(played.At(cell).orientation) + 4) % 4;
        EXPECT_GT(turn, 0) << "a cell that needs no turn is not part of the answer";
        taps += turn;
        played.At(cell).orientation = orientation;
    }
    EXPECT_EQ(taps, expected);
    LevelSolver::Path primary, secondary;
    EXPECT_TRUE(LevelSolver::IsSolved(played, primary, secondary)) << test::Draw(played);
}

// Empties random cells until brute force stays cheap. With `keepSolvable`, a
// removal that would make a solvable grid unsolvable is tried elsewhere first
// (the search only picks the sample; brute force still judges it).
void Thin(std::mt19937& rng, TileGrid& grid, Int2 active, std::size_t most, bool keepSolvable) {
    // A grid with no solution to begin with has nothing to protect, so its cells are removed
    // without asking the search.
    bool solvable = keepSolvable && FindMinimumTaps(grid, active).solvable;
    int refusals = 0;
    while (BruteForce(grid, active).Turnable() > most) {
        const Int2 p{static_cast<std::int32_t>(rng() % static_cast<unsigned>(grid.Width())),
                     static_cast<std::int32_t>(rng() % static_cast<unsigned>(grid.Height()))};
        // Terminals are not turnable, so they are not removed, and cells outside the active area
        // are left alone because they add nothing to the brute-force cost.
        if (!Utils::IsTurnable(grid.At(p).tile) || !Utils::IsBetween(p, {0, 0}, active)) continue;
        const TileData before = grid.At(p);
        grid.At(p) = {ETile::None, EOrientation::North};
        // After 50 refusals, removals are accepted unchecked. Otherwise the loop could go on for
        // ever when each remaining cell is needed for the solution.
        if (solvable && refusals < 50 && !FindMinimumTaps(grid, active).solvable) {
            grid.At(p) = before;
            ++refusals;
        }
    }
}

}  // namespace

TEST(LevelSearch, SmallCases) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Int2 active;  // {0, 0}: the whole grid
        std::int32_t taps;
        bool invalid = false;  // not a level; the solver alone might still say solved
    };
    // A tap count of -1 stands for a board that cannot be solved. In "curve three taps round" the
    // Curve must open to the west and north, and since a piece turns only one way, getting from
    // North to West takes three taps.
    const Case cases[] = {
        {"already solved", {"PN", "SN"}, {}, 0},
        {"straight: one tap, not three", {"PN", "IE", "SN"}, {}, 1},
        {"curve three taps round", {".N PN", "SE LN"}, {}, 3},
        {"cross never needs a tap", {"PN", "CE", "SN"}, {}, 0},
        {"piece outside the active area is fixed", {"PN", "IE", "SN"}, {1, 1}, -1},
        {"fitting piece outside the active area is used", {".N PN", "LN LW", "SN .N"}, {1, 3}, 1},
        {"unfitting piece outside the active area", {".N PN", "LN LN", "SN .N"}, {1, 3}, -1},
        {"terminal facing the edge", {"PN", "IN", "SS"}, {}, -1},
        {"two starts", {"SN", "PN", "SN"}, {}, -1, true},
        {"no primary end", {"IN", "SN"}, {}, -1},
        {"secondary end needs a branching piece", {".N PN .N", "SE IE EE"}, {}, -1},
        {"t-junction branches", {".N PN .N", "SE TN EE"}, {}, 2},
        {"cross branches", {".N PN .N", "SE CW EE"}, {}, 0},
        {"two secondary ends", {"EN PN EN", "SE TS EE"}, {}, -1},
    };
    for (const auto& c : cases) {
        const TileGrid grid = Grid(c.rows);
        const Int2 active = c.active == Int2{} ? grid.Size() : c.active;
        const LevelSearchResult r = FindMinimumTaps(test::Level(grid, active));
        EXPECT_EQ(r.minimumTaps, c.taps) << c.name;
        EXPECT_EQ(r.solvable, c.taps >= 0) << c.name;
        int ignored = 0;
        if (!c.invalid) ExpectExact(grid, active, ignored);
    }
    // A grid without cells counts as unsolvable, not as solved with no taps.
    EXPECT_FALSE(FindMinimumTaps(TileGrid(), {}).solvable);
}

TEST(LevelSearch, ReportsTheCellsToTurn) {
    const LevelSearchResult r = FindMinimumTaps(Grid({"PN", "IE", "SN"}), {1, 3});
    ASSERT_TRUE(r.solvable);
    ASSERT_EQ(r.solution.size(), 1u);
    // The middle of three rows is y 1, and the lone Straight there is the only cell listed; the
    // terminals are not.
    EXPECT_EQ(r.solution[0].first, (Int2{0, 1}));
    EXPECT_EQ(r.solution[0].second, EOrientation::South);  // one tap from East
}

TEST(LevelSearch, MatchesBruteForceOnRandomSmallGrids) {
    std::mt19937 rng(4242);
    int solvable = 0;
    int cases = 0;
    for (int i = 0; i < 500; ++i) {
        const auto w = static_cast<std::int32_t>(3 + rng() % 2);
        const auto h = static_cast<std::int32_t>(3 + rng() % 2);
        const bool secondary = rng() % 3 != 0;
        TileGrid grid = RandomLevelGrid(rng, w, h, secondary);
        Int2 active = grid.Size();
        // One grid in four gets a random active area, which may leave some pieces fixed.
        if (rng() % 4 == 0) {
            active = {static_cast<std::int32_t>(1 + rng() % static_cast<unsigned>(w)),
                      static_cast<std::int32_t>(1 + rng() % static_cast<unsigned>(h))};
        }
        // Eight turnable cells mean at most 4^8 = 65536 combinations for brute force. Only every
        // other grid is thinned with care for its solution, which leaves room for unsolvable ones.
        Thin(rng, grid, active, 8, i % 2 == 0);
        ++cases;
        ExpectExact(grid, active, solvable);
        if (HasFatalFailure()) return;
    }
    // Enough of both answers for the comparison to mean something.
    EXPECT_GT(solvable, cases / 4);
    // At least one grid must be unsolvable, or the -1 answer would go untested.
    EXPECT_LT(solvable, cases);
}

TEST(LevelSearch, MatchesBruteForceBeyondSixtyFourCells) {
    // Larger grids take another road inside the search; the puzzle sits in a corner.
    std::mt19937 rng(99);
    int solvable = 0;
    for (int i = 0; i < 40; ++i) {
        TileGrid small = RandomLevelGrid(rng, 4, 4, i % 2 == 0);
        Thin(rng, small, small.Size(), 8, true);
        // 81 cells are more than 64. The small board is copied to coordinates 5 to 8, so it
        // touches the last column and the top row, and brute force still has only its few pieces
        // to try.
        TileGrid grid(9, 9);
        for (std::int32_t x = 0; x < 4; ++x) {
            for (std::int32_t y = 0; y < 4; ++y) grid(x + 5, y + 5) = small(x, y);
        }
        ExpectExact(grid, grid.Size(), solvable);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(solvable, 5);
}
