/*
 * Turns one seed into a full set of puzzle levels and writes them out as JSON text.
 * GenerateAllLevels plans each level, derives the band its minimum tap count should fall in from
 * the levels made before it, and hands that band to GenerateLevel, which draws boards until one is
 * close enough. The measured minimum, not the planned one, then sets difficulty and limit and
 * feeds the bands of later levels, so the levels have to be made in order. ToLevelSource groups
 * the result by region for WriteLevelSource, while ParseGenerationConfig reads the seed and the
 * list of hand-edited ids from a settings text.
 */
#include "rules/board/LevelGenerator.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "base/JsonText.hpp"

#include "rules/board/LevelSearch.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/core/Utils.hpp"

// How a level is made. A random self-avoiding walk runs from the Start to the
// PrimaryEnd (on a region's last level a second walk branches off it to the
// SecondaryEnd); each cell of the walk gets a piece that opens the sides it
// needs, every other cell a random filler. The walk's pieces are then turned
// away from their places by a chosen number of taps, the fillers at random, and
// the exact search says what the board really needs: decoys may offer a shorter
// way, so the board is kept only when that proven minimum falls in the band.

namespace zt::game {
namespace {

// SplitMix64: the same numbers with every compiler and standard library.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform over 0 .. n-1 (n > 0); the bias of a 64-bit modulo is negligible here.
    std::int32_t Below(std::int32_t n) {
        // The remainder is taken in 64 unsigned bits and is below n, so the cast back cannot
        // overflow. A zero n would divide by zero, which is why callers check that a list has
        // entries before drawing from it.
        return static_cast<std::int32_t>(Next() % static_cast<std::uint64_t>(n));
    }
    bool Chance(std::int32_t percent) { return Below(100) < percent; }

private:
    std::uint64_t state_;
};

// Gives each salt its own seed by spreading the salt over 64 bits, combining it with the base seed
// and running one generator step. Neighbouring salts such as 3 and 4 therefore start unrelated
// number streams.
std::uint64_t Mix(std::uint64_t seed, std::uint64_t salt) {
    Rng r(seed ^ (salt * 0xD1B54A32D192ED03ull));
    return r.Next();
}

// Sides are numbered 0 to 3, and a set of sides is a mask with one bit per side: sides 0 and 2
// together are 1 | 4 = 5.
constexpr std::uint32_t Bit(int side) {
    return 1u << static_cast<std::uint32_t>(side);
}
constexpr int Opposite(int side) {
    // Adding two and wrapping at four pairs 0 with 2 and 1 with 3; for example (3 + 2) & 3 = 1.
    return (side + 2) & 3;
}
int PopCount(std::uint32_t mask) {
    int n = 0;
    // Each round clears the lowest set bit, so a mask of 1011 takes three rounds and gives 3.
    for (; mask != 0; mask &= mask - 1) ++n;
    return n;
}

std::uint32_t OpenMask(ETile tile, EOrientation o) {
    return LevelSolver::OpenSides({tile, o}).Mask();
}

// Taps (clockwise quarter turns) from orientation `o` until `tile` opens `need`;
// -1 when it never does.
int TapsToOpen(ETile tile, EOrientation o, std::uint32_t need) {
    for (int t = 0; t < 4; ++t) {
        // Extra open sides do not matter, only that the needed ones are among them. This is what
        // lets a piece with three or four openings stand in for a simpler one.
        if ((OpenMask(tile, Utils::Next(o, t)) & need) == need) return t;
    }
    return -1;
}

// Orientation a single-opening terminal needs to open `side`.
EOrientation TerminalFacing(ETile tile, int side) {
    for (const EOrientation o : AllValues<EOrientation>()) {
        // Compares the whole mask, so it matches only a tile with exactly one opening; anything
        // else falls through to North.
        if (OpenMask(tile, o) == Bit(side)) return o;
    }
    return EOrientation::North;
}

// Draws one candidate board per Build call. need_ and taken_ run parallel to the grid's cells:
// need_ collects the sides the walks use, taken_ marks cells that no walk may enter again. Build
// fills them through Place, Walk and Branch, then FillPieces chooses tiles from need_, and
// Scramble turns those tiles away from the sides need_ asks for.
class BoardBuilder {
public:
    // Both arguments are kept as references and must outlive the builder. Sharing the generator
    // means that every new attempt continues the same number stream instead of repeating the last
    // board.
    BoardBuilder(Rng& rng, const LevelPlan& plan) : rng_(rng), plan_(plan) {}

