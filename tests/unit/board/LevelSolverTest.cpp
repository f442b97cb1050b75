/*
 * Checks the level solver in two ways: against small hand-drawn grids with known answers, and
 * against a plain recursive search run on the same random grids. The hand-drawn tests fix the
 * open-side table, the scan order, the solved and valid rules, and the order in which cells enter
 * the path and visited lists. The random tests compare the answer and the exact lists of both
 * searches, so a change of exploration order can fail even when the answer stays right. The
 * reference borrows TryFindPosition from the solver, so the scan order has its own test.
 */
#include "rules/board/LevelSolver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "board/BoardTestUtil.hpp"
#include "rules/core/Utils.hpp"

using namespace zt;
using namespace zt::game;
using test::Cells;
using test::Grid;
using Path = LevelSolver::Path;

namespace {

constexpr auto N = EOrientation::North;
constexpr auto E = EOrientation::East;
constexpr auto S = EOrientation::South;
constexpr auto W = EOrientation::West;

// The search written the plain way, with lists and recursion, and its own copy of
// the open-side table: the solver must give exactly the same answers and paths.
const std::vector<EOrientation>* ReferenceSides(ETile t) {
    // Rows are indexed by the numeric value of ETile and hold the open sides at orientation North.
    // The order inside a row matters, because the search tries sides in that order and the tests
    // compare whole paths. The table is static, so the returned pointers stay valid between calls.
    static const std::vector<std::vector<EOrientation>> table = {
        {}, {N}, {S}, {S}, {N, E, S, W}, {N, E}, {N, S}, {E, S, W}};
    const auto i = static_cast<int>(t);
    if (i < 1 || i > 7) return nullptr;
    return &table[static_cast<std::size_t>(i)];
}

// Depth-first search from current to a cell of the goal kind. A cell joins path on entry and is
// taken out again when its sides have all failed, so a path that began empty ends up holding just
// the route. Cells stay in visited after a failure, which stops loops from running forever and
// dead branches from being walked twice. The goal test comes before the visited push, so a goal
// cell ends the path but is not added to visited.
bool ReferenceAreConnected(const TileGrid& grid, Int2 current, ETile goal, Path* path,
                           Path* visited) {
    if (path != nullptr) path->push_back(current);
    const TileData cell = grid.At(current);
    if (cell.tile == goal) return true;
    Path own;
    if (visited == nullptr) visited = &own;
    visited->push_back(current);
    const Int2 size{grid.Width(), grid.Height()};
    auto removeCurrent = [&] {
        if (path == nullptr) return;
        path->erase(std::find(path->begin(), path->end(), current));
    };
    const auto* sides = ReferenceSides(cell.tile);
    if (sides == nullptr) {
        removeCurrent();
        return false;
    }
    const Int2 delta[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (EOrientation b : *sides) {
        const EOrientation s = Utils::Next(b, static_cast<int>(cell.orientation));
        const Int2 n = current + delta[static_cast<int>(s)];
        if (!Utils::IsBetween(n, {0, 0}, size)) continue;
        if (std::find(visited->begin(), visited->end(), n) != visited->end()) continue;
        const TileData next = grid.At(n);
        const auto* nextSides = ReferenceSides(next.tile);
        if (nextSides == nullptr) continue;
        // A link needs both cells open towards each other. Leaving by East (1) asks the neighbour
        // for a side that is West (1 + 2 = 3) after its own rotation. The sides in a row are
        // distinct, so one pass of this loop enters the neighbour at most once.
        for (EOrientation b2 : *nextSides) {
            if (Utils::Next(b2, static_cast<int>(next.orientation)) == Utils::Next(s, 2) &&
                ReferenceAreConnected(grid, n, goal, path, visited)) {
                return true;
            }
        }
    }
    removeCurrent();
    return false;
}

// Both searches run from an end back towards the start, hence the two reversals. When a secondary
// route was found, the primary search aims for a SecondaryEnd cell; otherwise it aims for Start. A
// grid whose secondary end is not linked can therefore still report a primary path, although the
// answer is false. A missing secondary end counts as solved, a missing primary end does not.
bool ReferenceIsSolved(const TileGrid& grid, Path& primary, Path& secondary) {
    secondary.clear();
    bool a = true;
    Int2 p;
    if (LevelSolver::TryFindPosition(grid, ETile::SecondaryEnd, p)) {
        a = ReferenceAreConnected(grid, p, ETile::Start, &secondary, nullptr);
    }
    std::reverse(secondary.begin(), secondary.end());
    primary.clear();
    bool b = false;
    if (LevelSolver::TryFindPosition(grid, ETile::PrimaryEnd, p)) {
        b = ReferenceAreConnected(grid, p, secondary.empty() ? ETile::Start : ETile::SecondaryEnd,
                                  &primary, nullptr);
    }
    std::reverse(primary.begin(), primary.end());
    return a && b;
}

TileGrid RandomGrid(std::mt19937& rng, std::int32_t width, std::int32_t height) {
    TileGrid grid(width, height);
    for (std::int32_t x = 0; x < width; ++x) {
        for (std::int32_t y = 0; y < height; ++y) {
            // Mostly pieces, some terminals (sometimes two of a kind), a few empty cells.
            const auto r = rng() % 100;
            // The bounds are cumulative: 4 in 100 for Start, 4 for PrimaryEnd, 3 for SecondaryEnd,
            // 7 for None and the other 82 for a piece. 4 + rng() % 4 yields 4..7, Cross to
            // TJunction.
            const ETile kind = r < 4    ? ETile::Start
                               : r < 8  ? ETile::PrimaryEnd
                               : r < 11 ? ETile::SecondaryEnd
                               : r < 18 ? ETile::None
                                        : static_cast<ETile>(4 + rng() % 4);
            grid(x, y) = {kind, static_cast<EOrientation>(rng() % 4)};
        }
    }
    return grid;
}

}  // namespace

TEST(LevelSolverTables, OpenSidesFollowTheRotationRule) {
    struct Case {
        ETile tile;
        std::vector<std::vector<EOrientation>> byOrientation;  // N, E, S, W
    };
    // The lists are compared in order, not as sets: a Cross opens all four sides at every
    // orientation, yet turned to East it must list E, S, W, N.
    const Case cases[] = {
        {ETile::None, {{}, {}, {}, {}}},
        {ETile::Start, {{N}, {E}, {S}, {W}}},
        {ETile::PrimaryEnd, {{S}, {W}, {N}, {E}}},
        {ETile::SecondaryEnd, {{S}, {W}, {N}, {E}}},
        {ETile::Cross, {{N, E, S, W}, {E, S, W, N}, {S, W, N, E}, {W, N, E, S}}},
        {ETile::Curve, {{N, E}, {E, S}, {S, W}, {W, N}}},
        {ETile::Straight, {{N, S}, {E, W}, {S, N}, {W, E}}},
        {ETile::TJunction, {{E, S, W}, {S, W, N}, {W, N, E}, {N, E, S}}},
    };
    for (const auto& c : cases) {
        for (int o = 0; o < 4; ++o) {
            const OpenSideList open =
                LevelSolver::OpenSides({c.tile, static_cast<EOrientation>(o)});
            const std::vector<EOrientation> got(open.begin(), open.end());
            EXPECT_EQ(got, c.byOrientation[static_cast<std::size_t>(o)])
                << ToString(c.tile) << " at " << ToString(static_cast<EOrientation>(o));
        }
    }
    EXPECT_EQ(LevelSolver::OpenSides({static_cast<ETile>(42), N}).count, 0);
    EXPECT_EQ(LevelSolver::deltas[static_cast<int>(N)], (Int2{0, 1}));
    EXPECT_EQ(LevelSolver::deltas[static_cast<int>(E)], (Int2{1, 0}));
    EXPECT_EQ(LevelSolver::deltas[static_cast<int>(S)], (Int2{0, -1}));
    EXPECT_EQ(LevelSolver::deltas[static_cast<int>(W)], (Int2{-1, 0}));
}

TEST(LevelSolverFind, ScansXOuterThenYAndReportsMissing) {
    // Rows are drawn from the top down, so the last row is y = 0: the Start in the first row is at
    // (0, 2) and the one in the last row at (1, 0).
    const TileGrid grid = Grid({
        "SN .N",
        ".N .N",
        ".N SN",
    });
    Int2 p{7, 7};
    ASSERT_TRUE(LevelSolver::TryFindPosition(grid, ETile::Start, p));
    EXPECT_EQ(p, (Int2{0, 2}));  // column 0 comes before (1, 0)
    EXPECT_FALSE(LevelSolver::TryFindPosition(grid, ETile::PrimaryEnd, p));
    EXPECT_EQ(p, (Int2{-1, -1}));
    EXPECT_FALSE(LevelSolver::TryFindPosition(TileGrid(), ETile::None, p));
}

TEST(LevelSolverIsSolved, EdgeCases) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool solved;
        Path primary;
        Path secondary;
    };
    // Each cell is a kind letter followed by its orientation letter. An end opens South at N, so
    // PN above SN links. In the branch case the primary search goes from (1,1) to the T at (1,0),
    // which at S tries W first: Start is not the goal there and leads no further, so (0,0) is
    // dropped. N is already visited, and E reaches the SecondaryEnd at (2,0). Reversed, the path
    // is (2,0), (1,0), (1,1).
    const Case cases[] = {
        {"1x2 start below end", {"PN", "SN"}, true, {{0, 0}, {0, 1}}, {}},
        {"end turned away", {"PE", "SN"}, false, {}, {}},
        {"straight across the line", {"PN", "IE", "SN"}, false, {}, {}},
        {"straight along the line", {"PN", "IS", "SN"}, true, {{0, 0}, {0, 1}, {0, 2}}, {}},
        {"only the start opens towards the end", {"PW", "SN"}, false, {}, {}},
        {"only the end opens towards the start", {"PN", "SE"}, false, {}, {}},
        {"no wrap-around at the edges", {"SW IE PW"}, false, {}, {}},
        {"secondary linked, primary not",
         {"PN .N .N", "SE IE EE"},
         false,
         {},
         {{0, 0}, {1, 0}, {2, 0}}},
        {"primary linked, secondary not",
         {"EN .N .N", "SE IE PE"},
         false,
         {{0, 0}, {1, 0}, {2, 0}},
         {}},
        {"both linked through a branch",
         {".N PN .N", "SE TS EE"},
         true,
         {{2, 0}, {1, 0}, {1, 1}},
         {{0, 0}, {1, 0}, {2, 0}}},
        {"no primary end", {"EN", "SN"}, false, {}, {{0, 0}, {0, 1}}},
        {"either of two starts will do", {"SN PW SW"}, true, {{2, 0}, {1, 0}}, {}},
        {"first route found, not the shortest",
         {".N LE LS", ".N CN CN", ".N PS SN"},
         true,
         {{2, 0}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {1, 0}},
         {}},
        {"dead branch left out of the path",
         {".N LE LS", ".N CE CN", ".N PS SN"},
         true,
         {{2, 0}, {2, 1}, {1, 1}, {1, 0}},
         {}},
    };
    // The last two grids differ by one turn of the Cross at (1,1). At N it tries North first and
    // takes the long way over the top row, six cells in all. At E it tries East first; the walk up
    // into the two curves dies and is removed, leaving four cells.
    for (const auto& c : cases) {
        const TileGrid grid = Grid(c.rows);
        Path primary{{9, 9}};
        Path secondary{{9, 9}};
        EXPECT_EQ(LevelSolver::IsSolved(grid, primary, secondary), c.solved) << c.name;
        EXPECT_EQ(Cells(primary), Cells(c.primary)) << c.name;
        EXPECT_EQ(Cells(secondary), Cells(c.secondary)) << c.name;
    }
}

