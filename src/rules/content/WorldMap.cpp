/*
 * Reads a map of regions, each made of closed rings of points, and answers geometric questions
 * about them. WorldMap::Load hands the text to Parse, which walks the JSON through one Reader and
 * gives back a map only when that Reader has counted no error. Parse checks form, closed rings and
 * that the regions are complete; crossings and overlaps are left to RingSelfIntersects and
 * RingsTouch, which a caller runs separately. The geometry takes float points but calculates in
 * double, and some loops rely on the closing point that repeats the first.
 */
#include "rules/content/WorldMap.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/JsonText.hpp"
#include "base/TextFile.hpp"
#include "rules/core/SegmentMath.hpp"

namespace zt::game {
namespace {

using nlohmann::json;

// ---- reading ---------------------------------------------------------------

// Messages name a value as "regions[3].centre", which is also the way to its line.
std::string PointerOf(std::string_view where) {
    // Splits at dots and brackets and descends one child per token: "regions[3].centre" gives
    // regions, 3 and centre. The empty token between "]" and "." is skipped, and an empty name
    // gives the root.
    std::string pointer;
    std::string token;
    for (const char c : where) {
        if (c == '.' || c == '[' || c == ']') {
            if (!token.empty()) pointer = JsonLocator::Child(pointer, token);
            token.clear();
        } else {
            token.push_back(c);
        }
    }
    if (!token.empty()) pointer = JsonLocator::Child(pointer, token);
    return pointer;
}

// Shared by all reading steps of one Parse call. It holds references to the file name and the
// error list, so it must not outlive them, and its count decides whether the map is accepted.
class Reader {
public:
    Reader(std::string_view text, const std::string& file, ContentErrors& errors)
        : locator_(text), file_(file), errors_(errors) {}

    // The first 50 errors are written in full, the 51st becomes the closing note, and later ones
    // are just counted. The count must go on rising after the limit, or a second note would
    // follow.
    void Error(const std::string& where, const std::string& message) {
        // Each line is a walk of the text: a map broken everywhere stops early.
        if (count_ < kMaxErrors) {
            errors_.push_back({file_, locator_.Line(PointerOf(where)),
                               where.empty() ? message : where + ": " + message});
        } else if (count_ == kMaxErrors) {
            errors_.push_back({file_, 0, "too many errors; stopping here"});
        }
        ++count_;
    }
    int Count() const { return count_; }

    // Leaves out untouched on failure, so the default of the field remains.
    bool Number(const json& value, const std::string& where, float& out) {
        if (!value.is_number()) {
            Error(where, "expected a number");
            return false;
        }
        const double v = value.get<double>();
        // The range is tested while the value is still a double, because converting one that a
        // float cannot hold is undefined. 1e39 is a fine double but is refused here.
        if (!std::isfinite(v) ||
            std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
            Error(where, "number out of range");
            return false;
        }
        out = static_cast<float>(v);
        return true;
    }

    bool Point(const json& value, const std::string& where, Vec2& out) {
        if (!value.is_array() || value.size() != 2) {
            Error(where, "expected a point [x, y]");
            return false;
        }
        // If y is bad, x has already been written; callers must go by the result or the error
        // count.
        return Number(value[0], where, out.x) && Number(value[1], where, out.y);
    }