    // A fresh board that needs at most `taps` taps along its own walk; false
    // when the walk did not fit (the caller draws again).
    bool Build(std::int32_t taps, TileGrid& out, Int2& total) {
        const Int2 a = plan_.active;
        // Now and then the Start waits outside the board, in a frame column or row.
        const bool frame = rng_.Chance(30);
        const bool column = rng_.Chance(50);
        total = frame ? (column ? Int2{a.x + 1, a.y} : Int2{a.x, a.y + 1}) : a;
        // The grid has to be sized before anything else, because Index multiplies by its height.
        // The resets here also wipe whatever a failed earlier Build left behind.
        grid_ = TileGrid(total.x, total.y);
        need_.assign(static_cast<std::size_t>(total.x * total.y), 0u);
        taken_.assign(need_.size(), 0);

        Int2 start;
        int startSide = 0;
        if (frame) {
            start = column ? Int2{a.x, rng_.Below(a.y)} : Int2{rng_.Below(a.x), a.y};
            // A Start in the extra column sits at x = a.x and can only face West to reach the
            // board; one in the extra row sits at y = a.y and faces South.
            startSide = column ? 3 : 2;  // West into the board, or South
        } else {
            start = {rng_.Below(a.x), rng_.Below(a.y)};
            std::array<int, 4> sides{};
            int count = 0;
            for (int s = 0; s < 4; ++s) {
                // Only sides that lead to a cell of the board are offered, so a Start in a corner
                // chooses between two.
                if (InActive(Step(start, s))) sides[static_cast<std::size_t>(count++)] = s;
            }
            if (count == 0) return false;
            startSide = sides[static_cast<std::size_t>(rng_.Below(count))];
        }
        Place(start, ETile::Start, startSide);

        const std::int32_t area = a.x * a.y;
        // Walks may cover at most about three fifths of the board, which leaves room for fillers:
        // a 3x3 board allows 9 * 3 / 5 = 5 cells.
        const std::int32_t maxWalk = std::max(2, area * 3 / 5);
        // A piece can absorb more than one tap, so the walk is shorter than the tap count. For 8
        // taps the length is 6 + 1 plus 0 to 2, so 7 to 9 cells, before the clamp; on a 3x3 board
        // the clamp cuts that to 5.
        std::int32_t length = std::clamp(taps * 3 / 4 + 1 + rng_.Below(3), 2, maxWalk);
        // Shortens the main walk so that the branch has cells left: 9 becomes 6, and on a 5x5
        // board with a maximum of 15 the branch then gets 3 to 5 cells.
        if (plan_.secondaryEnd) length = std::max(3, length * 2 / 3);
        std::vector<Int2> walk;
        Int2 end;
        if (!Walk(start, startSide, length, walk, end)) return false;
        // The end must be placed before Branch runs, since Place marks the cell as taken and keeps
        // the second walk from crossing it.
        Place(end, ETile::PrimaryEnd, DirectionTo(end, walk.back()));

        if (plan_.secondaryEnd) {
            const std::int32_t branchLength =
                std::max(1, std::min(maxWalk - length, length / 2 + rng_.Below(3)));
            if (!Branch(walk, branchLength)) return false;
        }
        FillPieces();
        return Scramble(taps, out);
    }

private:
    // Cells are numbered column by column. Scramble reverses this with a division and a remainder
    // by the height, so the two must change together.
    std::size_t Index(Int2 p) const { return static_cast<std::size_t>(p.x * grid_.Height() + p.y); }
    bool InActive(Int2 p) const { return Utils::IsBetween(p, {0, 0}, plan_.active); }
    // The bounds test comes first and guards the lookup, as a step off the board has no valid
    // index. Frame cells count as not free, so walks stay on the active board.
    bool Free(Int2 p) const { return InActive(p) && taken_[Index(p)] == 0; }
    static Int2 Step(Int2 p, int side) {
        return p + LevelSolver::deltas[static_cast<std::size_t>(side)];
    }
    // Expects two neighbouring cells, as both callers pass; for any others it gives 0.
    static int DirectionTo(Int2 from, Int2 to) {
        for (int s = 0; s < 4; ++s) {
            if (Step(from, s) == to) return s;
        }
        return 0;
    }