TEST(LevelSolverIsSolved, OneTapTurnsAStraightIntoPlace) {
    TileGrid grid = Grid({"PN", "IE", "SN"});
    Path primary, secondary;
    ASSERT_FALSE(LevelSolver::IsSolved(grid, primary, secondary));
    grid(0, 1).orientation = Utils::Next(grid(0, 1).orientation, 1);
    EXPECT_TRUE(LevelSolver::IsSolved(grid, primary, secondary));
}

TEST(LevelSolverIsSolved, UnknownKindsAndEmptyGridsAreHarmless) {
    TileGrid grid = Grid({"PN", "CN", "SN"});
    grid(0, 1).tile = static_cast<ETile>(99);
    Path primary, secondary;
    EXPECT_FALSE(LevelSolver::IsSolved(grid, primary, secondary));
    EXPECT_FALSE(LevelSolver::IsSolved(TileGrid(), primary, secondary));
    EXPECT_FALSE(LevelSolver::IsSolved(TileGrid(4, 0), primary, secondary));
    EXPECT_TRUE(primary.empty());
    EXPECT_TRUE(secondary.empty());
}

TEST(LevelSolverAreConnected, CrossExploresInItsTurnedOrder) {
    // Four dead ends around a Cross: the visited list shows the exploration order.
    struct Case {
        char orientation;
        Path order;
    };
    const Case cases[] = {
        {'N', {{1, 1}, {1, 2}, {2, 1}, {1, 0}, {0, 1}}},
        {'E', {{1, 1}, {2, 1}, {1, 0}, {0, 1}, {1, 2}}},
        {'S', {{1, 1}, {1, 0}, {0, 1}, {1, 2}, {2, 1}}},
        {'W', {{1, 1}, {0, 1}, {1, 2}, {2, 1}, {1, 0}}},
    };
    for (const auto& c : cases) {
        // Each of the four ends is turned so that its one opening faces the Cross at (1, 1). With
        // no Start in the grid the search fails on all of them, so visited records every side
        // tried.
        const TileGrid grid =
            Grid({".N PN .N", std::string("PW C") + c.orientation + " PE", ".N PS .N"});
        Path path;
        Path visited;
        EXPECT_FALSE(LevelSolver::AreConnected(grid, {1, 1}, ETile::Start, &path, &visited));
        EXPECT_EQ(Cells(visited), Cells(c.order)) << c.orientation;
        EXPECT_TRUE(path.empty());
    }
}

