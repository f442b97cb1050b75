// import-map: the world map geometry from the @svg-maps/italy package, as world
// units the map camera uses. Run once by hand (see data/map/README.md); the game
// reads only the result.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "MapGeometry.hpp"
#include "MapPackage.hpp"
#include "SvgPath.hpp"
#include "ToolCommand.hpp"
#include "rules/content/WorldMap.hpp"
#include "rules/core/Enums.hpp"

namespace zt::tool {
namespace {

using game::ERegionType;

// Simplification tolerance in world units: under a pixel when the whole
// country fills a phone screen, and just under the package's own
// generalisation (its outlines lose points fast above about 0.06), so only
// points that carry no shape are dropped.
constexpr double kDefaultTolerance = 0.05;
// Rings under this many square world units are dropped: below one pixel at the
// whole-country view (about 0.6 km²; the Vatican hole in Lazio is the only one
// in the package). Every island and exclave above it is kept.
constexpr double kDefaultMinArea = 0.004;
// Frame::Scale stretches the source height to this. The unit and formula texts in Render spell out
// 100, so they must change together with it.
constexpr double kWorldHeight = 100.0;

// The package's names and ids (and the usual Italian and bilingual names) for
// each region. Compared with case, spaces and punctuation ignored.
struct RegionNames {
    ERegionType region;
    // Views of string literals, which live as long as the program, so storing them without a copy
    // is fine.
    std::vector<std::string_view> names;
};

const std::vector<RegionNames>& NameTable() {
    // Built on the first call and then shared. A new spelling is just one more entry in the list;
    // spellings that fold to the same text do no harm.
    static const std::vector<RegionNames> table = {
        {ERegionType::Veneto, {"veneto"}},
        {ERegionType::FriuliVeneziaGiulia, {"friuli-venezia-giulia", "Friuli-Venezia Giulia"}},
        {ERegionType::TrentinoAltoAdige,
         {"trentino-south-tyrol", "Trentino-South Tyrol", "Trentino-Alto Adige",
          "Trentino-Alto Adige/Südtirol"}},
        {ERegionType::Lombardia, {"lombardy", "Lombardia"}},
        {ERegionType::Piemonte, {"piedmont", "Piemonte"}},
        {ERegionType::ValleDAosta,
         {"aosta-valley", "Aosta Valley", "Valle d'Aosta", "Valle d'Aosta/Vallée d'Aoste"}},
        {ERegionType::Liguria, {"liguria"}},
        {ERegionType::EmiliaRomagna, {"emilia-romagna"}},
        {ERegionType::Toscana, {"tuscany", "Toscana"}},
        {ERegionType::Marche, {"marche", "The Marches"}},
        {ERegionType::Umbria, {"umbria"}},
        {ERegionType::Abruzzo, {"abruzzo"}},
        {ERegionType::Molise, {"molise"}},
        {ERegionType::Campania, {"campania"}},
        {ERegionType::Puglia, {"apulia", "Puglia"}},
        {ERegionType::Basilicata, {"basilicata"}},
        {ERegionType::Calabria, {"calabria"}},
        {ERegionType::Sicilia, {"sicily", "Sicilia"}},
        {ERegionType::Sardegna, {"sardinia", "Sardegna"}},
        {ERegionType::Lazio, {"lazio", "Latium"}},
    };
    return table;
}

// Keeps ASCII letters in lower case and digits, and drops all else, including the bytes of
// accented letters. "Valle d'Aosta" becomes "valledaosta" and "Südtirol" becomes "sdtirol". That
// still matches, because both sides of a comparison are folded.
std::string Fold(std::string_view s) {
    std::string out;
    for (const char c : s) {
        if (c >= 'A' && c <= 'Z')
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out.push_back(c);
    }
    return out;
}

std::optional<ERegionType> RegionOf(std::string_view label) {
    const std::string folded = Fold(label);
    // A label made only of punctuation folds to nothing and counts as unknown.
    if (folded.empty()) return std::nullopt;
    for (const RegionNames& entry : NameTable()) {
        // The enum's own name is accepted as well, so it need not be listed in the table.
        if (Fold(game::ToString(entry.region)) == folded) return entry.region;
        for (const std::string_view name : entry.names) {
            if (Fold(name) == folded) return entry.region;
        }
    }
    return std::nullopt;
}

void Report(const std::string& file, int line, const std::string& message) {
    std::cerr << file << (line > 0 ? ":" + std::to_string(line) : std::string()) << ": " << message
              << "\n";
}

// The index is counted from 0, as in the vector of locations.
std::string Describe(const MapLocation& loc, std::size_t index) {
    return "location " + std::to_string(index) + " (id \"" + loc.id + "\", name \"" + loc.name +
           "\")";
}

double Round3(double v) {
    // Rounds to the three decimals that Num prints, so geometry checked after rounding is the
    // geometry that ends up in the file.
    const double r = std::round(v * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

std::string Num(double v) {
    char buffer[64];
    // The fixed three decimals guarantee a point in the text, which stops the trimming of zeros:
    // 100.000 becomes "100." and then "100", and 2.500 becomes "2.5". Without the point, 100 would
    // shrink to 1.
    std::snprintf(buffer, sizeof buffer, "%.3f", Round3(v));
    std::string s = buffer;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string Small(double v) {
    char buffer[64];
    // Three significant digits instead of three decimals, for the areas of removed loops: 0.00012
    // stays readable here, while Num would print 0.
    std::snprintf(buffer, sizeof buffer, "%.3g", v);
    return buffer;
}

std::string Point(GeoPoint p) {
    return "[" + Num(p.x) + ", " + Num(p.y) + "]";
}

std::string Quoted(std::string_view s) {
    // The JSON library adds the quotes and escapes; it throws on text that is not valid UTF-8.
    return nlohmann::json(std::string(s)).dump();
}

// Rings are open while this tool works on them, while the game's form repeats the first point at
// the end. This adds that point and narrows to float, so checks made on the result see the
// coordinates at the game's precision.
game::MapRing ToMapRing(const GeoRing& ring) {
    game::MapRing out;
    for (const GeoPoint& p : ring)
        out.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    if (!out.empty()) out.push_back(out.front());
    return out;
}

// Rounding can move two neighbours onto the same point, so repeats are removed again afterwards.
// The result may have fewer than three points, which SimplifySafely checks.
GeoRing Rounded(const GeoRing& ring) {
    GeoRing out;
    for (const GeoPoint& p : ring) out.push_back({Round3(p.x), Round3(p.y)});
    return WithoutRepeats(out);
}

struct SourceRegion {
    ERegionType region = ERegionType::Veneto;
    // Index into the vector of locations, kept so that later messages can name the location and
    // its line.
    std::size_t location = 0;
    std::vector<GeoRing> rings;  // source units (y down)
};

// Filled by ParseOptions. Both numbers are finite and not negative, and they are written into the
// output along with the geometry.
struct Options {
    std::string input;
    std::string output;
    double tolerance = kDefaultTolerance;
    double minArea = kDefaultMinArea;
};

bool ParseNumber(const std::string& text, double& out) {
    // from_chars also accepts "inf" and "nan", hence the isfinite test, and it stops at the first
    // character that does not fit, hence the test of the end. out may already be changed when this
    // returns false, so the caller must not go on with it.
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc{} && r.ptr == text.data() + text.size() && std::isfinite(out) &&
           out >= 0.0;
}

// Returns 0 to carry on, otherwise the exit code for the command. Options and the two file names
// may come in any order.
int ParseOptions(const Args& args, Options& options) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--tolerance" || a == "--min-area") {
            if (i + 1 >= args.size()) return UsageError("import-map");
            double& target = a == "--tolerance" ? options.tolerance : options.minArea;
            // ++i moves on to the value, so args[i] in the message below is the value, not the
            // option. "--tolerance -1" also ends here, since the value is taken before it could be
            // seen as an option.
            if (!ParseNumber(args[++i], target)) {
                std::cerr << "import-map: " << a << " wants a number >= 0, not '" << args[i]
                          << "'\n";
                return 2;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            return UsageError("import-map");
        } else {
            // A lone "-" comes here too and is taken as a file name.
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) return UsageError("import-map");
    options.input = positional[0];
    options.output = positional[1];
    return 0;
}

// Which location is which region; every region exactly once.
bool MatchRegions(const std::string& file, const std::vector<MapLocation>& locations,
                  std::array<std::optional<std::size_t>, 20>& byRegion) {
    // Problems are collected rather than returned at once, so one run lists them all.
    bool ok = true;
    for (std::size_t i = 0; i < locations.size(); ++i) {
        const MapLocation& loc = locations[i];
        const auto fromId = RegionOf(loc.id);
        const auto fromName = RegionOf(loc.name);
        // A label that is present but unknown is an error even when the other label is recognised;
        // an empty one is ignored as long as the other names a region.
        if ((!loc.id.empty() && !fromId) || (!loc.name.empty() && !fromName) ||
            (!fromId && !fromName)) {
            Report(file, loc.line, Describe(loc, i) + ": not a region this game knows");
            ok = false;
            continue;
        }
        if (fromId && fromName && *fromId != *fromName) {
            Report(file, loc.line,
                   Describe(loc, i) + ": id and name name different regions (" +
                       std::string(game::ToString(*fromId)) + ", " +
                       std::string(game::ToString(*fromName)) + ")");
            ok = false;
            continue;
        }
        const ERegionType region = fromId ? *fromId : *fromName;
        // The enum value is the index, so the values must stay within 0 to 19 for the array of 20.
        auto& slot = byRegion[static_cast<std::size_t>(region)];
        // The first location keeps the region; a later one for the same region is reported with
        // the index of the first.
        if (slot) {
            Report(file, loc.line,
                   Describe(loc, i) + ": " + std::string(game::ToString(region)) +
                       " already given by location " + std::to_string(*slot));
            ok = false;
            continue;
        }
        slot = i;
    }
    // When this passes too, all slots are filled, which ParseOutlines relies on when it reads them
    // without a test.
    for (const ERegionType r : game::AllValues<ERegionType>()) {
        if (!byRegion[static_cast<std::size_t>(r)]) {
            Report(file, 0, "region " + std::string(game::ToString(r)) + " is missing");
            ok = false;
        }
    }
    return ok;
}

bool ParseOutlines(const std::string& file, const std::vector<MapLocation>& locations,
                   const std::array<std::optional<std::size_t>, 20>& byRegion, double flatness,
                   std::vector<SourceRegion>& out) {
    // Run calls this twice with the same vector, and the second pass must replace the first, not
    // add to it.
    out.clear();
    bool ok = true;
    // Going through the enum and not the locations makes the order of the output independent of
    // the order in the package.
    for (const ERegionType r : game::AllValues<ERegionType>()) {
        // Valid only after MatchRegions returned true.
        const std::size_t index = *byRegion[static_cast<std::size_t>(r)];
        std::vector<SvgSubpath> subpaths;
        SvgPathError error;
        if (!SvgPath::Parse(locations[index].path, flatness, subpaths, error)) {
            Report(file, locations[index].line,
                   Describe(locations[index], index) + ": path data at character " +
                       std::to_string(error.offset) + ": " + error.message);
            ok = false;
            continue;
        }
        SourceRegion region{r, index, {}};
        // A fill closes every subpath, written with Z or not.
        // Relative steps add up with rounding noise; the source has five decimals,
        // so a grid of 1e-6 makes equal points equal again.
        for (SvgSubpath& sp : subpaths) {
            for (GeoPoint& p : sp.points) {
                p = {std::round(p.x * 1e6) / 1e6, std::round(p.y * 1e6) / 1e6};
            }
            // The points are moved out, so the subpath must not be used after this.
            region.rings.push_back(std::move(sp.points));
        }
        out.push_back(std::move(region));
    }
    return ok;
}

struct Frame {
    // Starting from opposite infinities lets the first Add set all four sides without a special
    // case.
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    void Add(GeoPoint p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // False when no point was added and when all points lie on one horizontal or vertical line.
    // Scale divides by the height, so it needs this to be true.
    bool Valid() const { return minX < maxX && minY < maxY; }
    double Scale() const { return kWorldHeight / (maxY - minY); }
    GeoPoint Centre() const { return {(minX + maxX) * 0.5, (minY + maxY) * 0.5}; }
    // x east, y north: the SVG's y grows downwards.
    GeoPoint ToWorld(GeoPoint p) const {
        // For a source box from (0, 0) to (400, 500) the scale is 0.2 and the centre (200, 250),
        // so the point (300, 0) on the top edge becomes (20, 50).
        return {(p.x - Centre().x) * Scale(), (Centre().y - p.y) * Scale()};
    }
};

Frame FrameOf(const std::vector<SourceRegion>& regions) {
    Frame frame;
    for (const SourceRegion& r : regions) {
        for (const GeoRing& ring : r.rings) {
            for (const GeoPoint& p : ring) frame.Add(p);
        }
    }
    return frame;
}

// Filled by BuildRegion for one region, then read by Render for the file and by Run for the
// summary.
struct RegionResult {
    ERegionType region = ERegionType::Veneto;
    std::string sourceId;
    std::vector<GeoRing> rings;  // final: rounded, oriented, largest first
    GeoPoint centre;
    GeoPoint labelAnchor;
    // Net area: holes have negative signed area and are subtracted.
    double area = 0.0;
    // Counted before loops are cut and small rings dropped, so the difference to pointsOut covers
    // those losses as well as the simplification.
    std::size_t pointsIn = 0;
    std::size_t pointsOut = 0;
};

// The ring simplified as far as `tolerance` allows without crossing itself, and
// for a hole without touching any ring already kept (or an island touching a
// kept hole). Islands may touch each other or the coast: the non-zero fill
// joins them. The tolerance halves until it fits; 0 keeps every point.
bool SimplifySafely(const GeoRing& ring, double tolerance, const std::vector<GeoRing>& kept,
                    GeoRing& out) {
    // The caller has turned outer rings counter-clockwise and holes clockwise, so the sign of the
    // area tells which kind this is. A candidate whose sign flips has collapsed through itself and
    // is refused.
    const bool ccw = SignedArea(ring) > 0.0;
    for (int attempt = 0; attempt <= 8; ++attempt) {
        // From 0.05 the attempts use 0.05, 0.025, 0.0125 and so on down to 0.05 / 128, and the
        // ninth uses 0.
        const double t = attempt == 8 ? 0.0 : tolerance / static_cast<double>(1 << attempt);
        // Rounded before the tests, because rounding alone can create a crossing; what passes is
        // exactly what gets written.
        GeoRing candidate = Rounded(SimplifyRing(ring, t));
        if (candidate.size() < 3 || (SignedArea(candidate) > 0.0) != ccw) continue;
        const game::MapRing closed = ToMapRing(candidate);
        if (game::RingSelfIntersects(closed)) continue;
        const bool touches = std::any_of(kept.begin(), kept.end(), [&](const GeoRing& other) {
            // The touch test applies if this ring or the other one is a hole. Two outer rings skip
            // it.
            const bool hole = !ccw || SignedArea(other) < 0.0;
            return hole && game::RingsTouch(closed, ToMapRing(other));
        });
        if (touches) continue;
        out = std::move(candidate);
        return true;
    }
    // Even the ring with its original points, rounded, does not fit; the caller then gives up on
    // the region.
    return false;
}

bool BuildRegion(const std::string& file, const MapLocation& loc, std::size_t index,
                 ERegionType region, const SourceRegion& source, const Frame& frame,
                 const Options& options, RegionResult& out, std::ostringstream& notes) {
    const std::string name(game::ToString(region));
    out.region = region;
    out.sourceId = loc.id;
    std::vector<GeoRing> rings;
    for (const GeoRing& raw : source.rings) {
        GeoRing ring;
        for (const GeoPoint& p : raw) ring.push_back(frame.ToWorld(p));
        // Distinct source points can land on the same place once scaled, so repeats are removed
        // before anything is counted.
        ring = WithoutRepeats(ring);
        out.pointsIn += ring.size();
        // Each cut comes with its place and area, and goes into the notes so that a change to the
        // source outline does not pass unseen. A cut without area is a stretch that runs back over
        // itself, and is worded so.
        for (const RingRepair& cut : RemoveSelfCrossings(ring)) {
            notes << "  " << name << ": the source ring "
                  << (cut.area > 0.0 ? "crosses" : "folds back on") << " itself at "
                  << Point(cut.at) << "; removed a loop of " << Small(cut.area)
                  << " square units\n";
        }
        // Fewer than three points enclose nothing, so such a ring is left out without a note.
        if (ring.size() < 3) continue;
        const double area = std::fabs(SignedArea(ring));
        // A ring of exactly the minimum area stays, and with --min-area 0 this drops none.
        if (area < options.minArea) {
            notes << "  " << name << ": dropped a ring of " << Num(area) << " square units near "
                  << Point(Centroid(ring)) << "\n";
            continue;
        }
        rings.push_back(std::move(ring));
    }
    if (rings.empty()) {
        Report(file, loc.line, Describe(loc, index) + ": no ring left with any area");
        return false;
    }
    // Largest first; a ring inside an odd number of the others is a hole.
    std::stable_sort(rings.begin(), rings.end(), [](const GeoRing& a, const GeoRing& b) {
        return std::fabs(SignedArea(a)) > std::fabs(SignedArea(b));
    });
    for (std::size_t i = 0; i < rings.size(); ++i) {
        int depth = 0;
        for (std::size_t j = 0; j < rings.size(); ++j) {
            if (i == j) continue;
            // All points have to be inside, so a ring that only partly overlaps another does not
            // count as nested in it.
            const bool inside = std::all_of(rings[i].begin(), rings[i].end(),
                                            [&](GeoPoint p) { return PointInRing(rings[j], p); });
            if (inside) ++depth;
        }
        // Depth 0 is an outline, depth 1 a hole in it, depth 2 an island inside that hole. Even
        // depths turn counter-clockwise and odd ones clockwise, and SimplifySafely and the area
        // sum read the kind from that.
        const bool wantCcw = depth % 2 == 0;
        if ((SignedArea(rings[i]) > 0.0) != wantCcw) std::reverse(rings[i].begin(), rings[i].end());
    }
    for (const GeoRing& ring : rings) {
        GeoRing simple;
        // out.rings grows as the loop goes on, so each ring is tested against those accepted
        // before it, in their simplified form.
        if (!SimplifySafely(ring, options.tolerance, out.rings, simple)) {
            Report(
                file, loc.line,
                Describe(loc, index) +
                    ": a ring crosses itself, or a hole crosses another ring, even unsimplified");
            return false;
        }
        out.pointsOut += simple.size();
        out.rings.push_back(std::move(simple));
    }
    // An outline of 100 with a hole of 3 adds 100 and -3, giving 97.
    for (const GeoRing& ring : out.rings) out.area += SignedArea(ring);
    // Taken from the largest ring alone, so islands do not pull the centre out to sea.
    out.centre = Centroid(out.rings.front());
    out.labelAnchor = PoleOfInaccessibility(out.rings, 0);
    // Rounded before the check below, so the position tested is the one the file will hold.
    out.centre = {Round3(out.centre.x), Round3(out.centre.y)};
    out.labelAnchor = {Round3(out.labelAnchor.x), Round3(out.labelAnchor.y)};

    // Rebuilds the region in the game's types and asks the game's own functions, so the anchor is
    // proved at float precision.
    game::MapRegion check;
    for (const GeoRing& ring : out.rings) check.polygons.push_back(ToMapRing(ring));
    const game::Vec2 anchor{static_cast<float>(out.labelAnchor.x),
                            static_cast<float>(out.labelAnchor.y)};
    // The first test rules out a hole, the second rules out an island: the label has to sit on the
    // main outline.
    if (!game::PointInRegion(check, anchor) || !game::PointInRing(check.polygons[0], anchor)) {
        Report(file, loc.line, Describe(loc, index) + ": no label anchor found inside the region");
        return false;
    }
    return true;
}

std::string Render(const MapPackageInfo& info, const Options& options, const Frame& frame,
                   const std::vector<RegionResult>& regions) {
    // Measured on the final rings and not copied from the source frame, because dropping and
    // rounding points can shift the outer edge a little.
    Frame bounds;
    for (const RegionResult& r : regions) {
        for (const GeoRing& ring : r.rings) {
            for (const GeoPoint& p : ring) bounds.Add(p);
        }
    }
    std::ostringstream o;
    o << "{\n";
    o << "  \"source\": {\n";
    o << "    \"package\": " << Quoted(info.name) << ",\n";
    o << "    \"version\": " << Quoted(info.version) << ",\n";
    o << "    \"author\": " << Quoted(info.author) << ",\n";
    // A fixed text, correct because Run stops earlier for a package under another license.
    o << "    \"license\": \"CC BY 4.0\",\n";
    o << "    \"url\": " << Quoted(info.url) << "\n";
    o << "  },\n";
    o << "  \"tolerance\": " << Num(options.tolerance) << ",\n";
    o << "  \"minRingArea\": " << Num(options.minArea) << ",\n";
    o << "  \"units\": \"world units: x east, y north; the country's bounding box is 100 units "
         "tall and centred on the origin\",\n";
    o << "  \"transform\": {\n";
    o << "    \"formula\": \"world = ((x - cx) * s, (cy - y) * s), s = 100 / sourceHeight\",\n";
    // Taken from the source frame that BuildRegion used, so the formula can be applied to the
    // source to get these coordinates, up to rounding.
    o << "    \"sourceCentre\": " << Point(frame.Centre()) << ",\n";
    o << "    \"sourceHeight\": " << Num(frame.maxY - frame.minY) << "\n";
    o << "  },\n";
    o << "  \"bounds\": {\"min\": " << Point(GeoPoint{bounds.minX, bounds.minY})
      << ", \"max\": " << Point(GeoPoint{bounds.maxX, bounds.maxY}) << "},\n";
    o << "  \"regions\": [\n";
    for (std::size_t r = 0; r < regions.size(); ++r) {
        const RegionResult& region = regions[r];
        o << "    {\n";
        o << "      \"region\": " << Quoted(game::ToString(region.region)) << ",\n";
        o << "      \"sourceId\": " << Quoted(region.sourceId) << ",\n";
        o << "      \"area\": " << Num(region.area) << ",\n";
        o << "      \"centre\": " << Point(region.centre) << ",\n";
        o << "      \"labelAnchor\": " << Point(region.labelAnchor) << ",\n";
        o << "      \"polygons\": [\n";
        for (std::size_t i = 0; i < region.rings.size(); ++i) {
            o << "        [\n";
            // A copy, because the stored ring stays open; the file repeats the first point at the
            // end. front() is valid, since accepted rings have at least three points.
            GeoRing closed = region.rings[i];
            closed.push_back(closed.front());
            for (std::size_t k = 0; k < closed.size(); ++k) {
                // JSON allows no comma after the last element, hence the test here and the same
                // one for rings and regions.
                o << "          " << Point(closed[k]) << (k + 1 < closed.size() ? ",\n" : "\n");
            }
            o << "        ]" << (i + 1 < region.rings.size() ? ",\n" : "\n");
        }
        o << "      ]\n";
        o << "    }" << (r + 1 < regions.size() ? ",\n" : "\n");
    }
    o << "  ]\n}\n";
    return o.str();
}

bool WriteText(const std::string& path, const std::string& text) {
    // The text goes to a neighbouring file first and is then renamed, so a failed write leaves an
    // existing map untouched. The same folder keeps the rename within one file system.
    const std::string temp = path + ".tmp";
    {
        // The inner block closes the stream before the rename, which on Windows would fail while
        // the file is open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            std::cerr << temp << ": cannot write\n";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::cerr << path << ": cannot replace: " << ec.message() << "\n";
        // Reuses ec, so it must come after the message above has been printed.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

int Run(const Args& args) {
    Options options;
    // Either a usage error or a bad number; the code is passed on as it is.
    if (const int rc = ParseOptions(args, options); rc != 0) return rc;

    MapPackageInfo info;
    if (!MapPackage::ReadInfo(options.input, info)) return 2;
    // Checked before any outline is read, and Render's license text depends on it.
    if (info.license != "CC-BY-4.0") {
        std::cerr << options.input << ": the package's license is '" << info.license
                  << "', not CC-BY-4.0: refusing to import\n";
        return 2;
    }
    std::vector<MapLocation> locations;
    if (!MapPackage::ReadLocations(options.input, locations)) return 2;
    std::array<std::optional<std::size_t>, 20> byRegion{};
    if (!MatchRegions(options.input, locations, byRegion)) return 2;

    // A coarse pass finds the frame; curves are then flattened finely enough
    // for the tolerance in world units.
    std::vector<SourceRegion> source;
    if (!ParseOutlines(options.input, locations, byRegion, 1.0, source)) return 2;
    Frame frame = FrameOf(source);
    // Scale is used just below and would divide by zero for a flat outline.
    if (!frame.Valid()) {
        std::cerr << options.input << ": the outlines have no extent\n";
        return 2;
    }
    // A quarter of the tolerance, converted to source units by dividing by the scale. With a
    // source height of 500 the scale is 0.2, and the default 0.05 gives 0.05 * 0.25 / 0.2 =
    // 0.0625. The floor of 0.004 keeps the value above zero for --tolerance 0, where curves would
    // otherwise have to be split without end.
    const double flatness = std::max(options.tolerance, 0.004) * 0.25 / frame.Scale();
    if (!ParseOutlines(options.input, locations, byRegion, flatness, source)) return 2;
    // Finer curves can reach a little further than the coarse ones, so the frame is measured again
    // on the points that are converted.
    frame = FrameOf(source);

    std::ostringstream notes;
    std::vector<RegionResult> regions;
    for (const SourceRegion& s : source) {
        RegionResult result;
        // One region that fails ends the run before anything is written, so the output holds
        // either the full country or nothing new.
        if (!BuildRegion(options.input, locations[s.location], s.location, s.region, s, frame,
                         options, result, notes)) {
            return 2;
        }
        regions.push_back(std::move(result));
    }
    // Written before the summary, so the closing "wrote" line appears only after the file is in
    // place.
    if (!WriteText(options.output, Render(info, options, frame, regions))) return 2;

    std::size_t in = 0, out = 0;
    std::cout << "import-map: " << info.name << " " << info.version << " by " << info.author
              << " (CC BY 4.0)\n";
    std::cout << "tolerance " << Num(options.tolerance)
              << " world units (Douglas-Peucker); rings under " << Num(options.minArea)
              << " square units dropped\n";
    for (const RegionResult& r : regions) {
        std::cout << "  " << game::ToString(r.region) << ": " << r.rings.size() << " ring(s), "
                  << r.pointsIn << " -> " << r.pointsOut << " points, area " << Num(r.area) << "\n";
        in += r.pointsIn;
        out += r.pointsOut;
    }
    // Held back until here so that the repairs and dropped rings follow the region list instead of
    // being mixed into it.
    std::cout << notes.str();
    // The fixed 20 holds because MatchRegions accepts no missing region and the loop above stops
    // at the first failure.
    std::cout << "wrote " << options.output << ": 20 regions, " << in << " -> " << out
              << " points\n";
    return 0;
}

}  // namespace

ZT_TOOL_COMMAND("import-map", "import-map PACKAGE_FILE OUT.json [--tolerance T] [--min-area A]",
                "convert the @svg-maps/italy outlines (index.js or italy.svg) into the world map "
                "geometry",
                Run);

}  // namespace zt::tool