    // Puts down a terminal already facing the right way. Its need_ entry stays 0 and its tile is
    // set, so FillPieces skips it and Scramble never turns it.
    void Place(Int2 p, ETile tile, int side) {
        grid_.At(p) = {tile, TerminalFacing(tile, side)};
        taken_[Index(p)] = 1;
    }

    // Self-avoiding walk of `length` cells leaving `from` by `side`, and a free
    // cell beside its last cell for the terminal that ends it.
    bool Walk(Int2 from, int side, std::int32_t length, std::vector<Int2>& walk, Int2& end) {
        Int2 at = Step(from, side);
        // Checks only the first cell; each later one was found free before the walk stepped onto
        // it.
        if (!Free(at)) return false;
        int entry = Opposite(side);
        for (std::int32_t i = 0; i < length; ++i) {
            walk.push_back(at);
            taken_[Index(at)] = 1;
            // Every cell records the side it was entered by and the side it is left by, so a plain
            // walk cell ends up with exactly two bits. The first cell's entry bit faces the Start,
            // or the branching cell when called from Branch.
            need_[Index(at)] |= Bit(entry);
            std::array<int, 4> options{};
            int count = 0;
            for (int s = 0; s < 4; ++s) {
                if (Free(Step(at, s))) options[static_cast<std::size_t>(count++)] = s;
            }
            // A dead end fails the whole walk without undoing its marks. Build gives the board up
            // in that case, and Branch restores its copies.
            if (count == 0) return false;
            // A little more often straight on than a plain random walk would.
            int out = options[static_cast<std::size_t>(rng_.Below(count))];
            const int ahead = Opposite(entry);
            // With three free sides, straight on is chosen with 25% plus a third of the remaining
            // 75%, so half the time instead of a third.
            if (Free(Step(at, ahead)) && rng_.Chance(25)) out = ahead;
            need_[Index(at)] |= Bit(out);
            if (i + 1 == length) {
                // The last cell's exit leads to a free neighbour, which becomes the terminal's
                // place. It is not marked here; the caller does that with Place.
                end = Step(at, out);
                return true;
            }
            at = Step(at, out);
            entry = Opposite(out);
        }
        return false;
    }

    // A second walk from a cell of the first to the SecondaryEnd. The cell it
    // leaves from becomes the branching piece.
    bool Branch(const std::vector<Int2>& walk, std::int32_t length) {
        // A cell without a free side uses up a try as well, so a crowded board is dropped quickly
        // and drawn again.
        for (int tries = 0; tries < 8; ++tries) {
            const Int2 at =
                walk[static_cast<std::size_t>(rng_.Below(static_cast<std::int32_t>(walk.size())))];
            std::array<int, 4> options{};
            int count = 0;
            for (int s = 0; s < 4; ++s) {
                // Sides the first walk already uses are excluded, so the branching cell gains a
                // third bit, which FillPieces later recognises.
                if ((need_[Index(at)] & Bit(s)) == 0 && Free(Step(at, s)))
                    options[static_cast<std::size_t>(count++)] = s;
            }
            if (count == 0) continue;
            const int side = options[static_cast<std::size_t>(rng_.Below(count))];
            // Walk marks cells as it goes, even when it fails. These copies let the next try start
            // from the first walk alone; the grid needs no copy because it is changed only on
            // success.
            const auto savedNeed = need_;
            const auto savedTaken = taken_;
            std::vector<Int2> arm;
            Int2 end;
            if (Walk(at, side, length, arm, end)) {
                need_[Index(at)] |= Bit(side);
                Place(end, ETile::SecondaryEnd, DirectionTo(end, arm.back()));
                return true;
            }
            need_ = savedNeed;
            taken_ = savedTaken;
        }
        return false;
    }

