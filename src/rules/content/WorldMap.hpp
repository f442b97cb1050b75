#pragma once
// The world map of Italy: filled polygons per region in world units (x east,
// y north, the country about 100 units tall around the origin). The data file
// data/map/italy.json is written by `zentaro-tool import-map`; see data/map/README.md.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ContentError.hpp"
#include "rules/core/Enums.hpp"

namespace zt::game {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const Vec2&, const Vec2&) = default;
};

// A closed ring: the first point is repeated as the last. Outer rings run
// counter-clockwise and holes clockwise, so the non-zero rule fills a region.
using MapRing = std::vector<Vec2>;

struct MapBounds {
    Vec2 min;
    Vec2 max;
};

struct MapRegion {
    ERegionType region = ERegionType::Veneto;
    std::vector<MapRing> polygons;
    Vec2 centre;        // area centroid of the largest ring
    Vec2 labelAnchor;   // a point deep inside the largest ring
    float area = 0.0f;  // outer rings minus holes, square world units
};

struct MapSource {
    std::string package;
    std::string version;
    std::string author;
    std::string license;
    std::string url;
};

struct WorldMap {
    MapSource source;
    float tolerance = 0.0f;  // simplification tolerance the geometry was made with
    std::string units;
    MapBounds bounds;
    std::vector<MapRegion> regions;  // every region once, in ERegionType order

    const MapRegion* Find(ERegionType region) const;

    // Every region must be present exactly once; errors are "FILE: message"
    // (with the line for a syntax error).
    static std::optional<WorldMap> Load(const std::string& path, ContentErrors& errors);
    static std::optional<WorldMap> Parse(std::string_view text, const std::string& fileName,
                                         ContentErrors& errors);
};

// Geometry on closed rings and regions. None of these assume more than the ring
// being closed; they tolerate degenerate input without crashing.

// Positive for counter-clockwise rings.
float RingSignedArea(const MapRing& ring);
// At least four points (a triangle and its closing point) and last == first.
bool RingIsClosed(const MapRing& ring);
// Two non-neighbouring edges touch, or neighbouring edges fold back on each
// other. Repeated consecutive points are ignored.
bool RingSelfIntersects(const MapRing& ring);
// Any edge of one ring touches an edge of the other.
bool RingsTouch(const MapRing& a, const MapRing& b);
// Even-odd test against one ring.
bool PointInRing(const MapRing& ring, Vec2 point);
// Non-zero winding over all rings, so holes are left out.
bool PointInRegion(const MapRegion& region, Vec2 point);
// Distance to the nearest edge of any ring of the region.
float DistanceToBoundary(const MapRegion& region, Vec2 point);
MapBounds RegionBounds(const MapRegion& region);

// Length of border the two regions share: the edges of one whose both ends lie
// within `maxGap` of the other's boundary, averaged over both directions.
float SharedBorderLength(const MapRegion& a, const MapRegion& b, float maxGap);
bool AreNeighbours(const MapRegion& a, const MapRegion& b, float maxGap, float minLength);

}  // namespace zt::game
