#include "rules/board/LevelSolver.hpp"

#include <algorithm>
#include <cstddef>

#include "rules/core/Utils.hpp"

namespace zt::game {
namespace {

// Open sides of every kind in every orientation, worked out once from the table
// at North by the rotation rule.
constexpr std::array<std::array<OpenSideList, 4>, 8> MakeTurnedSides() {
    std::array<std::array<OpenSideList, 4>, 8> out{};
    for (std::size_t k = 0; k < out.size(); ++k) {
        for (int o = 0; o < 4; ++o) {
            OpenSideList turned = LevelSolver::connections[k];
            for (std::int32_t i = 0; i < turned.count; ++i) {
                auto& side = turned.sides[static_cast<std::size_t>(i)];
                side = Utils::Next(side, o);
            }
            out[k][static_cast<std::size_t>(o)] = turned;
        }
    }
    return out;
}
constexpr auto kTurnedSides = MakeTurnedSides();
constexpr OpenSideList kNoSides{};

const OpenSideList& SidesOf(TileData cell) {
    if (!LevelSolver::HasConnections(cell.tile)) return kNoSides;
    return kTurnedSides[static_cast<std::size_t>(cell.tile)]
                       [static_cast<std::size_t>(cell.orientation) & 3u];
}

struct Frame {
    Int2 cell;
    const OpenSideList* sides;
    std::int32_t next;  // index of the next side to try
};

// The visited list as the caller handed it in: linear membership, append only.
struct ListVisited {
    LevelSolver::Path& list;
    bool Contains(Int2 p) const { return std::find(list.begin(), list.end(), p) != list.end(); }
    void Add(Int2 p) { list.push_back(p); }
};

// The same set as bits: a cell is never added twice and never removed, so
// membership answers are identical to the list's.
struct BitVisited {
    std::uint64_t* words;
    std::int32_t height;
    std::size_t Index(Int2 p) const {
        return static_cast<std::size_t>(p.x) * static_cast<std::size_t>(height) +
               static_cast<std::size_t>(p.y);
    }
    bool Contains(Int2 p) const {
        const std::size_t i = Index(p);
        return (words[i / 64] >> (i % 64)) & 1u;
    }
    void Add(Int2 p) {
        const std::size_t i = Index(p);
        words[i / 64] |= std::uint64_t{1} << (i % 64);
    }
};

// The recursive search unrolled onto an explicit stack, so a long chain cannot
// exhaust the call stack. Each frame is one cell whose remaining sides are still
// to be tried; popping a frame is returning false from that cell.
// `freshPath` means the path list started empty, so the cell to remove on a
// dead end is always the last one.
template <typename Visited>
bool Search(const TileGrid& grid, Int2 start, ETile goal, LevelSolver::Path* path, Visited& visited,
            Frame* stack, bool freshPath) {
    auto removeFromPath = [&](Int2 p) {
        if (path == nullptr) return;
        if (freshPath) {
            path->pop_back();
        } else if (auto it = std::find(path->begin(), path->end(), p); it != path->end()) {
            path->erase(it);
        }
    };

    if (path != nullptr) path->push_back(start);
    const TileData& first = grid.At(start);
    if (first.tile == goal) return true;
    visited.Add(start);
    if (!LevelSolver::HasConnections(first.tile)) {
        removeFromPath(start);
        return false;
    }

    const Int2 size = grid.Size();
    std::size_t depth = 0;
    stack[depth++] = {start, &SidesOf(first), 0};
    while (depth > 0) {
        Frame& frame = stack[depth - 1];
        if (frame.next >= frame.sides->count) {
            removeFromPath(frame.cell);
            --depth;
            continue;
        }
        const EOrientation side = frame.sides->sides[static_cast<std::size_t>(frame.next++)];
        const Int2 n = frame.cell + LevelSolver::deltas[static_cast<std::size_t>(side)];
        if (!Utils::IsBetween(n, {0, 0}, size) || visited.Contains(n)) continue;
        const TileData& neighbour = grid.At(n);
        if (!LevelSolver::HasConnections(neighbour.tile)) continue;
        // Sides of a piece are distinct, so at most one of them faces back.
        const OpenSideList& back = SidesOf(neighbour);
        if (!back.Contains(Utils::Next(side, 2))) continue;

        if (path != nullptr) path->push_back(n);
        if (neighbour.tile == goal) return true;
        visited.Add(n);
        stack[depth++] = {n, &back, 0};
    }
    return false;
}

// Stack space for the searches of one IsSolved call; grids up to this many
// cells need no heap at all.
constexpr std::size_t kInlineCells = 512;

}  // namespace

OpenSideList LevelSolver::OpenSides(TileData cell) {
    return SidesOf(cell);
}

bool LevelSolver::TryFindPosition(const TileGrid& grid, ETile kind, Int2& position) {
    const auto& cells = grid.Cells();
    const std::int32_t height = grid.Height();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].tile == kind) {
            // Storage is x-major, so a linear scan is x outer, y inner.
            position = {static_cast<std::int32_t>(i / static_cast<std::size_t>(height)),
                        static_cast<std::int32_t>(i % static_cast<std::size_t>(height))};
            return true;
        }
    }
    position = {-1, -1};
    return false;
}

