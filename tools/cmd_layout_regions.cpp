// layout-regions: writes data/regions/<Region>.json for every region from the
// world map: five level pins along the region's long axis, each pushed onto the
// region's spine, hotspots at their real places (pulled inside where the
// coastline or a border is too close), the camera and the colours. The same map
// and levels always give the same bytes; the files may be edited by hand after.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "ToolCommand.hpp"
#include "base/TextFile.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/content/LayoutValidator.hpp"
#include "rules/content/RegionLayout.hpp"

namespace zt::tool {
namespace {

using game::EGuardian;
using game::EHotspotKind;
using game::ERegionType;
using game::MapBounds;
using game::MapRegion;
using game::Vec2;

// One row of the table below. LayOut reads the rows from top to bottom, and every hotspot it
// places keeps room from the later ones of the same region, so where two places crowd each other
// the earlier row gets the better spot.
struct Place {
    ERegionType region;
    const char* name;
    EHotspotKind kind;
    double latitude;
    double longitude;
};

// Two to four places per region, by latitude and longitude (degrees).
constexpr Place kPlaces[] = {
    {ERegionType::Veneto, "Venezia", EHotspotKind::Harbour, 45.4375, 12.3358},
    {ERegionType::Veneto, "Verona", EHotspotKind::City, 45.4384, 10.9916},
    {ERegionType::Veneto, "Cortina d'Ampezzo", EHotspotKind::Mountain, 46.5405, 12.1357},
    {ERegionType::FriuliVeneziaGiulia, "Trieste", EHotspotKind::Harbour, 45.6495, 13.7768},
    {ERegionType::FriuliVeneziaGiulia, "Udine", EHotspotKind::City, 46.0711, 13.2346},
    {ERegionType::FriuliVeneziaGiulia, "Aquileia", EHotspotKind::Monument, 45.7694, 13.3703},
    {ERegionType::TrentinoAltoAdige, "Trento", EHotspotKind::City, 46.0748, 11.1217},
    {ERegionType::TrentinoAltoAdige, "Bolzano", EHotspotKind::City, 46.4983, 11.3548},
    {ERegionType::TrentinoAltoAdige, "Gruppo del Sella", EHotspotKind::Mountain, 46.5092, 11.7589},
    {ERegionType::TrentinoAltoAdige, "Riva del Garda", EHotspotKind::Lake, 45.8858, 10.8415},
    {ERegionType::Lombardia, "Milano", EHotspotKind::City, 45.4642, 9.1900},
    {ERegionType::Lombardia, "Lago di Como", EHotspotKind::Lake, 45.9900, 9.2600},
    {ERegionType::Lombardia, "Bergamo", EHotspotKind::City, 45.6983, 9.6773},
    {ERegionType::Lombardia, "Mantova", EHotspotKind::Monument, 45.1564, 10.7914},
    {ERegionType::Piemonte, "Torino", EHotspotKind::City, 45.0703, 7.6869},
    {ERegionType::Piemonte, "Langhe", EHotspotKind::Vineyard, 44.6300, 8.0500},
    {ERegionType::Piemonte, "Monviso", EHotspotKind::Mountain, 44.6677, 7.0901},
    {ERegionType::Piemonte, "Stresa", EHotspotKind::Lake, 45.8839, 8.5333},
    {ERegionType::ValleDAosta, "Aosta", EHotspotKind::City, 45.7370, 7.3201},
    {ERegionType::ValleDAosta, "Monte Bianco", EHotspotKind::Mountain, 45.8326, 6.8652},
    {ERegionType::ValleDAosta, "Forte di Bard", EHotspotKind::Monument, 45.6089, 7.7425},
    {ERegionType::Liguria, "Genova", EHotspotKind::Harbour, 44.4056, 8.9463},
    {ERegionType::Liguria, "Cinque Terre", EHotspotKind::Coast, 44.1280, 9.7100},
    {ERegionType::Liguria, "Sanremo", EHotspotKind::City, 43.8159, 7.7761},
    {ERegionType::EmiliaRomagna, "Bologna", EHotspotKind::City, 44.4949, 11.3426},
    {ERegionType::EmiliaRomagna, "Ravenna", EHotspotKind::Monument, 44.4184, 12.2035},
    {ERegionType::EmiliaRomagna, "Parma", EHotspotKind::City, 44.8015, 10.3279},
    {ERegionType::EmiliaRomagna, "Rimini", EHotspotKind::Coast, 44.0678, 12.5695},
    {ERegionType::Toscana, "Firenze", EHotspotKind::City, 43.7696, 11.2558},
    {ERegionType::Toscana, "Pisa", EHotspotKind::Monument, 43.7230, 10.3966},
    {ERegionType::Toscana, "Chianti", EHotspotKind::Vineyard, 43.4700, 11.2500},
    {ERegionType::Toscana, "Siena", EHotspotKind::City, 43.3188, 11.3308},
    {ERegionType::Marche, "Ancona", EHotspotKind::Harbour, 43.6158, 13.5189},
    {ERegionType::Marche, "Urbino", EHotspotKind::Monument, 43.7262, 12.6365},
    {ERegionType::Marche, "Monti Sibillini", EHotspotKind::Mountain, 42.9000, 13.2500},
    {ERegionType::Umbria, "Perugia", EHotspotKind::City, 43.1107, 12.3908},
    {ERegionType::Umbria, "Assisi", EHotspotKind::Monument, 43.0707, 12.6196},
    {ERegionType::Umbria, "Lago Trasimeno", EHotspotKind::Lake, 43.1333, 12.1000},
    {ERegionType::Umbria, "Orvieto", EHotspotKind::City, 42.7185, 12.1107},
    {ERegionType::Abruzzo, "L'Aquila", EHotspotKind::City, 42.3498, 13.3995},
    {ERegionType::Abruzzo, "Gran Sasso", EHotspotKind::Mountain, 42.4691, 13.5658},
    {ERegionType::Abruzzo, "Pescara", EHotspotKind::Coast, 42.4618, 14.2161},
    {ERegionType::Abruzzo, "Parco Nazionale d'Abruzzo", EHotspotKind::Forest, 41.8000, 13.8000},
    {ERegionType::Molise, "Campobasso", EHotspotKind::City, 41.5603, 14.6627},
    {ERegionType::Molise, "Termoli", EHotspotKind::Harbour, 42.0016, 14.9953},
    {ERegionType::Molise, "Isernia", EHotspotKind::City, 41.5960, 14.2339},
    {ERegionType::Campania, "Napoli", EHotspotKind::City, 40.8518, 14.2681},
    {ERegionType::Campania, "Vesuvio", EHotspotKind::Volcano, 40.8210, 14.4260},
    {ERegionType::Campania, "Pompei", EHotspotKind::Monument, 40.7462, 14.4989},
    {ERegionType::Campania, "Costiera Amalfitana", EHotspotKind::Coast, 40.6340, 14.6027},
    {ERegionType::Puglia, "Bari", EHotspotKind::City, 41.1171, 16.8719},
    {ERegionType::Puglia, "Alberobello", EHotspotKind::Monument, 40.7845, 17.2360},
    {ERegionType::Puglia, "Gargano", EHotspotKind::Forest, 41.8000, 15.9500},
    {ERegionType::Puglia, "Lecce", EHotspotKind::City, 40.3515, 18.1750},
    {ERegionType::Basilicata, "Matera", EHotspotKind::Monument, 40.6663, 16.6043},
    {ERegionType::Basilicata, "Potenza", EHotspotKind::City, 40.6404, 15.8056},
    {ERegionType::Basilicata, "Maratea", EHotspotKind::Coast, 39.9933, 15.7161},
    {ERegionType::Basilicata, "Pollino", EHotspotKind::Mountain, 39.9000, 16.1800},
    {ERegionType::Calabria, "Reggio Calabria", EHotspotKind::City, 38.1113, 15.6473},
    {ERegionType::Calabria, "Tropea", EHotspotKind::Coast, 38.6767, 15.8980},
    {ERegionType::Calabria, "Sila", EHotspotKind::Forest, 39.3000, 16.5000},
    {ERegionType::Sicilia, "Palermo", EHotspotKind::City, 38.1157, 13.3615},
    {ERegionType::Sicilia, "Etna", EHotspotKind::Volcano, 37.7510, 14.9934},
    {ERegionType::Sicilia, "Agrigento", EHotspotKind::Monument, 37.2900, 13.5850},
    {ERegionType::Sicilia, "Siracusa", EHotspotKind::City, 37.0755, 15.2866},
    {ERegionType::Sardegna, "Cagliari", EHotspotKind::City, 39.2238, 9.1217},
    {ERegionType::Sardegna, "Costa Smeralda", EHotspotKind::Coast, 41.0900, 9.5400},
    {ERegionType::Sardegna, "Su Nuraxi", EHotspotKind::Monument, 39.7050, 8.9906},
    {ERegionType::Sardegna, "Gennargentu", EHotspotKind::Mountain, 39.9900, 9.3200},
    {ERegionType::Lazio, "Roma", EHotspotKind::City, 41.9028, 12.4964},
    {ERegionType::Lazio, "Lago di Bolsena", EHotspotKind::Lake, 42.6000, 11.9300},
    {ERegionType::Lazio, "Viterbo", EHotspotKind::City, 42.4207, 12.1077},
    {ERegionType::Lazio, "Gaeta", EHotspotKind::Coast, 41.2133, 13.5714},
};

// The map's outlines are a Mercator projection scaled so the country is 100
// units tall; the four extreme points of Italy pin it down (Vetta d'Italia
// north, Lampedusa south, Rocca Bernauda west at x = -38.491).
Vec2 Project(double latitude, double longitude) {
    // ln(tan(pi/4 + half the latitude)), where deg * pi / 360 is that half angle in radians. The
    // equator gives 0, and values grow towards the north.
    const auto mercator = [](double deg) {
        return std::log(std::tan(std::numbers::pi / 4.0 + deg * std::numbers::pi / 360.0));
    };
    constexpr double kNorth = 47.092;
    constexpr double kSouth = 35.494;
    constexpr double kWest = 6.627;
    // Map units per radian. The same factor scales longitude and the Mercator latitude, which
    // keeps shapes undistorted; giving the two axes separate factors would move places off the
    // outlines.
    const double k = 100.0 / (mercator(kNorth) - mercator(kSouth));
    const double x = -38.491 + k * (longitude - kWest) * std::numbers::pi / 180.0;
    // The southern limit lands on y = -50 and the northern one on y = +50, so y grows northwards.
    // PlacePins relies on that when it decides which end is north-west.
    const double y = -50.0 + k * (mercator(latitude) - mercator(kSouth));
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Land points of a region on a regular grid, each with its distance to the
// region's border: every placement below is a choice among these.
struct Sample {
    Vec2 p;
    // Also the radius of the largest circle around the point that stays off the border: a pin of
    // diameter d fits where this is at least d / 2.
    float border;
    bool mainland;  // inside the largest ring
    int ix, iy;     // grid cell
};

// Two views of the same land: a dense list to scan or index, and the full grid to find a point's
// neighbours. Cells are row by row, so column ix of row iy is cell[iy * columns + ix], and path
// results use the index into points, not the cell number.
struct Samples {
    std::vector<Sample> points;
    int columns = 0, rows = 0;
    std::vector<int> cell;  // columns * rows, index into points or -1
};

// Tests the centre of each grid cell and keeps those on land. Border distances are worked out once
// here, so the repeated pin attempts in LayOut cost no further geometry tests.
Samples SampleRegion(const MapRegion& region, float step) {
    Samples out;
    const MapBounds b = game::RegionBounds(region);
    // The extra column and row cover the remainder after the cast rounds down: a width of 10 with
    // a step of 3 gives 4 columns, not 3. Centres that fall past the edge are dropped by the land
    // test.
    out.columns = static_cast<int>((b.max.x - b.min.x) / step) + 1;
    out.rows = static_cast<int>((b.max.y - b.min.y) / step) + 1;
    out.cell.assign(static_cast<std::size_t>(out.columns * out.rows), -1);
    for (int iy = 0; iy < out.rows; ++iy) {
        for (int ix = 0; ix < out.columns; ++ix) {
            const Vec2 p{b.min.x + step * (static_cast<float>(ix) + 0.5f),
                         b.min.y + step * (static_cast<float>(iy) + 0.5f)};
            if (!game::PointInRegion(region, p)) continue;
            // Must come before the push_back: the size at this moment is the index the new point
            // is about to get.
            out.cell[static_cast<std::size_t>(iy * out.columns + ix)] =
                static_cast<int>(out.points.size());
            // The mainland flag comes from the first polygon, so the region has to list its
            // largest ring first. Points on other polygons are still kept, and hotspots may use
            // them, but pins may not.
            out.points.push_back({p, game::DistanceToBoundary(region, p),
                                  game::PointInRing(region.polygons.front(), p), ix, iy});
        }
    }
    return out;
}

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Shortest paths over the grid cells that `usable` allows, 8-neighbour steps
// costing `cost(from, to)`; -1 for cells not reached.
template <typename Usable, typename Cost>
std::vector<float> Reach(const Samples& s, int from, Usable usable, Cost cost,
                         std::vector<int>* previous = nullptr) {
    // Dijkstra's algorithm with a binary heap. The result runs parallel to s.points. The start is
    // not tested against `usable`, so callers must pass a valid index that satisfies it, and costs
    // must not be negative.
    std::vector<float> best(s.points.size(), -1.0f);
    if (previous != nullptr) previous->assign(s.points.size(), -1);
    using Item = std::pair<float, int>;
    std::vector<Item> heap{{0.0f, from}};
    best[static_cast<std::size_t>(from)] = 0.0f;
    // The standard heap functions keep the largest item in front; this reversed comparison puts
    // the smallest distance there instead.
    const auto later = [](const Item& a, const Item& b) { return a.first > b.first; };
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        const auto [d, i] = heap.back();
        heap.pop_back();
        // A cell is pushed again whenever a shorter way to it turns up, and the old entry stays in
        // the heap. If a cell was pushed at 5 and then at 3, the 3 is handled first and the 5 is
        // skipped here.
        if (d > best[static_cast<std::size_t>(i)]) continue;
        const Sample& a = s.points[static_cast<std::size_t>(i)];
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = a.ix + dx;
                const int y = a.iy + dy;
                // The bounds are checked per axis because the cell array is flat: x = -1 would
                // otherwise read the last cell of the row before.
                if ((dx == 0 && dy == 0) || x < 0 || y < 0 || x >= s.columns || y >= s.rows) {
                    continue;
                }
                const int j = s.cell[static_cast<std::size_t>(y * s.columns + x)];
                if (j < 0 || !usable(s.points[static_cast<std::size_t>(j)])) continue;
                const float next = d + cost(a, s.points[static_cast<std::size_t>(j)]);
                float& known = best[static_cast<std::size_t>(j)];
                // An equal cost does not replace the known one, so the first route found wins a
                // tie and the result is repeatable. It also means the start keeps its 0 and never
                // gets a predecessor.
                if (known >= 0.0f && known <= next) continue;
                known = next;
                if (previous != nullptr) (*previous)[static_cast<std::size_t>(j)] = i;
                heap.emplace_back(next, j);
                std::push_heap(heap.begin(), heap.end(), later);
            }
        }
    }
    return best;
}