    // Picks tiles once all walks are known. Three needed sides take a TJunction or, one time in
    // five, a Cross. Two needed sides take a Straight when opposite and a Curve otherwise, except
    // that 12% become a TJunction whose spare opening can mislead the player.
    void FillPieces() {
        for (std::int32_t x = 0; x < grid_.Width(); ++x) {
            for (std::int32_t y = 0; y < grid_.Height(); ++y) {
                const Int2 p{x, y};
                const std::uint32_t need = need_[Index(p)];
                TileData& cell = grid_.At(p);
                if (cell.tile != ETile::None) continue;  // a terminal
                if (need != 0) {
                    cell.tile =
                        PopCount(need) == 3 ? (rng_.Chance(20) ? ETile::Cross : ETile::TJunction)
                        : rng_.Chance(12)   ? ETile::TJunction
                        : (need == (Bit(0) | Bit(2)) || need == (Bit(1) | Bit(3))) ? ETile::Straight
                                                                                   : ETile::Curve;
                } else if (!InActive(p)) {
                    // Cells of the frame column or row stay empty except for the Start.
                    cell.tile = ETile::None;
                } else {
                    // The limits are cumulative, so the shares are 12% empty, 38% Curve, 25%
                    // Straight, 21% TJunction and 4% Cross.
                    const std::int32_t roll = rng_.Below(100);
                    cell.tile = roll < 12   ? ETile::None
                                : roll < 50 ? ETile::Curve
                                : roll < 75 ? ETile::Straight
                                : roll < 96 ? ETile::TJunction
                                            : ETile::Cross;
                }
                // Final for fillers, but only provisional for walk pieces, which Scramble turns
                // again.
                cell.orientation = static_cast<EOrientation>(rng_.Below(4));
            }
        }
    }

    // Turns the walk's pieces so that putting them back takes `taps` taps in all
    // (or as many as the pieces allow), each one picked at random.
    bool Scramble(std::int32_t taps, TileGrid& out) {
        struct Piece {
            std::size_t cell;
            int taps = 0;
            int most = 0;
        };
        // Starts with every walk piece at 0 taps and finds the most it can be turned away: a
        // Straight is right again after at most 1 tap, a Curve after at most 3, and a Cross always
        // fits, so it takes none.
        std::vector<Piece> pieces;
        for (std::size_t i = 0; i < need_.size(); ++i) {
            if (need_[i] == 0) continue;
            const TileData& t = grid_.Cells()[i];
            int most = 0;
            for (const EOrientation o : AllValues<EOrientation>())
                most = std::max(most, TapsToOpen(t.tile, o, need_[i]));
            pieces.push_back({i, 0, most});
        }
        // Hands out the taps one at a time to a random piece that still has room. A Curve and two
        // Straights hold 3 + 1 + 1 = 5, so a request for 8 stops at 5.
        for (std::int32_t left = taps; left > 0; --left) {
            std::vector<std::size_t> open;
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                if (pieces[k].taps < pieces[k].most) open.push_back(k);
            }
            if (open.empty()) break;
            ++pieces[open[static_cast<std::size_t>(
                         rng_.Below(static_cast<std::int32_t>(open.size())))]]
                  .taps;
        }
        // Pieces with 0 taps go through here too, since FillPieces left them in a random
        // orientation.
        for (const Piece& piece : pieces) {
            const Int2 p{static_cast<std::int32_t>(piece.cell) / grid_.Height(),
                         static_cast<std::int32_t>(piece.cell) % grid_.Height()};
            TileData& t = grid_.At(p);
            std::array<EOrientation, 4> fit{};
            int count = 0;
            for (const EOrientation o : AllValues<EOrientation>()) {
                if (TapsToOpen(t.tile, o, need_[piece.cell]) == piece.taps)
                    fit[static_cast<std::size_t>(count++)] = o;
            }
            // Happens only for a piece that opens the needed sides in no orientation; otherwise
            // every count from 0 up to its maximum has a match.
            if (count == 0) return false;
            t.orientation = fit[static_cast<std::size_t>(rng_.Below(count))];
        }
        out = grid_;
        return true;
    }

    Rng& rng_;
    const LevelPlan& plan_;
    TileGrid grid_;
    std::vector<std::uint32_t> need_;  // sides the walk uses, per cell
    std::vector<std::uint8_t> taken_;
};

