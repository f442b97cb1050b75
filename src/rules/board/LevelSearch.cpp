#include "rules/board/LevelSearch.hpp"

#include <algorithm>
#include <array>
#include <queue>

#include "rules/board/LevelSolver.hpp"
#include "rules/core/Utils.hpp"

// How it works. A solved grid contains, among its links, a minimal structure
// joining the terminals: a simple path Start -> PrimaryEnd, or (with a
// SecondaryEnd) a branching cell with three disjoint simple arms to the three
// terminals. Pieces off that structure may stay as they are, so the answer is
// the cheapest such structure, where a cell costs the fewest taps that make it
// open every side the structure uses there.
//
// The search is branch and bound over those structures. Its lower bound is a
// Dijkstra distance over (cell, entry side) states that lets a walk reuse cells;
// that relaxation never overestimates, so pruning on it keeps the result exact.

namespace zt::game {
namespace {

constexpr std::int32_t kInf = 1 << 24;
constexpr std::uint8_t kNoCost = 0xFF;

constexpr int Opposite(int side) {
    return (side + 2) & 3;
}
constexpr std::uint32_t Bit(int side) {
    return 1u << static_cast<std::uint32_t>(side);
}

// Fewest taps for a cell to open at least a set of sides, per set of sides.
struct CellCosts {
    std::array<std::uint8_t, 16> cost{};
    std::array<EOrientation, 16> orientation{};
};

class Searcher {
public:
    Searcher(const TileGrid& grid, Int2 active) : grid_(grid), height_(grid.Height()) {
        const std::size_t n = grid.Cells().size();
        costs_.resize(n);
        used_.assign(n, 0);
        owner_.assign(n, -1);
        seen_.assign(n * 4, 0u);
        g_.assign(n * 4, 0);
        parent_.assign(n * 4, -1);
        cellSeen_.assign(n, 0u);
        masks_ = n <= 64;
        for (std::size_t i = 0; i < n; ++i) FillCosts(static_cast<int>(i), active);
    }

    LevelSearchResult Run() {
        LevelSearchResult result;
        const int start = Find(ETile::Start);
        const int primary = Find(ETile::PrimaryEnd);
        const int secondary = Find(ETile::SecondaryEnd);
        if (start < 0 || primary < 0 || secondary == -2) return result;

        if (secondary < 0) {
            const int side = OpenSide(start);
            const Goal goal{primary, OpenSide(primary)};
            if (side < 0 || goal.side < 0) return result;
            const std::vector<std::int32_t> toPrimary = Distances(goal);
            SearchPath(start, side, goal, toPrimary);
        } else {
            std::array<Goal, 3> goals = {Goal{start, OpenSide(start)},
                                         Goal{primary, OpenSide(primary)},
                                         Goal{secondary, OpenSide(secondary)}};
            std::int32_t base = 0;
            if (!ClaimTails(goals, base)) return result;
            const std::array<std::vector<std::int32_t>, 3> distances = {
                Distances(goals[0]), Distances(goals[1]), Distances(goals[2])};
            SearchBranches(goals, distances, base);
        }
        if (best_ >= kInf) return result;

        result.solvable = true;
        result.minimumTaps = best_;
        for (const Choice& c : bestChoices_) {
            const CellCosts& costs = costs_[static_cast<std::size_t>(c.cell)];
            if (costs.cost[c.mask] == 0) continue;
            result.solution.emplace_back(Position(c.cell), costs.orientation[c.mask]);
        }
        std::sort(result.solution.begin(), result.solution.end(), [](const auto& a, const auto& b) {
            return a.first.x != b.first.x ? a.first.x < b.first.x : a.first.y < b.first.y;
        });
        return result;
    }

private:
    // An arm ends by entering `cell` through `side`: a terminal through its only
    // opening, or the last cell of the stretch already known to lead to one.
    struct Goal {
        int cell = -1;
        int side = -1;
    };
    struct Arm {
        int cell = -1;  // first cell of the arm
        int entry = 0;  // side of that cell the arm enters by
        int target = -1;
        int targetSide = 0;
        int id = 0;  // which terminal's arm, for cells reserved to it
        const std::vector<std::int32_t>* distance = nullptr;
        std::int32_t rest = 0;  // bound for the arms after this one
    };
    struct Choice {
        int cell;
        std::uint32_t mask;
    };

    Int2 Position(int cell) const { return {cell / height_, cell % height_}; }

