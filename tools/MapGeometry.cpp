/*
 * Measures, simplifies and repairs map rings, and finds a point well inside a shape. A ring is a
 * list of points whose last one joins back to the first without being repeated, which is why the
 * loops wrap with (i + 1) % size. SimplifyRing cuts a ring into two lines for SimplifyPolyline,
 * RemoveSelfCrossings uses SignedArea to choose which loop to keep, and PoleOfInaccessibility
 * scores candidates by ring tests and boundary distance. Only RemoveSelfCrossings changes its
 * argument; the others return new values.
 */
#include "MapGeometry.hpp"

#include "rules/core/SegmentMath.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace zt::tool {
namespace {

using game::segment::Cross;

bool Meet(GeoPoint a, GeoPoint b, GeoPoint c, GeoPoint d, GeoPoint& at) {
    return game::segment::Meet(a, b, c, d, &at);
}

// Sums the turns of all the rings around p, so a hole wound against its outer ring cancels it: +1
// and -1 give 0. Each edge includes its lower end and excludes its upper one, so a vertex level
// with p is not counted twice.
int Winding(const std::vector<GeoRing>& rings, GeoPoint p) {
    int winding = 0;
    for (const GeoRing& ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const GeoPoint a = ring[i];
            const GeoPoint b = ring[(i + 1) % ring.size()];
            if (a.y <= p.y) {
                if (b.y > p.y && Cross(a, b, p) > 0.0) ++winding;
            } else if (b.y <= p.y && Cross(a, b, p) < 0.0) {
                --winding;
            }
        }
    }
    return winding;
}

// Takes the nearest edge of any ring, holes included. With no edges at all the result is infinity.
double BoundaryDistance(const std::vector<GeoRing>& rings, GeoPoint p) {
    double best = std::numeric_limits<double>::infinity();
    for (const GeoRing& ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            best = std::min(best, SegmentDistance(p, ring[i], ring[(i + 1) % ring.size()]));
        }
    }
    return best;
}

}  // namespace

// Shoelace sum: positive when the ring runs anticlockwise with y pointing up, negative the other
// way. The square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1; reversed it gives -1.
double SignedArea(const GeoRing& ring) {
    double twice = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const GeoPoint a = ring[i];
        const GeoPoint b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5;
}

GeoPoint Centroid(const GeoRing& ring) {
    if (ring.empty()) return {};
    // Relative to the first point, so large offsets cost no precision.
    const GeoPoint o = ring.front();
    double twice = 0.0;
    double cx = 0.0;
    double cy = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const double ax = ring[i].x - o.x;
        const double ay = ring[i].y - o.y;
        const double bx = ring[(i + 1) % ring.size()].x - o.x;
        const double by = ring[(i + 1) % ring.size()].y - o.y;
        const double w = ax * by - bx * ay;
        twice += w;
        cx += (ax + bx) * w;
        cy += (ay + by) * w;
    }
    // A ring with almost no area would make the division below blow up, so the plain mean of its
    // vertices stands in.
    if (std::fabs(twice) < 1e-12) {
        GeoPoint mean;
        for (const GeoPoint& p : ring) mean = {mean.x + p.x, mean.y + p.y};
        const auto n = static_cast<double>(ring.size());
        return {mean.x / n, mean.y / n};
    }
    // The sums carry a factor of six times the area, which is three times twice. For a 2 by 2
    // square with its corner at (10, 10), twice is 8 and cx is 24, so x is 10 + 24 / 24 = 11.
    return {o.x + cx / (3.0 * twice), o.y + cy / (3.0 * twice)};
}