// Active sizes in order of area, all portrait.
constexpr std::array<Int2, 10> kSizes = {
    {{3, 3}, {3, 4}, {4, 4}, {4, 5}, {5, 5}, {5, 6}, {5, 7}, {6, 6}, {6, 7}, {6, 8}}};

// Zero inside the band, otherwise the gap to the nearer edge: for a band of 5 to 7, both 3 and 9
// are 2 away.
std::int32_t Distance(std::int32_t taps, TapBand band) {
    return taps < band.lo ? band.lo - taps : taps > band.hi ? taps - band.hi : 0;
}

}  // namespace

// Works on the proven minimum. The limits fit ParSlack so that par does not drop where the
// difficulty changes: 7 + 3 and 8 + 2 both give 10, and 15 + 2 and 16 + 1 both give 17.
EDifficulty DifficultyForTaps(std::int32_t minimumTaps) {
    if (minimumTaps <= 7) return EDifficulty::Easy;
    if (minimumTaps <= 15) return EDifficulty::Medium;
    return EDifficulty::Hard;
}

std::int32_t ParSlack(EDifficulty difficulty) {
    switch (difficulty) {
        case EDifficulty::Easy:
            return 3;
        case EDifficulty::Medium:
            return 2;
        case EDifficulty::Hard:
            return 1;
    }
    return 1;
}

// The same allowance in taps serves both kinds of limit, and is converted to seconds for Time. A
// Medium level with a minimum of 10 allows 12 moves, or the time for 12 taps.
std::int32_t ParFor(ELimit limit, std::int32_t minimumTaps, EDifficulty difficulty) {
    const std::int32_t taps = minimumTaps + ParSlack(difficulty);
    return limit == ELimit::Time ? kSecondsPerTap * taps : taps;
}

// Depends only on the two positions, without any randomness. Negative regions count as 0 and sort
// orders are clamped to 0 to 4.
LevelPlan PlanLevel(std::int32_t regionOrder, std::int32_t sortOrder) {
    const std::int32_t r = std::max(regionOrder, 0);
    const std::int32_t s = std::clamp(sortOrder, 0, 4);
    LevelPlan plan;
    // Boards grow by one size per step and by one every three regions, up to the largest. The
    // first region runs from 3x3 to 5x5, and the third starts at 3x4.
    const std::int32_t size = std::min<std::int32_t>((r + 1) / 3 + s, kSizes.size() - 1);
    plan.active = kSizes[static_cast<std::size_t>(size)];
    plan.secondaryEnd = s == 4;
    // About a third of the levels run against the clock; never the first two of
    // the game, where the player is still learning to turn pieces.
    const bool learning = r == 0 && s < 2;
    plan.limit = !learning && (r + s) % 3 == 1 ? ELimit::Time : ELimit::Moves;
    // In tenths of a tap: 2 taps at the start of the game, growing by 0.6 a
    // region and by 2 to 3.5 a step inside a region.
    const std::int32_t tenths = 20 + 6 * r + s * (20 + 8 * r / 10);
    // Adding 5 before dividing rounds to the nearest tap. Region 4, step 4 gives 20 + 24 + 4 * 23
    // = 136 tenths, so 14 taps.
    plan.targetTaps = (tenths + 5) / 10;
    return plan;
}