    int Neighbour(int cell, int side) const {
        const Int2 n = Position(cell) + LevelSolver::deltas[static_cast<std::size_t>(side)];
        return grid_.Contains(n) ? n.x * height_ + n.y : -1;
    }

    const TileData& Tile(int cell) const { return grid_.At(Position(cell)); }

    int OpenSide(int cell) const {
        const OpenSideList sides = LevelSolver::OpenSides(Tile(cell));
        return sides.count == 1 ? static_cast<int>(sides.sides[0]) : -1;
    }

    // Index of the only cell of the kind, -1 when none, -2 when several.
    int Find(ETile kind) const {
        int found = -1;
        const auto& cells = grid_.Cells();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (cells[i].tile != kind) continue;
            if (found >= 0) return -2;
            found = static_cast<int>(i);
        }
        return found;
    }

    void FillCosts(int cell, Int2 active) {
        CellCosts& c = costs_[static_cast<std::size_t>(cell)];
        c.cost.fill(kNoCost);
        const TileData& tile = Tile(cell);
        const bool turnable =
            Utils::IsTurnable(tile.tile) && Utils::IsBetween(Position(cell), {0, 0}, active);
        for (int turn = 0; turn < (turnable ? 4 : 1); ++turn) {
            const EOrientation o = Utils::Next(tile.orientation, turn);
            const std::uint32_t open = LevelSolver::OpenSides({tile.tile, o}).Mask();
            for (std::uint32_t mask = 0; mask < 16; ++mask) {
                if ((mask & open) != mask || c.cost[mask] <= turn) continue;
                c.cost[mask] = static_cast<std::uint8_t>(turn);
                c.orientation[mask] = o;
            }
        }
    }

    std::uint8_t Cost(int cell, std::uint32_t mask) const {
        return costs_[static_cast<std::size_t>(cell)].cost[mask];
    }

    // For every (cell, entry side): the least cost of entering the cell by that
    // side and going on to the goal, cell included, when cells may be reused.
    std::vector<std::int32_t> Distances(Goal goal) const {
        std::vector<std::int32_t> dist(costs_.size() * 4, kInf);
        const int target = goal.cell;
        const int side = goal.side;
        if (side < 0) return dist;
        using Item = std::pair<std::int32_t, int>;  // distance, state
        std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
        dist[static_cast<std::size_t>(target * 4 + side)] = 0;
        queue.push({0, target * 4 + side});
        while (!queue.empty()) {
            const auto [d, state] = queue.top();
            queue.pop();
            if (d != dist[static_cast<std::size_t>(state)]) continue;
            // Entering `cell` by side `entry` means coming from the cell on that side.
            const int cell = state / 4;
            const int entry = state % 4;
            const int from = Neighbour(cell, entry);
            if (from < 0) continue;
            const int exit = Opposite(entry);
            for (int in = 0; in < 4; ++in) {
                if (in == exit) continue;
                const std::uint8_t c = Cost(from, Bit(in) | Bit(exit));
                if (c == kNoCost) continue;
                const std::int32_t nd = d + c;
                auto& slot = dist[static_cast<std::size_t>(from * 4 + in)];
                if (nd < slot) {
                    slot = nd;
                    queue.push({nd, from * 4 + in});
                }
            }
        }
        return dist;
    }

