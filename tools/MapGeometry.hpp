#pragma once
// Plane geometry for turning source outlines into world-map rings: areas,
// simplification and label placement, in double precision. Rings here are
// open (no closing repeat); the map file closes them when it is written.

#include <cstddef>
#include <vector>

namespace zt::tool {

struct GeoPoint {
    double x = 0.0;
    double y = 0.0;

    friend bool operator==(const GeoPoint&, const GeoPoint&) = default;
};

using GeoRing = std::vector<GeoPoint>;

// Positive for counter-clockwise rings (y up).
double SignedArea(const GeoRing& ring);
// Area centroid; the vertex average for a ring without area.
GeoPoint Centroid(const GeoRing& ring);
// Even-odd test.
bool PointInRing(const GeoRing& ring, GeoPoint p);
double SegmentDistance(GeoPoint p, GeoPoint a, GeoPoint b);

// Consecutive repeats removed, including the last point when it repeats the first.
GeoRing WithoutRepeats(const GeoRing& ring);

// Douglas-Peucker on an open polyline: both ends are kept, and every dropped
// point lies within `tolerance` of the result.
std::vector<GeoPoint> SimplifyPolyline(const std::vector<GeoPoint>& line, double tolerance);

// Douglas-Peucker on a ring, split at its first point and the vertex farthest
// from it. Never returns fewer than three points for a ring that had three.
GeoRing SimplifyRing(const GeoRing& ring, double tolerance);

struct RingRepair {
    GeoPoint at;        // where the ring crossed or folded
    double area = 0.0;  // of the piece cut off; 0 for a fold
};

// Cuts off loops where an edge crosses or touches a later one, keeping the
// larger side, and removes folds where an edge runs straight back.
std::vector<RingRepair> RemoveSelfCrossings(GeoRing& ring);

// The point of `rings[outer]` farthest from every edge of `rings` (holes
// included), by a grid search refined around the best cell; inside test uses
// the non-zero rule over all rings.
GeoPoint PoleOfInaccessibility(const std::vector<GeoRing>& rings, std::size_t outer);

}  // namespace zt::tool