    // The result says whether reading may go on, not whether the key was there: an absent optional
    // key gives true and leaves out as it was.
    bool Text(const json& object, const char* key, const std::string& where, bool required,
              std::string& out) {
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) Error(where, std::string("missing \"") + key + "\"");
            return !required;
        }
        if (!it->is_string()) {
            // At the root where is empty and the path becomes ".units"; PointerOf skips the empty
            // part, so the line is still found.
            Error(where + "." + key, "expected a string");
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    // Null means the error has been reported, so callers simply skip the field. The pointer leads
    // into the JSON tree and lasts as long as that does.
    const json* Member(const json& object, const char* key, const std::string& where) {
        const auto it = object.find(key);
        if (it == object.end()) {
            Error(where, std::string("missing \"") + key + "\"");
            return nullptr;
        }
        return &*it;
    }

private:
    static constexpr int kMaxErrors = 50;

    JsonLocator locator_;
    const std::string& file_;
    ContentErrors& errors_;
    int count_ = 0;
};

// Appends the points to ring and then checks its shape. Whether the ring crosses itself is not
// tested here.
void ReadRing(Reader& reader, const json& value, const std::string& where, MapRing& ring) {
    if (!value.is_array()) {
        reader.Error(where, "expected a ring (an array of points)");
        return;
    }
    ring.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        Vec2 p;
        // Ends at the first bad point, so a malformed ring gives one error and the shape checks do
        // not run on a shortened one.
        if (!reader.Point(value[i], where + "[" + std::to_string(i) + "]", p)) return;
        ring.push_back(p);
    }
    // Four points are a triangle plus its closing repeat. The size is tested first because
    // RingIsClosed is false for short rings too and would give the less helpful message.
    if (ring.size() < 4) {
        reader.Error(where, "a ring needs at least 4 points, has " + std::to_string(ring.size()));
    } else if (!RingIsClosed(ring)) {
        reader.Error(where, "ring is not closed (last point differs from the first)");
    }
}

// named reports just whether the region's name was usable. A region with a good name and broken
// geometry still counts as present in Parse, so it is not also called missing.
void ReadRegion(Reader& reader, const json& value, const std::string& where, MapRegion& out,
                bool& named) {
    named = false;
    if (!value.is_object()) {
        reader.Error(where, "expected an object");
        return;
    }
    std::string name;
    if (reader.Text(value, "region", where, true, name)) {
        // Names only: a bare number would hide a typo.
        const bool numeric = name.find_first_not_of("+0123456789") == std::string::npos;
        // An empty name contains nothing but digits in the sense of the test above, so it is
        // refused as well.
        if (const auto region = EnumFromString<ERegionType>(name); region && !numeric) {
            out.region = *region;
            named = true;
        } else {
            reader.Error(where + ".region", "unknown region \"" + name + "\"");
        }
    }
    // The fields below are read independently of each other, so a fault in one does not hide a
    // fault in the next.
    if (const json* polygons = reader.Member(value, "polygons", where)) {
        if (!polygons->is_array() || polygons->empty()) {
            reader.Error(where + ".polygons", "expected a non-empty array of rings");
        } else {
            for (std::size_t i = 0; i < polygons->size(); ++i) {
                MapRing ring;
                ReadRing(reader, (*polygons)[i], where + ".polygons[" + std::to_string(i) + "]",
                         ring);
                // Broken rings are kept too; their errors make Parse discard the whole map.
                out.polygons.push_back(std::move(ring));
            }
        }
    }
    if (const json* centre = reader.Member(value, "centre", where)) {
        reader.Point(*centre, where + ".centre", out.centre);
    }
    if (const json* anchor = reader.Member(value, "labelAnchor", where)) {
        reader.Point(*anchor, where + ".labelAnchor", out.labelAnchor);
    }
    if (const json* area = reader.Member(value, "area", where)) {
        // The sign is looked at only when a number was read, which avoids a second error for the
        // same value. Zero is refused, and the area is not compared with the rings.
        if (reader.Number(*area, where + ".area", out.area) && !(out.area > 0.0f)) {
            reader.Error(where + ".area", "area must be positive");
        }
    }
}

// ---- geometry ----------------------------------------------------------------

struct D2 {
    double x;
    double y;
};

// Widening comes before the arithmetic: a product of two floats needs at most 48 bits of mantissa
// and a double has 53, so the products in the cross terms are not rounded.
D2 ToD(Vec2 v) {
    return {static_cast<double>(v.x), static_cast<double>(v.y)};
}

using segment::Cross;

bool SegmentsTouch(D2 a, D2 b, D2 c, D2 d) {
    return segment::Meet(a, b, c, d);
}

double SegmentDistance(D2 p, D2 a, D2 b) {
    return segment::Distance(p, a, b);
}

// The ring's distinct vertices in order, without the closing repeat.
std::vector<D2> CycleOf(const MapRing& ring) {
    // Drops points that repeat their predecessor, then the closing one: A B B C A becomes A B C.
    // RingSelfIntersects needs this, as an edge of zero length has no direction to compare.
    std::vector<D2> out;
    out.reserve(ring.size());
    for (const Vec2& v : ring) {
        const D2 p = ToD(v);
        if (out.empty() || p.x != out.back().x || p.y != out.back().y) out.push_back(p);
    }
    while (out.size() > 1 && out.front().x == out.back().x && out.front().y == out.back().y) {
        out.pop_back();
    }
    return out;
}

// Starts inside out, so the first Add sets both corners. A box without points keeps minX above
// maxX, which RegionBounds tests for, and Near is false for it.
struct Box {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    void Add(D2 p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // A cheap first test: the box grown by gap on each side. Near the corners it lets through
    // points that are farther away than gap, so the exact distance must follow.
    bool Near(D2 p, double gap) const {
        return p.x >= minX - gap && p.x <= maxX + gap && p.y >= minY - gap && p.y <= maxY + gap;
    }
};

Box BoxOf(const MapRing& ring) {
    Box box;
    for (const Vec2& v : ring) box.Add(ToD(v));
    return box;
}

// boxes must hold one box per polygon of region in the same order. The loop has no edge from last
// to first, so it needs closed rings.
bool NearBoundary(const MapRegion& region, const std::vector<Box>& boxes, D2 p, double gap) {
    for (std::size_t r = 0; r < region.polygons.size(); ++r) {
        if (!boxes[r].Near(p, gap)) continue;
        const MapRing& ring = region.polygons[r];
        for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
            if (SegmentDistance(p, ToD(ring[i]), ToD(ring[i + 1])) <= gap) return true;
        }
    }
    return false;
}

// Length of a's edges whose both ends lie within `gap` of b's boundary.
double DirectedBorder(const MapRegion& a, const MapRegion& b, double gap) {
    std::vector<Box> boxes;
    Box all;
    for (const MapRing& ring : b.polygons) {
        boxes.push_back(BoxOf(ring));
        // An empty ring has an infinite box, and adding its corners would stretch the common box
        // over the whole plane and make it useless as a filter.
        if (!ring.empty()) {
            all.Add({boxes.back().minX, boxes.back().minY});
            all.Add({boxes.back().maxX, boxes.back().maxY});
        }
    }
    double length = 0.0;
    std::vector<char> near;
    for (const MapRing& ring : a.polygons) {
        // Vertices are judged once up front because two edges share each of them. The common box
        // goes first, then the box of each ring, and distances to edges come last as the costliest
        // part.
        near.assign(ring.size(), 0);
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const D2 p = ToD(ring[i]);
            near[i] = all.Near(p, gap) && NearBoundary(b, boxes, p, gap) ? 1 : 0;
        }
        for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
            // The edge counts with its full length or not at all. What lies between its ends is
            // not looked at, so long edges make the measure coarser.
            if (near[i] && near[i + 1]) {
                length +=
                    std::hypot(static_cast<double>(ring[i + 1].x) - static_cast<double>(ring[i].x),
                               static_cast<double>(ring[i + 1].y) - static_cast<double>(ring[i].y));
            }
        }
    }
    return length;
}

}  // namespace