// Returns the first board whose minimum lies in the band or, after the last attempt, the nearest
// one found, so callers must read minimumTaps rather than assume the band was met. Region,
// guardian, sort order and id are placeholders that the caller has to set.
GeneratedLevel GenerateLevel(std::uint64_t seed, const LevelPlan& plan, TapBand band) {
    Rng rng(seed);
    GeneratedLevel best;
    std::int32_t bestDistance = -1;
    TileGrid grid;
    Int2 total;
    constexpr std::int32_t kMaxAttempts = 400;
    for (std::int32_t attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        // The walk is turned a little past the band: decoys tend to save a tap or two.
        const std::int32_t span = band.hi - band.lo + 1;
        // For a band of 4 to 6 this asks for 4 to 8 taps.
        const std::int32_t taps = band.lo + rng.Below(span) + rng.Below(3);
        BoardBuilder builder(rng, plan);
        if (!builder.Build(taps, grid, total)) continue;
        LevelSolver::Path primary, secondary;
        // Random fillers or a scramble that found no room can leave a board already solved. This
        // check drops it before the search is run.
        if (LevelSolver::IsSolved(grid, primary, secondary)) continue;
        const LevelSearchResult search = FindMinimumTaps(grid, plan.active);
        if (!search.solvable || search.minimumTaps < 1) continue;
        const std::int32_t d = Distance(search.minimumTaps, band);
        // Only a strictly closer board replaces the best, so the earliest wins a tie.
        if (bestDistance >= 0 && d >= bestDistance) continue;
        best.level = LevelData({}, 0, EDifficulty::Easy, ERegionType::Veneto, EGuardian::Art,
                               plan.limit, 0, total, plan.active, grid);
        best.minimumTaps = search.minimumTaps;
        best.attempts = attempt;
        bestDistance = d;
        if (d == 0) break;
    }
    // Set after the loop because both values follow from the minimum of the board finally kept.
    const EDifficulty difficulty = DifficultyForTaps(best.minimumTaps);
    best.level.difficulty = difficulty;
    best.level.limitValue = ParFor(plan.limit, best.minimumTaps, difficulty);
    return best;
}

std::vector<GeneratedLevel> GenerateAllLevels(std::uint64_t seed,
                                              const std::vector<ERegionType>& order) {
    std::vector<GeneratedLevel> out;
    // Holds, for each of the five steps, the minimum reached by the same step one region earlier.
    std::array<std::int32_t, 5> previousRegion{};
    for (std::size_t r = 0; r < order.size(); ++r) {
        const ERegionType region = order[r];
        std::int32_t previous = 0;
        for (std::int32_t s = 0; s < 5; ++s) {
            const auto ri = static_cast<std::int32_t>(r);
            const LevelPlan plan = PlanLevel(ri, s);
            TapBand band;
            // Aims above the previous level of the region and no lower than the same step of the
            // region before. With a target of 4 and a previous minimum of 3 the band is 4 to 5;
            // had the previous minimum been 6, it would move up to 7 to 8.
            band.lo = std::max({plan.targetTaps - 1, previous + 1,
                                previousRegion[static_cast<std::size_t>(s)], 2});
            band.hi = std::max(band.lo + 1, plan.targetTaps + 1);
            // Region times five plus step gives each level a different salt, so how many numbers
            // one level draws does not shift the stream of the next.
            const std::uint64_t levelSeed =
                Mix(seed, static_cast<std::uint64_t>(ri) * 5u + static_cast<std::uint64_t>(s));
            GeneratedLevel generated = GenerateLevel(levelSeed, plan, band);
            // The step doubles as the guardian's enum value, so both rely on the same numbering
            // from 0 to 4.
            const auto guardian = static_cast<EGuardian>(s);
            LevelData& level = generated.level;
            level.region = region;
            level.guardian = guardian;
            level.sortOrder = s;
            level.id =
                "Level_" + std::string(ToString(region)) + "_" + std::string(ToString(guardian));
            // Carries on from what was reached, not from the target, so a level that missed its
            // band shifts the ones after it.
            previous = generated.minimumTaps;
            previousRegion[static_cast<std::size_t>(s)] = generated.minimumTaps;
            out.push_back(std::move(generated));
        }
    }
    return out;
}

std::vector<LevelSourceRegion> ToLevelSource(const std::vector<GeneratedLevel>& levels) {
    std::vector<LevelSourceRegion> regions;
    for (const GeneratedLevel& g : levels) {
        // Compares with the last group only, so the levels of a region must be adjacent; a region
        // that came back later would open a second group.
        if (regions.empty() || regions.back().region != g.level.region) {
            LevelSourceRegion region;
            region.region = g.level.region;
            region.id = "Region_" + std::string(ToString(g.level.region));
            // Read before the push, so regions are numbered from 0 in order of appearance.
            region.sortOrder = static_cast<std::int32_t>(regions.size());
            regions.push_back(std::move(region));
        }
        regions.back().levels.push_back(g.level);
    }
    return regions;
}