    // The same distance as Distances() gives, from one state, over the cells
    // not taken yet: A* guided by the unrestricted distance, which can only be
    // lower, so the answer is still a lower bound and usually far tighter.
    // `cell` itself may be taken already when `ownStart` (the arm is standing on it).
    // Distances of `limit` or more are not needed by the caller and come back as
    // kInf, which keeps the search small.
    std::int32_t FreeDistance(const Arm& arm, int cell, int entry, std::int32_t limit,
                              bool ownStart = false) {
        if (cell < 0 || (!ownStart && Blocked(arm, cell))) return kInf;
        const auto& h = *arm.distance;
        const int first = cell * 4 + entry;
        if (h[static_cast<std::size_t>(first)] >= limit) return kInf;
        if (++stamp_ == 0) {
            std::fill(seen_.begin(), seen_.end(), 0u);
            stamp_ = 1;
        }
        auto known = [&](int state) { return seen_[static_cast<std::size_t>(state)] == stamp_; };
        using Item = std::pair<std::int32_t, int>;  // f = g + h, state
        open_.clear();
        auto push = [&](std::int32_t g, int state, int from) {
            if (known(state) && g >= g_[static_cast<std::size_t>(state)]) return;
            if (g + h[static_cast<std::size_t>(state)] >= limit) return;
            seen_[static_cast<std::size_t>(state)] = stamp_;
            g_[static_cast<std::size_t>(state)] = g;
            parent_[static_cast<std::size_t>(state)] = from;
            open_.push_back({g + h[static_cast<std::size_t>(state)], state});
            std::push_heap(open_.begin(), open_.end(), std::greater<Item>{});
        };
        push(0, first, -1);
        while (!open_.empty()) {
            std::pop_heap(open_.begin(), open_.end(), std::greater<Item>{});
            const auto [f, state] = open_.back();
            open_.pop_back();
            const std::int32_t g = g_[static_cast<std::size_t>(state)];
            if (f != g + h[static_cast<std::size_t>(state)]) continue;  // stale entry
            const int at = state / 4;
            const int in = state % 4;
            if (at == arm.target) {
                if (in != arm.targetSide) continue;
                lastState_ = state;
                return g;
            }
            for (int out = 0; out < 4; ++out) {
                if (out == in) continue;
                const std::uint8_t c = Cost(at, Bit(in) | Bit(out));
                if (c == kNoCost) continue;
                const int next = Neighbour(at, out);
                if (next < 0 || Blocked(arm, next)) continue;
                const int nextState = next * 4 + Opposite(out);
                if (h[static_cast<std::size_t>(nextState)] >= kInf) continue;
                push(g + c, nextState, state);
            }
        }
        return kInf;
    }

    // The walk the last FreeDistance found, as choices, if it never enters a cell
    // twice: then it is a real arm and its cost is exact.
    bool LastWalkIsSimple(std::vector<Choice>& walk) {
        walk.clear();
        if (++cellStamp_ == 0) {
            std::fill(cellSeen_.begin(), cellSeen_.end(), 0u);
            cellStamp_ = 1;
        }
        int next = lastState_;
        for (int state = parent_[static_cast<std::size_t>(next)]; state >= 0;
             next = state, state = parent_[static_cast<std::size_t>(state)]) {
            const auto cell = static_cast<std::size_t>(state / 4);
            if (cellSeen_[cell] == cellStamp_) return false;
            cellSeen_[cell] = cellStamp_;
            walk.push_back({state / 4, Bit(state % 4) | Bit(Opposite(next % 4))});
        }
        return true;
    }

    std::int32_t Bound(const Arm& arm) const {
        if (arm.cell < 0) return kInf;
        return (*arm.distance)[static_cast<std::size_t>(arm.cell * 4 + arm.entry)];
    }

    // Arm leaving `from` by `side` towards `goal`.
    Arm MakeArm(int from, int side, Goal goal, const std::vector<std::int32_t>& distance,
                int id = 0) const {
        Arm arm;
        arm.id = id;
        arm.cell = Neighbour(from, side);
        arm.entry = Opposite(side);
        arm.target = goal.cell;
        arm.targetSide = goal.side;
        arm.distance = &distance;
        return arm;
    }

    void SearchPath(int start, int side, Goal goal, const std::vector<std::int32_t>& distance) {
        arms_[0] = MakeArm(start, side, goal, distance);
        armCount_ = 1;
        if (Bound(arms_[0]) >= kInf) return;
        used_[static_cast<std::size_t>(start)] = 1;
        Enter(0, arms_[0].cell, arms_[0].entry, 0, nullptr);
        used_[static_cast<std::size_t>(start)] = 0;
    }

    bool IsTerminal(int cell) const {
        const ETile t = Tile(cell).tile;
        return t == ETile::Start || t == ETile::PrimaryEnd || t == ETile::SecondaryEnd;
    }

    bool CanBranch(int cell) const {
        for (int closed = 0; closed < 4; ++closed) {
            if (Cost(cell, 0xFu & ~Bit(closed)) != kNoCost) return true;
        }
        return false;
    }

    // A cell another arm holds, or one reserved to another arm.
    bool Blocked(const Arm& arm, int cell) const {
        if (cell == arm.target) return false;
        const std::size_t i = static_cast<std::size_t>(cell);
        return used_[i] != 0 || (owner_[i] >= 0 && owner_[i] != arm.id);
    }