// ---- WorldMap ------------------------------------------------------------------

const MapRegion* WorldMap::Find(ERegionType region) const {
    // A map from Parse holds each region, so null is to be expected just for maps put together in
    // another way.
    for (const MapRegion& r : regions) {
        if (r.region == region) return &r;
    }
    return nullptr;
}

std::optional<WorldMap> WorldMap::Load(const std::string& path, ContentErrors& errors) {
    std::string text;
    if (!ReadTextFile(path, text, errors)) return std::nullopt;
    return Parse(text, path, errors);
}

// Reads on after most errors to report as much as possible in one go, but the result is all or
// nothing.
std::optional<WorldMap> WorldMap::Parse(std::string_view text, const std::string& fileName,
                                        ContentErrors& errors) {
    json root;
    if (!ParseJsonText(text, fileName, root, errors)) return std::nullopt;
    Reader reader(text, fileName, errors);
    if (!root.is_object()) {
        reader.Error("", "expected a JSON object");
        return std::nullopt;
    }

    WorldMap map;
    if (const json* source = reader.Member(root, "source", "")) {
        if (!source->is_object()) {
            reader.Error("source", "expected an object");
        } else {
            reader.Text(*source, "package", "source", true, map.source.package);
            reader.Text(*source, "version", "source", true, map.source.version);
            reader.Text(*source, "license", "source", true, map.source.license);
            // author and url are optional and keep their defaults when absent; the three fields
            // above are required.
            reader.Text(*source, "author", "source", false, map.source.author);
            reader.Text(*source, "url", "source", false, map.source.url);
        }
    }
    if (const json* tolerance = reader.Member(root, "tolerance", "")) {
        if (reader.Number(*tolerance, "tolerance", map.tolerance) && map.tolerance < 0.0f) {
            reader.Error("tolerance", "must not be negative");
        }
    }
    reader.Text(root, "units", "", true, map.units);
    if (const json* bounds = reader.Member(root, "bounds", "")) {
        if (!bounds->is_object()) {
            reader.Error("bounds", "expected an object");
        } else {
            const json* min = reader.Member(*bounds, "min", "bounds");
            const json* max = reader.Member(*bounds, "max", "bounds");
            // The corners are compared only after both were read, since a failed one would still
            // hold its default. Equal corners pass.
            if (min && max && reader.Point(*min, "bounds.min", map.bounds.min) &&
                reader.Point(*max, "bounds.max", map.bounds.max) &&
                (map.bounds.min.x > map.bounds.max.x || map.bounds.min.y > map.bounds.max.y)) {
                reader.Error("bounds", "min is above max");
            }
        }
    }

    // Holds, for each region, the index in the file where it was first given. The enum value is
    // the index here, so values must run from 0 without gaps; the assertion below ties the size to
    // the number of names.
    std::array<int, 20> seenAt{};
    static_assert(seenAt.size() == EnumNames<ERegionType>::names.size());
    // 0 is a valid position in the file, so "not seen" needs -1.
    seenAt.fill(-1);
    if (const json* regions = reader.Member(root, "regions", "")) {
        if (!regions->is_array()) {
            reader.Error("regions", "expected an array");
        } else {
            for (std::size_t i = 0; i < regions->size(); ++i) {
                const std::string where = "regions[" + std::to_string(i) + "]";
                MapRegion region;
                bool named = false;
                ReadRegion(reader, (*regions)[i], where, region, named);
                if (!named) continue;
                const auto index = static_cast<std::size_t>(region.region);
                // The first entry wins: if regions[2] and regions[7] name the same region, the
                // error is placed at regions[7] and mentions regions[2].
                if (seenAt[index] >= 0) {
                    reader.Error(where, "region " + std::string(ToString(region.region)) +
                                            " already given in regions[" +
                                            std::to_string(seenAt[index]) + "]");
                    continue;
                }
                seenAt[index] = static_cast<int>(i);
                map.regions.push_back(std::move(region));
            }
            // Runs after the whole array was read, when a remaining -1 proves that a region is
            // missing.
            for (const ERegionType r : AllValues<ERegionType>()) {
                if (seenAt[static_cast<std::size_t>(r)] < 0) {
                    reader.Error("regions", "region " + std::string(ToString(r)) + " is missing");
                }
            }
        }
    }
    if (reader.Count() > 0) return std::nullopt;
    // Makes the order independent of the file. Each region is present once by now, so the order is
    // fully determined.
    std::sort(map.regions.begin(), map.regions.end(),
              [](const MapRegion& a, const MapRegion& b) { return a.region < b.region; });
    return map;
}