bool LevelSolver::AreConnected(const TileGrid& grid, Int2 current, ETile goal, Path* path,
                               Path* visited) {
    if (!grid.Contains(current)) return false;
    std::vector<Frame> stack(grid.Cells().size());
    Path ownVisited;
    ListVisited list{visited != nullptr ? *visited : ownVisited};
    return Search(grid, current, goal, path, list, stack.data(), false);
}

bool LevelSolver::IsSolved(const TileGrid& grid, Path& primaryPath, Path& secondaryPath) {
    const std::size_t cellCount = grid.Cells().size();
    const std::size_t wordCount = (cellCount + 63) / 64;

    std::array<Frame, kInlineCells> inlineStack;
    std::array<std::uint64_t, kInlineCells / 64> inlineWords;
    std::vector<Frame> heapStack;
    std::vector<std::uint64_t> heapWords;
    Frame* stack = inlineStack.data();
    std::uint64_t* words = inlineWords.data();
    if (cellCount > kInlineCells) {
        heapStack.resize(cellCount);
        heapWords.resize(wordCount);
        stack = heapStack.data();
        words = heapWords.data();
    }
    auto freshVisited = [&] {
        std::fill(words, words + wordCount, std::uint64_t{0});
        return BitVisited{words, grid.Height()};
    };

    secondaryPath.clear();
    bool secondaryLinked = true;
    Int2 position;
    if (TryFindPosition(grid, ETile::SecondaryEnd, position)) {
        BitVisited visited = freshVisited();
        secondaryLinked =
            Search(grid, position, ETile::Start, &secondaryPath, visited, stack, true);
    }
    std::reverse(secondaryPath.begin(), secondaryPath.end());

    primaryPath.clear();
    bool primaryLinked = false;
    if (TryFindPosition(grid, ETile::PrimaryEnd, position)) {
        const ETile goal = secondaryPath.empty() ? ETile::Start : ETile::SecondaryEnd;
        BitVisited visited = freshVisited();
        primaryLinked = Search(grid, position, goal, &primaryPath, visited, stack, true);
    }
    std::reverse(primaryPath.begin(), primaryPath.end());

    return secondaryLinked && primaryLinked;
}

bool LevelSolver::IsValid(const LevelData* level, std::string& message) {
    message.clear();
    if (level == nullptr) return false;
    const TileGrid& grid = level->Tiles();
    if (grid.Width() == 0) {
        message = "Missing start tile";
        return false;
    }
    int starts = 0;
    int primaryEnds = 0;
    int secondaryEnds = 0;
    for (const TileData& cell : grid.Cells()) {
        starts += cell.tile == ETile::Start ? 1 : 0;
        primaryEnds += cell.tile == ETile::PrimaryEnd ? 1 : 0;
        secondaryEnds += cell.tile == ETile::SecondaryEnd ? 1 : 0;
        if (starts >= 2) {
            message = "Too many start tiles";
            return false;
        }
        if (secondaryEnds >= 2 || primaryEnds >= 2) {
            message = "Too many end tiles";
            return false;
        }
    }
    if (starts == 0) {
        message = "Missing start tile";
        return false;
    }
    if (primaryEnds == 0) {
        message = "Missing primary end tile";
        return false;
    }
    return true;
}

}  // namespace zt::game