    // Walks out from each terminal while the way on is forced. The cell a
    // terminal opens onto is on that terminal's arm in every solution unless it
    // can branch, so it is reserved to that arm; when it also has a single usable
    // exit it is settled outright and the walk goes on. Two arms needing the same
    // cell is then an immediate answer instead of a long search. False when an
    // arm is proven impossible. Settled cells are marked used and kept as choices.
    bool ClaimTails(std::array<Goal, 3>& goals, std::int32_t& base) {
        for (const Goal& g : goals) {
            if (g.side < 0) return false;
        }
        for (bool changed = true; changed;) {
            changed = false;
            for (std::size_t i = 0; i < 3; ++i) {
                Goal& goal = goals[i];
                const auto id = static_cast<std::int8_t>(i);
                const int cell = Neighbour(goal.cell, goal.side);
                if (cell < 0 || IsTerminal(cell) || used_[static_cast<std::size_t>(cell)] != 0) {
                    return false;
                }
                if (CanBranch(cell)) continue;
                std::int8_t& owner = owner_[static_cast<std::size_t>(cell)];
                if (owner >= 0 && owner != id) return false;
                if (owner != id) {
                    owner = id;
                    changed = true;
                }
                const int entry = Opposite(goal.side);  // walking away from the terminal
                int exits = 0;
                int exit = -1;
                for (int side = 0; side < 4; ++side) {
                    if (side == entry || Cost(cell, Bit(entry) | Bit(side)) == kNoCost) continue;
                    const int next = Neighbour(cell, side);
                    if (next < 0 || IsTerminal(next) ||
                        used_[static_cast<std::size_t>(next)] != 0 ||
                        (owner_[static_cast<std::size_t>(next)] >= 0 &&
                         owner_[static_cast<std::size_t>(next)] != id) ||
                        Cost(next, Bit(Opposite(side))) == kNoCost) {
                        continue;
                    }
                    ++exits;
                    exit = side;
                }
                if (exits == 0) return false;
                if (exits > 1) continue;
                const std::uint32_t mask = Bit(entry) | Bit(exit);
                used_[static_cast<std::size_t>(cell)] = 1;
                base += Cost(cell, mask);
                current_.push_back({cell, mask});
                goal = {cell, exit};
                changed = true;
            }
        }
        return true;
    }

    // Tries every branching cell and every way of sending its three sides to the
    // three arms, cheapest bound first.
    void SearchBranches(const std::array<Goal, 3>& goals,
                        const std::array<std::vector<std::int32_t>, 3>& distances,
                        std::int32_t base) {
        struct Candidate {
            std::int32_t bound;
            int cell;
            std::array<int, 3> sides;  // side towards goals[0], [1], [2]
        };
        std::vector<Candidate> candidates;
        for (int cell = 0; cell < static_cast<int>(costs_.size()); ++cell) {
            if (used_[static_cast<std::size_t>(cell)] != 0) continue;
            for (int a = 0; a < 4; ++a) {
                for (int b = 0; b < 4; ++b) {
                    for (int c = 0; c < 4; ++c) {
                        if (a == b || b == c || a == c) continue;
                        const std::uint8_t cost = Cost(cell, Bit(a) | Bit(b) | Bit(c));
                        if (cost == kNoCost) continue;
                        std::int32_t bound = base + cost;
                        const std::array<int, 3> sides = {a, b, c};
                        for (std::size_t k = 0; k < 3 && bound < kInf; ++k) {
                            bound += Bound(MakeArm(cell, sides[k], goals[k], distances[k],
                                                   static_cast<int>(k)));
                        }
                        if (bound < kInf) candidates.push_back({bound, cell, sides});
                    }
                }
            }
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& x, const Candidate& y) { return x.bound < y.bound; });