// ---- geometry ------------------------------------------------------------------

float RingSignedArea(const MapRing& ring) {
    // Sums the cross products of neighbouring points, which gives twice the area. With y upwards,
    // counter-clockwise rings are positive: for (0,0) (2,0) (2,2) (0,2) the terms are 0, 4, 4 and
    // 0, so 8 and an area of 4. A closing repeat adds 0, so open and closed rings give the same
    // result.
    double twice = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const D2 a = ToD(ring[i]);
        const D2 b = ToD(ring[(i + 1) % ring.size()]);
        twice += a.x * b.y - b.x * a.y;
    }
    return static_cast<float>(twice * 0.5);
}

bool RingIsClosed(const MapRing& ring) {
    return ring.size() >= 4 && ring.front() == ring.back();
}

// Compares each pair of edges, so the time grows with the square of the points.
bool RingSelfIntersects(const MapRing& ring) {
    const std::vector<D2> v = CycleOf(ring);
    const std::size_t n = v.size();
    if (n < 3) return true;  // no area at all: it folds onto itself
    for (std::size_t i = 0; i < n; ++i) {
        const D2 a = v[i];
        const D2 b = v[(i + 1) % n];
        for (std::size_t j = i + 1; j < n; ++j) {
            const D2 c = v[j];
            const D2 d = v[(j + 1) % n];
            const bool next = j == i + 1;
            // The last edge ends where the first one starts. As n is at least 3 here, next and
            // wrap cannot both hold.
            const bool wrap = i == 0 && j == n - 1;
            if (next || wrap) {
                // Neighbours share one vertex; they only fail by folding back along
                // each other.
                const D2 shared = next ? b : a;
                const D2 p = next ? a : b;
                const D2 q = next ? d : c;
                // A zero cross product puts p and q on one line with the shared point, and a
                // positive dot product puts them on the same side of it. For shared (2,0) and p
                // (0,0), q (1,0) gives 2 and folds back, while q (3,0) gives -2 and runs straight
                // on.
                if (Cross(shared, p, q) == 0.0 &&
                    (p.x - shared.x) * (q.x - shared.x) + (p.y - shared.y) * (q.y - shared.y) >
                        0.0) {
                    return true;
                }
                continue;
            }
            if (SegmentsTouch(a, b, c, d)) return true;
        }
    }
    return false;
}