// Unreached entries (-1) are passed over and the lowest index wins a tie. The start of a search
// has distance 0, so a result of Reach always yields a valid index here.
int Farthest(const std::vector<float>& reach) {
    int far = -1;
    for (std::size_t i = 0; i < reach.size(); ++i) {
        if (reach[i] >= 0.0f && (far < 0 || reach[i] > reach[static_cast<std::size_t>(far)])) {
            far = static_cast<int>(i);
        }
    }
    return far;
}

// The pins sit evenly along the region's spine: a path between the two ends of
// the mainland that are farthest apart by land, drawn to keep to the deepest
// ground. The end nearer the north-west comes first, so the path reads like a
// page.
std::optional<std::vector<Vec2>> PlacePins(const Samples& s, float diameter, int count) {
    // A whole pin has to fit on the mainland, so its centre needs at least a radius of ground
    // around it. A larger diameter therefore shrinks the area the spine may use.
    const auto usable = [&](const Sample& p) { return p.mainland && p.border >= diameter * 0.5f; };
    // The search starts at the deepest usable point. If the usable ground falls into separate
    // pieces, only the piece holding this point is considered.
    int seed = -1;
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        if (!usable(s.points[i])) continue;
        if (seed < 0 || s.points[i].border > s.points[static_cast<std::size_t>(seed)].border) {
            seed = static_cast<int>(i);
        }
    }
    // Nowhere on the mainland is there room for even one pin of this size; LayOut tries again with
    // a smaller one.
    if (seed < 0) return std::nullopt;
    const auto length = [](const Sample& a, const Sample& b) { return Distance(a.p, b.p); };
    // Two sweeps find the ends: the farthest point from the seed is one end, and the farthest
    // point from that is the other. Lengths are plain walking distances here; depth only matters
    // later, for the route between them.
    const int endA = Farthest(Reach(s, seed, usable, length));
    const int endB = Farthest(Reach(s, endA, usable, length));
    const Vec2 a = s.points[static_cast<std::size_t>(endA)].p;
    const Vec2 b = s.points[static_cast<std::size_t>(endB)].p;
    // With y growing northwards, x - y is smallest in the north-west. An end at (0, 10) gives -10
    // and comes before one at (5, 0), which gives 5.
    const bool aFirst = a.x - a.y <= b.x - b.y;
    const auto deep = [&](const Sample& from, const Sample& to) {
        // Steps near the border cost more, which pulls the route inland. With diameter 2, a step
        // to a point 4 from the border costs 1.25 times its length, and one to a point at the
        // minimum of 1 costs 5 times. Since `usable` keeps the border distance at half a diameter
        // or more, 5 is also the highest factor.
        const float ratio = diameter / to.border;
        return Distance(from.p, to.p) * (1.0f + ratio * ratio);
    };
    std::vector<int> previous;
    // The search runs from the end that comes last, so following the predecessors from the first
    // end gives the spine already in reading order, with no reversal.
    Reach(s, aFirst ? endB : endA, usable, deep, &previous);
    std::vector<Vec2> spine;
    // The walk stops at the -1 that marks the start of the search. If both ends are the same
    // point, the spine is that single point.
    for (int i = aFirst ? endA : endB; i >= 0; i = previous[static_cast<std::size_t>(i)]) {
        spine.push_back(s.points[static_cast<std::size_t>(i)].p);
    }
    // along[i] is the true length of the spine up to point i, without the depth penalty, so the
    // spacing of the pins is even on the map.
    std::vector<float> along{0.0f};
    for (std::size_t i = 1; i < spine.size(); ++i) {
        along.push_back(along.back() + Distance(spine[i - 1], spine[i]));
    }
    // Pins that big would leave part of the region out (a thin neck cuts the
    // deep ground in two): the caller tries smaller ones.
    const auto land = [](const Sample& p) { return p.mainland; };
    // The same two sweeps over all the mainland, however shallow, give the length to compare with.
    const auto& whole = Reach(s, Farthest(Reach(s, seed, land, length)), land, length);
    // The spine has to cover at least 60% of that length: on a mainland 10 units long, a spine of
    // 5 is refused and one of 6.5 accepted.
    if (along.back() < 0.6f * whole[static_cast<std::size_t>(Farthest(whole))]) {
        return std::nullopt;
    }
    std::vector<Vec2> pins;
    for (int k = 0; k < count; ++k) {
        // Each pin takes the middle of its own equal section, which leaves half a section free at
        // both ends. A spine of length 10 with 5 pins gives 1, 3, 5, 7 and 9.
        const float at = along.back() * (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
        // Picks the first spine point at or past that length, so pins stay on sampled points whose
        // clearance is known instead of being interpolated between them.
        const std::size_t i = static_cast<std::size_t>(
            std::lower_bound(along.begin(), along.end(), at) - along.begin());
        const Vec2 p = spine[std::min(i, spine.size() - 1)];
        // Checked in a straight line and against every earlier pin, not just the previous one,
        // because a winding spine can come back close to itself.
        for (const Vec2& other : pins) {
            if (Distance(other, p) < diameter) return std::nullopt;
        }
        pins.push_back(p);
    }
    return pins;
}