        // A quick pass first: each branching cell with its arms walked greedily.
        // A good early answer lets the full pass skip most cells.
        for (int pass = 0; pass < 2; ++pass) {
            for (const Candidate& candidate : candidates) {
                if (candidate.bound >= best_) break;
                std::array<Arm, 3> arms;
                for (std::size_t k = 0; k < 3; ++k) {
                    arms[k] = MakeArm(candidate.cell, candidate.sides[k], goals[k], distances[k],
                                      static_cast<int>(k));
                }
                // The arm with the largest bound is the likeliest to fail; try it first.
                std::stable_sort(arms.begin(), arms.end(),
                                 [&](const Arm& x, const Arm& y) { return Bound(x) > Bound(y); });
                arms[2].rest = 0;
                arms[1].rest = Bound(arms[2]);
                arms[0].rest = arms[1].rest + Bound(arms[1]);
                arms_ = arms;
                armCount_ = 3;

                const std::uint32_t mask =
                    Bit(candidate.sides[0]) | Bit(candidate.sides[1]) | Bit(candidate.sides[2]);
                const std::int32_t spent = base + Cost(candidate.cell, mask);
                used_[static_cast<std::size_t>(candidate.cell)] = 1;
                current_.push_back({candidate.cell, mask});
                if (pass == 1) {
                    Enter(0, arms_[0].cell, arms_[0].entry, spent, nullptr);
                } else if (const Arm& first = arms_[0]; first.cell >= 0 &&
                                                        first.cell != first.target &&
                                                        !Blocked(first, first.cell)) {
                    used_[static_cast<std::size_t>(first.cell)] = 1;
                    LaterBounds ignored;
                    Settle(0, first.cell, first.entry, spent, nullptr, ignored);
                    used_[static_cast<std::size_t>(first.cell)] = 0;
                }
                current_.pop_back();
                used_[static_cast<std::size_t>(candidate.cell)] = 0;
            }
        }
    }

    // Free distances of the arms still to come, with the cells each one's walk
    // went through. Taking a cell off such a walk cannot change the distance, so
    // a child node inherits it instead of searching again.
    struct LaterBounds {
        std::array<std::int32_t, 3> distance{};
        std::array<std::uint64_t, 3> cells{};
        std::array<bool, 3> known{};
    };

    // The arm `k` enters `cell` by side `entry`, `spent` taps paid so far.
    void Enter(int k, int cell, int entry, std::int32_t spent, const LaterBounds* inherited) {
        const Arm& arm = arms_[static_cast<std::size_t>(k)];
        if (cell == arm.target) {
            if (entry != arm.targetSide) return;
            if (k + 1 == armCount_) {
                if (spent < best_) {
                    best_ = spent;
                    bestChoices_ = current_;
                }
                return;
            }
            const Arm& next = arms_[static_cast<std::size_t>(k + 1)];
            Enter(k + 1, next.cell, next.entry, spent, inherited);
            return;
        }
        if (cell < 0 || Blocked(arm, cell)) return;

        used_[static_cast<std::size_t>(cell)] = 1;
        LaterBounds mine;
        const bool settled = Settle(k, cell, entry, spent, inherited, mine);
        if (!settled) Expand(k, cell, entry, spent, mine);
        used_[static_cast<std::size_t>(cell)] = 0;
    }

    // Bounds the subtree below (`cell` already taken by arm `k`) with the free
    // distances of this arm and of the arms still to come, over the cells not yet
    // taken. Then tries to finish greedily: this arm's cheapest walk, then each
    // later arm's around it. If every walk is simple the result is a real
    // solution; if it also meets the bound, the subtree is done. True when no
    // further search is needed here.
    bool Settle(int k, int cell, int entry, std::int32_t spent, const LaterBounds* inherited,
                LaterBounds& mine) {
        const Arm& arm = arms_[static_cast<std::size_t>(k)];
        const std::int32_t own = FreeDistance(arm, cell, entry, best_ - spent - arm.rest, true);
        std::int32_t bound = spent + own;
        if (bound + arm.rest >= best_) return true;
        const bool simple = LastWalkIsSimple(walk_);
        const std::uint64_t cellBit = masks_ ? std::uint64_t{1} << cell : 0;
        for (int j = k + 1; j < armCount_ && bound < best_; ++j) {
            const auto i = static_cast<std::size_t>(j);
            if (inherited != nullptr && inherited->known[i] &&
                (inherited->cells[i] & cellBit) == 0) {
                mine.distance[i] = inherited->distance[i];
                mine.cells[i] = inherited->cells[i];
            } else {
                const Arm& later = arms_[i];
                mine.distance[i] =
                    FreeDistance(later, later.cell, later.entry, best_ - bound - later.rest);
                mine.cells[i] = mine.distance[i] < kInf ? LastWalkCells() : 0;
            }
            mine.known[i] = masks_;
            bound += mine.distance[i];
            if (bound + arms_[i].rest >= best_) return true;
        }
        if (bound >= best_) return true;
        if (!simple) return false;

        greedy_ = walk_;
        std::int32_t total = spent + own;
        marked_.clear();
        Mark(walk_);
        bool complete = true;
        for (int j = k + 1; j < armCount_ && complete; ++j) {
            const Arm& later = arms_[static_cast<std::size_t>(j)];
            const std::int32_t d = FreeDistance(later, later.cell, later.entry, best_ - total);
            complete = d < kInf && LastWalkIsSimple(walk_);
            if (!complete) break;
            total += d;
            greedy_.insert(greedy_.end(), walk_.begin(), walk_.end());
            Mark(walk_);
        }
        for (int m : marked_) used_[static_cast<std::size_t>(m)] = 0;
        if (!complete) return false;
        if (total < best_) {
            best_ = total;
            bestChoices_ = current_;
            bestChoices_.insert(bestChoices_.end(), greedy_.begin(), greedy_.end());
        }
        return total <= bound;
    }