// Looks at the outlines only: a ring lying wholly inside the other gives false, so containment
// needs a test such as PointInRing as well. Both rings must be closed.
bool RingsTouch(const MapRing& a, const MapRing& b) {
    const Box boxB = BoxOf(b);
    for (std::size_t i = 0; i + 1 < a.size(); ++i) {
        const D2 p = ToD(a[i]);
        const D2 q = ToD(a[i + 1]);
        // Skips edges that lie fully to one side of b's box. The comparisons are strict so that an
        // edge just reaching the box is still examined.
        if (std::max(p.x, q.x) < boxB.minX || std::min(p.x, q.x) > boxB.maxX ||
            std::max(p.y, q.y) < boxB.minY || std::min(p.y, q.y) > boxB.maxY) {
            continue;
        }
        for (std::size_t j = 0; j + 1 < b.size(); ++j) {
            if (SegmentsTouch(p, q, ToD(b[j]), ToD(b[j + 1]))) return true;
        }
    }
    return false;
}

// Follows a ray to the right and flips inside at each edge it crosses, so an odd number of
// crossings means inside.
bool PointInRing(const MapRing& ring, Vec2 point) {
    const D2 p = ToD(point);
    bool inside = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const D2 a = ToD(ring[i]);
        const D2 b = ToD(ring[(i + 1) % ring.size()]);
        // One end must be above the point and the other not, which counts a vertex at the ray's
        // height once when the outline passes through it. It also leaves out level edges, for
        // which the division below would be by zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

// Adds up the turns of all rings around the point, unlike the odd and even count in PointInRing.
// Two overlapping rings with the same direction give 2 and stay inside; a ring running the other
// way within an outer one gives 1 - 1 = 0 and so makes a hole.
bool PointInRegion(const MapRegion& region, Vec2 point) {
    const D2 p = ToD(point);
    int winding = 0;
    for (const MapRing& ring : region.polygons) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const D2 a = ToD(ring[i]);
            const D2 b = ToD(ring[(i + 1) % ring.size()]);
            // Upward edges include their lower end and downward edges likewise, so a vertex at the
            // point's height is not counted twice.
            if (a.y <= p.y) {
                if (b.y > p.y && Cross(a, b, p) > 0.0) ++winding;
            } else if (b.y <= p.y && Cross(a, b, p) < 0.0) {
                --winding;
            }
        }
    }
    return winding != 0;
}

// The distance has no sign: points inside and outside are treated alike. Without any edges the
// result is infinity. In a closed ring the step from last to first has equal ends, so the segment
// distance is also asked for a segment of zero length.
float DistanceToBoundary(const MapRegion& region, Vec2 point) {
    const D2 p = ToD(point);
    double best = std::numeric_limits<double>::infinity();
    for (const MapRing& ring : region.polygons) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            best =
                std::min(best, SegmentDistance(p, ToD(ring[i]), ToD(ring[(i + 1) % ring.size()])));
        }
    }
    return static_cast<float>(best);
}

MapBounds RegionBounds(const MapRegion& region) {
    Box box;
    for (const MapRing& ring : region.polygons) {
        for (const Vec2& v : ring) box.Add(ToD(v));
    }
    // No point was added, so the default bounds are returned instead of infinities.
    if (box.minX > box.maxX) return {};
    return {{static_cast<float>(box.minX), static_cast<float>(box.minY)},
            {static_cast<float>(box.maxX), static_cast<float>(box.maxY)}};
}

float SharedBorderLength(const MapRegion& a, const MapRegion& b, float maxGap) {
    // A negative maxGap is treated as 0.
    const double gap = std::max(0.0, static_cast<double>(maxGap));
    // The two outlines may have different points along the same border, so each is measured
    // against the other and the mean is taken: 10 and 8 give 9. This also makes the result the
    // same when a and b are swapped.
    return static_cast<float>((DirectedBorder(a, b, gap) + DirectedBorder(b, a, gap)) * 0.5);
}

bool AreNeighbours(const MapRegion& a, const MapRegion& b, float maxGap, float minLength) {
    // A region shares its whole outline with itself, hence the first test. The limit is inclusive,
    // so a minLength of 0 makes any two different regions neighbours.
    return a.region != b.region && SharedBorderLength(a, b, maxGap) >= minLength;
}

}  // namespace zt::game