TEST(LevelSolverAreConnected, GoalStaysInPathAndOutOfVisited) {
    const TileGrid grid = Grid({"PN", "SN"});
    Path path, visited;
    EXPECT_TRUE(LevelSolver::AreConnected(grid, {0, 0}, ETile::PrimaryEnd, &path, &visited));
    EXPECT_EQ(Cells(path), "(0,0)(0,1)");
    EXPECT_EQ(Cells(visited), "(0,0)");

    // Starting on a cell of the goal kind succeeds at once.
    path.clear();
    visited.clear();
    EXPECT_TRUE(LevelSolver::AreConnected(grid, {0, 1}, ETile::PrimaryEnd, &path, &visited));
    EXPECT_EQ(Cells(path), "(0,1)");
    EXPECT_TRUE(visited.empty());
}

TEST(LevelSolverAreConnected, VisitedListIsSharedAndNeverEmptied) {
    const TileGrid grid = Grid({"PN", "IN", "SN"});
    // A cell already visited is never entered again.
    Path visited{{0, 1}};
    Path path;
    // (0, 1) is the only way up, so the preset entry cuts the route. The list keeps that entry and
    // gains the start cell after it.
    EXPECT_FALSE(LevelSolver::AreConnected(grid, {0, 0}, ETile::PrimaryEnd, &path, &visited));
    EXPECT_EQ(Cells(visited), "(0,1)(0,0)");
    EXPECT_TRUE(path.empty());
    // Without lists the answer is the same as with fresh ones.
    EXPECT_TRUE(LevelSolver::AreConnected(grid, {0, 0}, ETile::PrimaryEnd, nullptr, nullptr));
    // An empty cell opens nothing; a cell outside the grid is simply not linked.
    visited.clear();
    EXPECT_FALSE(LevelSolver::AreConnected(Grid({".N"}), {0, 0}, ETile::Start, &path, &visited));
    EXPECT_EQ(Cells(visited), "(0,0)");
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(LevelSolver::AreConnected(grid, {5, -1}, ETile::Start, &path, &visited));
}