// Builds the JSON by hand to control its layout, with one line per grid column. Separators are
// written only between entries, so an empty list still gives valid JSON.
std::string WriteLevelSource(const std::vector<LevelSourceRegion>& regions) {
    // Strings go through the JSON library, which adds the quotes and escapes special characters.
    const auto quote = [](std::string_view s) { return nlohmann::json(std::string(s)).dump(); };
    const auto pair = [](Int2 p) {
        return "{\"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y) + "}";
    };
    std::string out = "[\n";
    for (std::size_t r = 0; r < regions.size(); ++r) {
        const LevelSourceRegion& region = regions[r];
        out += "  {\n    \"Id\": " + quote(region.id) +
               ", \"Region\": " + quote(ToString(region.region)) +
               ", \"SortOrder\": " + std::to_string(region.sortOrder) + ",\n    \"Levels\": [\n";
        for (std::size_t l = 0; l < region.levels.size(); ++l) {
            const LevelData& level = region.levels[l];
            out += "      {\n        \"Id\": " + quote(level.id) +
                   ", \"SortOrder\": " + std::to_string(level.sortOrder) +
                   ", \"Difficulty\": " + quote(ToString(level.difficulty)) +
                   ", \"Region\": " + quote(ToString(region.region)) +
                   ", \"Guardian\": " + quote(ToString(level.guardian)) + ",\n";
            out += "        \"Limit\": " + quote(ToString(level.limit)) +
                   ", \"LimitValue\": " + std::to_string(level.limitValue) + ",\n";
            out += "        \"TotalDimensions\": " + pair(level.totalDimensions) +
                   ", \"ActiveDimensions\": " + pair(level.activeDimensions) + ",\n";
            out += "        \"Tiles\": [\n";
            const TileGrid& grid = level.Tiles();
            // The outer array runs over x and the inner over y, so a reader finds a tile at
            // Tiles[x][y].
            for (std::int32_t x = 0; x < grid.Width(); ++x) {
                out += "          [";
                for (std::int32_t y = 0; y < grid.Height(); ++y) {
                    const TileData& t = grid(x, y);
                    out += std::string(y ? ", " : "") + "{\"Tile\": " + quote(ToString(t.tile)) +
                           ", \"Orientation\": " + quote(ToString(t.orientation)) + "}";
                }
                out += std::string("]") + (x + 1 < grid.Width() ? "," : "") + "\n";
            }
            out +=
                "        ]\n      }" + std::string(l + 1 < region.levels.size() ? "," : "") + "\n";
        }
        out += "    ]\n  }" + std::string(r + 1 < regions.size() ? "," : "") + "\n";
    }
    return out + "]\n";
}

// Stops at the first problem and reports it with its place in the text. `out` is assigned only
// after everything has passed, so a failed call leaves the caller's settings as they were.
bool ParseGenerationConfig(std::string_view text, const std::string& file,
                           LevelGenerationConfig& out, ContentErrors& errors) {
    nlohmann::json json;
    if (!ParseJsonText(text, file, json, errors)) return false;
    JsonErrorSink sink(text, file, errors);
    if (!json.is_object()) {
        sink.Add("", "the generation settings must be an object, not " + JsonKindName(json));
        return false;
    }
    const auto seed = json.find("seed");
    // Accepts only whole numbers from 0 up, so -1 and 5.0 are refused. A missing seed is reported
    // against the whole object, a wrong one against its own entry.
    if (seed == json.end() || !seed->is_number_unsigned()) {
        sink.Add(seed == json.end() ? "" : "/seed", "\"seed\" must be a non-negative integer");
        return false;
    }
    LevelGenerationConfig config;
    config.seed = seed->get<std::uint64_t>();
    // The list is optional, and without it config.handEdited stays empty.
    if (const auto edited = json.find("handEdited"); edited != json.end()) {
        if (!edited->is_array()) {
            sink.Add("/handEdited", "\"handEdited\" must be an array of level ids");
            return false;
        }
        for (std::size_t i = 0; i < edited->size(); ++i) {
            const auto& id = (*edited)[i];
            if (!id.is_string()) {
                sink.Add(
                    JsonLocator::Child("/handEdited", i),
                    "\"handEdited\" must be an array of level ids, not of " + JsonKindName(id));
                return false;
            }
            config.handEdited.push_back(id.get<std::string>());
        }
    }
    out = std::move(config);
    return true;
}

}  // namespace zt::game