// The land point nearest `target` that keeps clear of the border, the pins and
// the hotspots already placed.
std::optional<Vec2> PlaceHotspot(const Samples& samples, Vec2 target, float diameter,
                                 const std::vector<Vec2>& pins, const std::vector<Vec2>& spots) {
    namespace R = game::LayoutRules;
    // Scans every land point, islands included, and keeps the nearest that passes. The answer is a
    // grid point, so even a place with plenty of room can shift by a fraction of a cell.
    const Sample* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Sample& s : samples.points) {
        // The 1.05 here and below asks for 5% more than the layout rules do, leaving slack for the
        // rounding when the layout is written as text.
        if (s.border < diameter * R::kHotspotBorderClearance * 1.05f) continue;
        const float d = Distance(s.p, target);
        // The cheap test goes first: a point no nearer than the best so far is dropped before the
        // pins and spots are measured. On a tie the earlier sample stays.
        if (d >= bestDistance) continue;
        const bool clear =
            std::all_of(pins.begin(), pins.end(),
                        [&](Vec2 p) {
                            return Distance(p, s.p) >= diameter * R::kHotspotPinClearance * 1.05f;
                        }) &&
            std::all_of(spots.begin(), spots.end(), [&](Vec2 p) {
                return Distance(p, s.p) >= diameter * R::kHotspotSpacing * 1.05f;
            });
        if (!clear) continue;
        best = &s;
        bestDistance = d;
    }
    if (best == nullptr) return std::nullopt;
    return best->p;
}