TEST(LevelSolverAreConnected, MatchesPlainListSearchOnRandomGrids) {
    std::mt19937 rng(20240611);
    for (int i = 0; i < 400; ++i) {
        const auto w = static_cast<std::int32_t>(1 + rng() % 7);
        const auto h = static_cast<std::int32_t>(1 + rng() % 7);
        const TileGrid grid = RandomGrid(rng, w, h);
        const Int2 from{static_cast<std::int32_t>(rng() % static_cast<unsigned>(w)),
                        static_cast<std::int32_t>(rng() % static_cast<unsigned>(h))};
        // Goals run over None, Start, PrimaryEnd and SecondaryEnd. With None as the goal only the
        // start cell itself can match, because a None neighbour has no side that opens back.
        const ETile goal = static_cast<ETile>(rng() % 4);
        Path path, visited, refPath, refVisited;
        // Sometimes start with a list that already holds a cell.
        if (rng() % 3 == 0) {
            // The blocked cell lies in the row y = 0 and may be the start cell itself. The start
            // is not looked up in the list, so it is then explored all the same and, unless it is
            // the goal, listed twice.
            const Int2 blocked{static_cast<std::int32_t>(rng() % static_cast<unsigned>(w)), 0};
            visited.push_back(blocked);
            refVisited.push_back(blocked);
        }
        const bool got = LevelSolver::AreConnected(grid, from, goal, &path, &visited);
        const bool want = ReferenceAreConnected(grid, from, goal, &refPath, &refVisited);
        ASSERT_EQ(got, want) << test::Draw(grid);
        ASSERT_EQ(Cells(path), Cells(refPath)) << test::Draw(grid);
        ASSERT_EQ(Cells(visited), Cells(refVisited)) << test::Draw(grid);
    }
}