    // Cells of the walk the last FreeDistance found (grids of up to 64 cells).
    std::uint64_t LastWalkCells() const {
        if (!masks_) return 0;
        std::uint64_t cells = 0;
        for (int state = parent_[static_cast<std::size_t>(lastState_)]; state >= 0;
             state = parent_[static_cast<std::size_t>(state)]) {
            cells |= std::uint64_t{1} << (state / 4);
        }
        return cells;
    }

    void Mark(const std::vector<Choice>& walk) {
        for (const Choice& c : walk) {
            auto& u = used_[static_cast<std::size_t>(c.cell)];
            if (u == 0) {
                u = 1;
                marked_.push_back(c.cell);
            }
        }
    }

    void Expand(int k, int cell, int entry, std::int32_t spent, const LaterBounds& bounds) {
        const Arm& arm = arms_[static_cast<std::size_t>(k)];
        struct Step {
            std::int32_t bound;
            std::int32_t cost;
            int next;
            int side;
        };
        std::array<Step, 3> steps;
        int count = 0;
        for (int side = 0; side < 4; ++side) {
            if (side == entry) continue;
            const std::uint8_t cost = Cost(cell, Bit(entry) | Bit(side));
            if (cost == kNoCost) continue;
            const int next = Neighbour(cell, side);
            if (next < 0 || Blocked(arm, next)) continue;
            const std::int32_t h =
                (*arm.distance)[static_cast<std::size_t>(next * 4 + Opposite(side))];
            if (h >= kInf) continue;
            const std::int32_t bound = spent + cost + h + arm.rest;
            if (bound >= best_) continue;
            steps[static_cast<std::size_t>(count++)] = {bound, cost, next, side};
        }
        // At most three steps: an insertion sort, stable and without library overhead.
        for (int i = 1; i < count; ++i) {
            for (int j = i; j > 0 && steps[static_cast<std::size_t>(j)].bound <
                                         steps[static_cast<std::size_t>(j - 1)].bound;
                 --j) {
                std::swap(steps[static_cast<std::size_t>(j)],
                          steps[static_cast<std::size_t>(j - 1)]);
            }
        }
        for (int i = 0; i < count; ++i) {
            const Step& s = steps[static_cast<std::size_t>(i)];
            if (s.bound >= best_) break;
            current_.push_back({cell, Bit(entry) | Bit(s.side)});
            Enter(k, s.next, Opposite(s.side), spent + s.cost, &bounds);
            current_.pop_back();
        }
    }

    const TileGrid& grid_;
    std::int32_t height_;
    std::vector<CellCosts> costs_;
    std::vector<std::uint8_t> used_;
    std::vector<std::int8_t> owner_;  // arm a cell is reserved to, -1 for none
    std::array<Arm, 3> arms_{};
    int armCount_ = 0;
    std::int32_t best_ = kInf;
    std::vector<Choice> current_;
    std::vector<Choice> bestChoices_;
    // Scratch space of FreeDistance, reused between calls.
    std::vector<std::uint32_t> seen_;
    std::vector<std::int32_t> g_;
    std::vector<std::pair<std::int32_t, int>> open_;
    std::vector<int> parent_;
    std::uint32_t stamp_ = 0;
    int lastState_ = -1;
    std::vector<std::uint32_t> cellSeen_;
    std::uint32_t cellStamp_ = 0;
    std::vector<Choice> walk_;
    std::vector<Choice> greedy_;
    std::vector<int> marked_;
    bool masks_ = false;  // cells fit one 64-bit set
};

}  // namespace

LevelSearchResult FindMinimumTaps(const TileGrid& grid, Int2 activeDimensions) {
    if (grid.Empty()) return {};
    Searcher searcher(grid, activeDimensions);
    return searcher.Run();
}

LevelSearchResult FindMinimumTaps(const LevelData& level) {
    return FindMinimumTaps(level.Tiles(), level.activeDimensions);
}

}  // namespace zt::game