// Even-odd test: counts the edges crossed by a ray from p towards larger x, and an odd count means
// inside. The winding direction does not matter here.
bool PointInRing(const GeoRing& ring, GeoPoint p) {
    bool inside = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const GeoPoint a = ring[i];
        const GeoPoint b = ring[(i + 1) % ring.size()];
        // True only when the ends lie on different sides of p's height, which also rules out
        // horizontal edges and so a zero divisor in the next step.
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

double SegmentDistance(GeoPoint p, GeoPoint a, GeoPoint b) {
    return game::segment::Distance(p, a, b);
}

// Removes only neighbouring repeats and a closing copy of the first point; a vertex visited again
// later in the ring stays. A ring of identical points shrinks to one.
GeoRing WithoutRepeats(const GeoRing& ring) {
    GeoRing out;
    out.reserve(ring.size());
    for (const GeoPoint& p : ring) {
        if (out.empty() || !(p == out.back())) out.push_back(p);
    }
    while (out.size() > 1 && out.front() == out.back()) out.pop_back();
    return out;
}

// Douglas-Peucker with an explicit stack instead of recursion. The ends always stay; between two
// kept points the one farthest from their segment is kept if it lies beyond the tolerance, and
// both parts are then examined. With tolerance 1, (0,0), (1,0.1), (2,3), (3,0) keeps (2,3) at
// distance 3, then drops (1,0.1), about 0.78 from its new segment.
std::vector<GeoPoint> SimplifyPolyline(const std::vector<GeoPoint>& line, double tolerance) {
    const std::size_t n = line.size();
    // Written as a negation so that a NaN tolerance also returns the line untouched.
    if (n <= 2 || !(tolerance > 0.0)) return line;
    std::vector<char> keep(n, 0);
    keep.front() = 1;
    keep.back() = 1;
    std::vector<std::pair<std::size_t, std::size_t>> stack{{0, n - 1}};
    while (!stack.empty()) {
        const auto [first, last] = stack.back();
        stack.pop_back();
        double worst = -1.0;
        std::size_t at = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            const double d = SegmentDistance(line[i], line[first], line[last]);
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        if (worst > tolerance) {
            keep[at] = 1;
            stack.emplace_back(first, at);
            stack.emplace_back(at, last);
        }
    }
    // Collected by index, so the order in which the stack was worked off does not affect the order
    // of the points.
    std::vector<GeoPoint> out;
    for (std::size_t i = 0; i < n; ++i) {
        if (keep[i]) out.push_back(line[i]);
    }
    return out;
}

// A closed ring has no two ends to hold fixed, so it is split at vertex 0 and the vertex farthest
// from it. Both always survive, except that a ring under four points or a tolerance not above zero
// returns the input as it is.
GeoRing SimplifyRing(const GeoRing& ring, double tolerance) {
    const std::size_t n = ring.size();
    if (n < 4 || !(tolerance > 0.0)) return ring;
    std::size_t far = 1;
    double farDistance = -1.0;
    for (std::size_t i = 1; i < n; ++i) {
        const double d = std::hypot(ring[i].x - ring[0].x, ring[i].y - ring[0].y);
        if (d > farDistance) {
            farDistance = d;
            far = i;
        }
    }
    std::vector<GeoPoint> first(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(far) + 1);
    std::vector<GeoPoint> second(ring.begin() + static_cast<std::ptrdiff_t>(far), ring.end());
    second.push_back(ring.front());
    first = SimplifyPolyline(first, tolerance);
    second = SimplifyPolyline(second, tolerance);
    // Each half drops its last point because the other half starts with it: the first ends at far,
    // the second at vertex 0.
    GeoRing out(first.begin(), first.end() - 1);
    out.insert(out.end(), second.begin(), second.end() - 1);
    if (out.size() < 3) {
        // Both halves collapsed onto the split chord: keep the vertex that gives
        // the ring its width, in ring order.
        std::size_t widest = 1;
        double widestDistance = -1.0;
        for (std::size_t i = 1; i < n; ++i) {
            if (i == far) continue;
            const double d = SegmentDistance(ring[i], ring[0], ring[far]);
            if (d > widestDistance) {
                widestDistance = d;
                widest = i;
            }
        }
        out = widest < far ? GeoRing{ring[0], ring[widest], ring[far]}
                           : GeoRing{ring[0], ring[far], ring[widest]};
    }
    return out;
}

// Makes one repair per pass and then starts over, because a repair leaves n and the indices out of
// date. The result lists where each repair was made and the area it cut off, which is 0 for a
// spike. Repeated points are dropped without being listed.
std::vector<RingRepair> RemoveSelfCrossings(GeoRing& ring) {
    std::vector<RingRepair> removed;
    // Each pass removes at least one vertex, so the ring's size bounds the work.
    for (std::size_t guard = ring.size() + 1; guard > 0; --guard) {
        ring = WithoutRepeats(ring);
        const std::size_t n = ring.size();
        if (n < 4) break;
        bool changed = false;
        // Spikes first: an edge that folds straight back along the previous one.
        for (std::size_t i = 0; i < n && !changed; ++i) {
            const GeoPoint prev = ring[(i + n - 1) % n];
            const GeoPoint at = ring[i];
            const GeoPoint next = ring[(i + 1) % n];
            // Zero cross means the three points are in line, and a positive dot product means both
            // neighbours lie on the same side. From (0,0) to (5,0) and back to (2,0) the product
            // is 15, so (5,0) goes; carrying on to (8,0) gives -15 and it stays.
            if (Cross(prev, at, next) == 0.0 &&
                (prev.x - at.x) * (next.x - at.x) + (prev.y - at.y) * (next.y - at.y) > 0.0) {
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                removed.push_back({at, 0.0});
                changed = true;
            }
        }
        for (std::size_t i = 0; i < n && !changed; ++i) {
            // Neighbouring edges share a vertex and would count as meeting, so j starts two
            // further on; the test below skips the first and last edges for the same reason.
            for (std::size_t j = i + 2; j < n && !changed; ++j) {
                if (i == 0 && j == n - 1) continue;
                GeoPoint x;
                if (!Meet(ring[i], ring[i + 1], ring[j], ring[(j + 1) % n], x)) continue;
                // Two loops meet at x: vertices i+1..j, and the rest.
                GeoRing inner{x};
                inner.insert(inner.end(), ring.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                             ring.begin() + static_cast<std::ptrdiff_t>(j) + 1);
                GeoRing outer(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                outer.push_back(x);
                outer.insert(outer.end(), ring.begin() + static_cast<std::ptrdiff_t>(j) + 1,
                             ring.end());
                const double innerArea = std::fabs(SignedArea(inner));
                const double outerArea = std::fabs(SignedArea(outer));
                removed.push_back({x, std::min(innerArea, outerArea)});
                // The loop with the larger area survives and the smaller one is cut away; on a tie
                // the outer one stays.
                ring = innerArea > outerArea ? inner : outer;
                changed = true;
            }
        }
        if (!changed) break;
    }
    return removed;
}

// Searches for the point inside the chosen ring that lies farthest from any boundary, first on a
// coarse grid and then around the best sample. The result is an approximation. An outer index out
// of range or an empty ring gives a default point.
GeoPoint PoleOfInaccessibility(const std::vector<GeoRing>& rings, std::size_t outer) {
    if (outer >= rings.size() || rings[outer].empty()) return {};
    const GeoRing& ring = rings[outer];
    double minX = ring[0].x, maxX = ring[0].x, minY = ring[0].y, maxY = ring[0].y;
    for (const GeoPoint& p : ring) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const auto score = [&](GeoPoint p) {
        // The point must be inside the chosen ring and not in a hole, where the windings cancel to
        // 0. The -1 lies below any distance, so any valid point beats an invalid one.
        if (!PointInRing(ring, p) || Winding(rings, p) == 0) return -1.0;
        return BoundaryDistance(rings, p);
    };
    // The centroid is only a first candidate: in a C-shaped ring it can fall outside, score -1 and
    // lose to the first grid point inside.
    GeoPoint best = Centroid(ring);
    double bestScore = score(best);
    constexpr int kGrid = 48;
    const double cellX = (maxX - minX) / kGrid;
    const double cellY = (maxY - minY) / kGrid;
    for (int gy = 0; gy < kGrid; ++gy) {
        for (int gx = 0; gx < kGrid; ++gx) {
            const GeoPoint p{minX + (gx + 0.5) * cellX, minY + (gy + 0.5) * cellY};
            const double s = score(p);
            if (s > bestScore) {
                bestScore = s;
                best = p;
            }
        }
    }
    // Refine around the best sample; the step halves until well under a cell.
    double stepX = cellX;
    double stepY = cellY;
    for (int round = 0; round < 10; ++round) {
        // Held fixed for the round, so the 25 samples stay centred on one point even when best
        // moves among them. They reach one step each way, and after ten halvings the step is
        // 1/1024 of a cell.
        const GeoPoint centre = best;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const GeoPoint p{centre.x + dx * stepX * 0.5, centre.y + dy * stepY * 0.5};
                const double s = score(p);
                if (s > bestScore) {
                    bestScore = s;
                    best = p;
                }
            }
        }
        stepX *= 0.5;
        stepY *= 0.5;
    }
    if (bestScore < 0.0) {
        // A sliver too thin for the grid: fall back to a vertex-adjacent point.
        best = ring.size() >= 3 ? GeoPoint{(ring[0].x + ring[1].x + ring[2].x) / 3.0,
                                           (ring[0].y + ring[1].y + ring[2].y) / 3.0}
                                : ring[0];
    }
    return best;
}

}  // namespace zt::tool