TEST(LevelSolverIsSolved, MatchesPlainListSearchOnRandomGrids) {
    std::mt19937 rng(77);
    Path primary, secondary, refPrimary, refSecondary;
    int solved = 0;
    for (int i = 0; i < 3000; ++i) {
        const TileGrid grid = RandomGrid(rng, static_cast<std::int32_t>(1 + rng() % 6),
                                         static_cast<std::int32_t>(1 + rng() % 8));
        const bool got = LevelSolver::IsSolved(grid, primary, secondary);
        ASSERT_EQ(got, ReferenceIsSolved(grid, refPrimary, refSecondary)) << test::Draw(grid);
        ASSERT_EQ(Cells(primary), Cells(refPrimary)) << test::Draw(grid);
        ASSERT_EQ(Cells(secondary), Cells(refSecondary)) << test::Draw(grid);
        solved += got ? 1 : 0;
    }
    EXPECT_GE(solved, 10);  // the sample must contain solved grids to mean anything
}

TEST(LevelSolverIsSolved, LongChainOnALargeGrid) {
    // A serpentine through every cell of a 40 x 40 grid: deeper than any level.
    const std::int32_t n = 40;
    TileGrid grid(n, n);
    Path expected;
    for (std::int32_t x = 0; x < n; ++x) {
        for (std::int32_t k = 0; k < n; ++k) {
            // Even columns run upwards and odd ones downwards: column 0 ends at (0, 39) and column
            // 1 begins next to it at (1, 39). Column 39 is odd, so the chain ends at y = 0.
            const std::int32_t y = x % 2 == 0 ? k : n - 1 - k;
            expected.push_back({x, y});
            grid(x, y) = {ETile::Cross, N};
        }
    }
    grid.At(expected.front()) = {ETile::Start, N};
    // The chain ends at (39, 0) going down, so the end must open North.
    grid.At(expected.back()) = {ETile::PrimaryEnd, S};
    // Straights and Curves make the single route.
    for (std::size_t i = 1; i + 1 < expected.size(); ++i) {
        const Int2 a = expected[i - 1], p = expected[i], b = expected[i + 1];
        if (a.x == b.x) {
            grid.At(p) = {ETile::Straight, N};
        } else {
            // Turn pieces at the top and bottom rows.
            const bool top = p.y == n - 1;
            // fromWest marks the first cell of a column, entered from the left; the other turn
            // leaves a column to the right. At (0, 39) the route comes from below and goes right,
            // so E gives E and S. At (1, 39) it comes from the left and goes down, so S gives S
            // and W.
            const bool fromWest = a.x < p.x;
            EOrientation o = N;
            if (top)
                o = fromWest ? S : E;  // W+S or E+S
            else
                o = fromWest ? W : N;  // W+N or N+E
            grid.At(p) = {ETile::Curve, o};
        }
    }
    Path primary, secondary, refPrimary, refSecondary;
    ASSERT_TRUE(LevelSolver::IsSolved(grid, primary, secondary)) << test::Draw(grid);
    EXPECT_EQ(primary.size(), expected.size());
    EXPECT_EQ(Cells(primary), Cells(expected));
    EXPECT_TRUE(ReferenceIsSolved(grid, refPrimary, refSecondary));
    EXPECT_EQ(Cells(primary), Cells(refPrimary));
}