// Expects a hue in degrees, not negative, and saturation and lightness from 0 to 1. For example
// (205, 0.55, 0.80) gives c = 0.22, sector 3, x = 0.128 and m = 0.69, so the colour is 0.69,
// 0.818, 0.91 before rounding, or 176, 209, 232 in bytes.
game::Color Hsl(float h, float s, float l) {
    const float c = (1.0f - std::fabs(2.0f * l - 1.0f)) * s;
    const float hh = std::fmod(h, 360.0f) / 60.0f;
    const float x = c * (1.0f - std::fabs(std::fmod(hh, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    // Each sector spans 60 degrees and decides which channel gets the full c and which the partial
    // x. After the fmod, hh is below 6, so the default branch is sector 5.
    switch (static_cast<int>(hh)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    // Lifts all three channels equally, so the middle between the strongest and the weakest is the
    // requested lightness.
    const float m = l - c / 2.0f;
    // Rounded to bytes, as the file stores them.
    const auto q = [](float v) { return std::round(v * 255.0f) / 255.0f; };
    return {q(r + m), q(g + m), q(b + m), 1.0f};
}

// Each region its own soft land tone between ochre and green; the sea and the
// path the same everywhere so the maps read as one set.
game::LayoutColors ColoursFor(ERegionType region) {
    // The hue depends on nothing but the enum's number and stays from 40 up to, but not including,
    // 120. Value 3 gives 111, wrapped to 31, so hue 71. Renumbering the enum changes the colours
    // in the written files.
    const float hue = 40.0f + std::fmod(static_cast<float>(region) * 37.0f, 80.0f);
    game::LayoutColors k;
    k.land = Hsl(hue, 0.42f, 0.74f);
    k.border = Hsl(hue, 0.35f, 0.38f);
    k.water = Hsl(205.0f, 0.55f, 0.80f);
    k.path = Hsl(22.0f, 0.45f, 0.40f);
    return k;
}

// The notes tell the user about hotspots that were moved or left out; they do not make the layout
// fail.
struct Made {
    game::RegionLayout layout;
    std::vector<std::string> notes;
};

// Builds one layout in a fixed order: camera, pins, then hotspots, since the pin size comes from
// the camera and hotspots must avoid the finished pins. The length of byOrder sets how many pins
// are placed. Empty when no pin size tried fits.
std::optional<Made> LayOut(const MapRegion& shape, const std::vector<EGuardian>& byOrder) {
    Made made;
    game::RegionLayout& layout = made.layout;
    layout.region = shape.region;

    const MapBounds b = game::RegionBounds(shape);
    const float span = std::max(b.max.x - b.min.x, b.max.y - b.min.y);
    // All three camera sizes hang on this one: the opening view has 8% to spare around the region,
    // and zooming runs from 35% to 125% of it.
    layout.camera.startSize = game::SizeToShow(b) * 1.08f;
    layout.camera.minSize = layout.camera.startSize * 0.35f;
    layout.camera.maxSize = layout.camera.startSize * 1.25f;
    // The same margin goes on all four sides, taken from the longer one, so a narrow region gets
    // as much room across as along.
    const float margin = span * 0.08f;
    layout.camera.bounds = {{b.min.x - margin, b.min.y - margin},
                            {b.max.x + margin, b.max.y + margin}};
    layout.colors = ColoursFor(shape.region);

    // A pin is about a twentieth of the screen's height at the opening view;
    // regions too thin for that get smaller pins.
    const Samples samples = SampleRegion(shape, span / 160.0f);
    float diameter = layout.camera.startSize * 0.1f;
    std::optional<std::vector<Vec2>> pins;
    // Each failed attempt shrinks the pin by a tenth, so the largest size that works in this
    // series wins. The thirtieth and last try is at about 5% of the first size.
    for (int attempt = 0; attempt < 30 && !pins; ++attempt) {
        pins = PlacePins(samples, diameter, static_cast<int>(byOrder.size()));
        if (!pins) diameter *= 0.9f;
    }
    if (!pins) return std::nullopt;
    // Rounded down, never up: 1.23456 becomes 1.234. The pins were spaced for the unrounded
    // diameter, so the stored one cannot make them overlap.
    layout.pinDiameter = std::floor(diameter * 1000.0f) / 1000.0f;
    // One index ties three things together: the k-th guardian, the k-th position along the spine,
    // and the order number stored with the pin.
    for (std::size_t k = 0; k < pins->size(); ++k) {
        layout.pins.push_back({byOrder[k], static_cast<std::int32_t>(k), (*pins)[k], 0});
    }

    std::vector<Vec2> spots;
    for (const Place& place : kPlaces) {
        if (place.region != shape.region) continue;
        const Vec2 target = Project(place.latitude, place.longitude);
        const auto at = PlaceHotspot(samples, target, layout.pinDiameter, *pins, spots);
        // A missing hotspot is tolerated, unlike missing pins: the place is noted and the rest go
        // on.
        if (!at) {
            made.notes.push_back(std::string(place.name) + ": no room, left out");
            continue;
        }
        // Shifts of up to one pin diameter pass without a note; anything larger is reported, so
        // the user can judge whether the place still makes sense.
        if (Distance(*at, target) > layout.pinDiameter) {
            made.notes.push_back(std::string(place.name) + " moved " +
                                 std::to_string(Distance(*at, target)) + " from its real place");
        }
        spots.push_back(*at);
        layout.hotspots.push_back({place.name, place.kind, *at, 0});
    }
    return made;
}

// Works in stages: load, lay out every region, validate them all, and only then write or compare.
// Returns 0 on success, 1 when a layout fails, breaks a rule or differs under --check, and 2 when
// there is no world map or a file cannot be written.
int Run(const Args& args) {
    std::string data = "data";
    std::string out;
    bool check = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Both options need a value after them; one given last without it falls through to the
        // usage error.
        if ((args[i] == "--data" || args[i] == "--out") && i + 1 < args.size()) {
            (args[i] == "--data" ? data : out) = args[i + 1];
            ++i;
        } else if (args[i] == "--check") {
            check = true;
        } else {
            return UsageError("layout-regions");
        }
    }
    namespace fs = std::filesystem;
    // Done after all arguments are read, so the default follows --data wherever it stands on the
    // command line.
    if (out.empty()) out = (fs::path(data) / game::ContentFiles::RegionLayouts).string();

    game::GameContent content;
    zt::ContentErrors loadErrors;
    game::ContentLocations where;
    game::LoadContent(data, content, loadErrors, where);
    // Only the world map is indispensable. Of the load errors, just those about the map file are
    // printed, and only when the map is absent.
    if (!content.worldMap) {
        for (const auto& e : loadErrors) {
            if (e.file == where.mapFile) std::cerr << e.ToString() << "\n";
        }
        std::cerr << "layout-regions: no world map in " << data << "\n";
        return 2;
    }
    if (!where.loaded.levels) {
        std::cerr << "note: " << where.levelsFile
                  << " did not load; pins follow the guardians' own order\n";
    }

    std::vector<game::RegionLayout> layouts;
    for (const MapRegion& shape : content.worldMap->regions) {
        std::vector<EGuardian> byOrder;
        // Starts with the enum's own order, which stays in force unless the region's levels supply
        // a complete one below.
        for (EGuardian g : game::AllValues<EGuardian>()) byOrder.push_back(g);
        if (where.loaded.levels) {
            std::vector<std::pair<std::int32_t, EGuardian>> levels;
            for (const auto& level : content.levels.levelsList) {
                if (level.region == shape.region)
                    levels.emplace_back(level.sortOrder, level.guardian);
            }
            // Stable, so levels that share a sort order keep their order in the list and the
            // output stays the same from run to run.
            std::stable_sort(levels.begin(), levels.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            // The levels decide only if there are exactly as many as guardians. A region with one
            // level too few keeps the enum order, so that the number of pins does not change.
            if (levels.size() == byOrder.size()) {
                for (std::size_t k = 0; k < levels.size(); ++k) byOrder[k] = levels[k].second;
            }
        }
        const auto made = LayOut(shape, byOrder);
        const std::string name(game::ToString(shape.region));
        if (!made) {
            std::cerr << name << ": the region is too thin for five pins\n";
            // One region without a layout ends the run here, before any file has been touched.
            return 1;
        }
        for (const std::string& note : made->notes)
            std::cerr << "note: " << name << ": " << note << "\n";
        layouts.push_back(made->layout);
    }

    // What is written must pass the checks the game's content runs.
    game::GameContent checkContent;
    // The fresh layouts are checked against the real map, levels and settings, so those are copied
    // over while the layouts are filled in below.
    checkContent.worldMap = content.worldMap;
    checkContent.levels = content.levels;
    checkContent.settings = content.settings;
    // Taken by reference because parsing writes the result back into l. That re-read layout, not
    // the one LayOut made, is what gets checked and later written.
    for (game::RegionLayout& l : layouts) {
        // Re-read from its own text so the checks see the rounded numbers.
        zt::ContentErrors e;
        const std::string file =
            (fs::path(out) / (std::string(game::ToString(l.region)) + ".json")).string();
        game::ParseRegionLayout(game::FormatRegionLayout(l), file, l, e);
        checkContent.regionLayouts.push_back(l);
    }
    game::ContentLocations checkWhere = where;
    // The layouts under test are the ones in memory, so they count as loaded whether or not the
    // data directory held any.
    checkWhere.loaded.layouts = true;
    checkWhere.mapsPresent = true;
    zt::ContentErrors problems;
    game::ValidateLayouts(checkContent, checkWhere, problems);
    for (const auto& e : problems) std::cerr << e.ToString() << "\n";
    // Any single problem stops the run before the output directory is created, so existing files
    // stay as they are.
    if (!problems.empty()) return 1;

    int differ = 0;
    std::error_code ec;
    // With an error code this call does not throw. If the directory could not be made, opening the
    // first file fails and the write check below reports it.
    if (!check) fs::create_directories(out, ec);
    for (const game::RegionLayout& l : checkContent.regionLayouts) {
        const std::string text = game::FormatRegionLayout(l);
        if (check) {
            std::string old;
            zt::ContentErrors ignored;  // a missing or unreadable file differs too
            zt::ReadTextFile(l.file, old, ignored);
            // Compared byte for byte, so a change made by hand counts as a difference too. Every
            // file is looked at before the result is returned, not just the first that differs.
            if (old != text) {
                std::cout << l.file << ": differs from what layout-regions makes\n";
                ++differ;
            }
            continue;
        }
        // Binary mode keeps line ends untranslated, so the bytes are the same on every platform
        // and --check can compare them.
        std::ofstream file(l.file, std::ios::binary | std::ios::trunc);
        file << text;
        // Output is buffered, so a full disk may only show up at the flush; a failed open is
        // caught here as well. Files written before the failure remain.
        if (!file.flush()) {
            std::cerr << l.file << ": cannot write\n";
            return 2;
        }
    }
    if (check) return differ == 0 ? 0 : 1;
    std::cout << "wrote " << checkContent.regionLayouts.size() << " layouts to " << out << "\n";
    return 0;
}

}  // namespace

ZT_TOOL_COMMAND("layout-regions", "layout-regions [--data DIR] [--out DIR] [--check]",
                "place the pins, hotspots and camera of every region map (default "
                "data/regions/); --check only compares with the files there",
                Run);

}  // namespace zt::tool