TEST(LevelSolverIsValid, FirstProblemFound) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool valid;
        const char* message;
    };
    const Case cases[] = {
        {"one of each", {"PN", "SN"}, true, ""},
        {"with a secondary end", {"EN PN", "SN .N"}, true, ""},
        {"no start", {"PN", ".N"}, false, "Missing start tile"},
        {"no primary end", {"EN", "SN"}, false, "Missing primary end tile"},
        {"two starts", {"SN PN SN"}, false, "Too many start tiles"},
        {"two primary ends", {"PN SN PN"}, false, "Too many end tiles"},
        {"two secondary ends", {"EN SN PN EN"}, false, "Too many end tiles"},
        // Scanning stops at the first rule broken: the second end comes before
        // the second start in column order.
        {"ends break first", {"PN PN SN SN"}, false, "Too many end tiles"},
        {"starts break first", {"SN SN PN PN"}, false, "Too many start tiles"},
    };
    for (const auto& c : cases) {
        const LevelData level = test::Level(Grid(c.rows));
        std::string message = "stale";
        EXPECT_EQ(LevelSolver::IsValid(level, message), c.valid) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
    }
    std::string message = "stale";
    // A null level is refused with an empty message, while a level with no cells gets the missing
    // start text: the start is named before the primary end, which is missing too.
    EXPECT_FALSE(LevelSolver::IsValid(nullptr, message));
    EXPECT_EQ(message, "");
    EXPECT_FALSE(LevelSolver::IsValid(test::Level(TileGrid()), message));
    EXPECT_EQ(message, "Missing start tile");
    EXPECT_FALSE(LevelSolver::IsValid(test::Level(TileGrid(3, 0)), message));
    EXPECT_EQ(message, "Missing start tile");
}
