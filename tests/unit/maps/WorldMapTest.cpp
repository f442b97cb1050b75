// The committed world map geometry and the loader and geometry helpers the game
// uses on it.

#include "rules/content/WorldMap.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace zt;
using namespace zt::game;

namespace {

using R = ERegionType;

// The path starts at ZT_SOURCE_DIR, a string literal set by the build, so the suite reads the map
// in the source tree and not a copy.
std::string MapFile() {
    return std::string(ZT_SOURCE_DIR) + "/data/map/italy.json";
}

// Makes an owned string, so the result can go into failure messages, into paths of text built with
// +, and into the JSON of SmallMap, where the loader has to turn the same spelling back into the
// enum value.
std::string Name(ERegionType r) {
    return std::string(ToString(r));
}

// ---- the committed map -----------------------------------------------------------

class CommittedMap : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the map is parsed a single time and shared.
    // ADD_FAILURE doesn't stop at the first problem, so a broken map lists all its errors in one
    // run.
    static void SetUpTestSuite() {
        ContentErrors errors;
        map_ = WorldMap::Load(MapFile(), errors);
        for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    }
    static void TearDownTestSuite() { map_.reset(); }

    // A fatal failure in SetUp makes GoogleTest skip the test body. That is why the tests below
    // can use map_-> without checking it again.
    void SetUp() override { ASSERT_TRUE(map_.has_value()) << MapFile() << " did not load"; }

    // Uses EXPECT_NE because the ASSERT macros return void and can't be used in a function that
    // returns a reference.
    static const MapRegion& Region(ERegionType r) {
        const MapRegion* found = map_->Find(r);
        EXPECT_NE(found, nullptr) << Name(r);
        return *found;
    }

    // Static because SetUpTestSuite and TearDownTestSuite are static and run outside any fixture
    // object. The tests only read it, so their order doesn't matter.
    static std::optional<WorldMap> map_;
};

std::optional<WorldMap> CommittedMap::map_;

// Every pair of regions with a land border.
const std::vector<std::pair<R, R>>& Neighbours() {
    // Each border is listed once, in either direction. The list drives two tests:
    // NeighboursShareABorder needs a border for these 31 pairs, and OtherPairsShareNoBorder needs
    // none for the rest. Adding or removing a pair moves it from one test to the other. Sicilia
    // and Sardegna are absent because they have no land border.
    static const std::vector<std::pair<R, R>> pairs = {
        {R::Lazio, R::Toscana},
        {R::Lazio, R::Umbria},
        {R::Lazio, R::Abruzzo},
        {R::Lazio, R::Molise},
        {R::Lazio, R::Campania},
        {R::Lazio, R::Marche},
        {R::Piemonte, R::ValleDAosta},
        {R::Piemonte, R::Lombardia},
        {R::Piemonte, R::Liguria},
        {R::Piemonte, R::EmiliaRomagna},
        {R::Lombardia, R::TrentinoAltoAdige},
        {R::Lombardia, R::Veneto},
        {R::Lombardia, R::EmiliaRomagna},
        {R::TrentinoAltoAdige, R::Veneto},
        {R::Veneto, R::FriuliVeneziaGiulia},
        {R::Veneto, R::EmiliaRomagna},
        {R::Liguria, R::EmiliaRomagna},
        {R::Liguria, R::Toscana},
        {R::EmiliaRomagna, R::Toscana},
        {R::EmiliaRomagna, R::Marche},
        {R::Toscana, R::Umbria},
        {R::Toscana, R::Marche},
        {R::Marche, R::Umbria},
        {R::Marche, R::Abruzzo},
        {R::Abruzzo, R::Molise},
        {R::Molise, R::Campania},
        {R::Molise, R::Puglia},
        {R::Campania, R::Puglia},
        {R::Campania, R::Basilicata},
        {R::Puglia, R::Basilicata},
        {R::Calabria, R::Basilicata},
    };
    return pairs;
}

// Compares both ways round, since the list holds a pair in one direction only: (Umbria, Lazio) is
// found through {Lazio, Umbria}.
bool AreListedNeighbours(R a, R b) {
    return std::any_of(Neighbours().begin(), Neighbours().end(), [&](const auto& p) {
        return (p.first == a && p.second == b) || (p.first == b && p.second == a);
    });
}

// The package and licence are compared exactly, while the version only has to be there, so taking
// a newer package doesn't break this test.
TEST_F(CommittedMap, NamesItsSourceAndLicence) {
    EXPECT_EQ(map_->source.package, "@svg-maps/italy");
    EXPECT_FALSE(map_->source.version.empty());
    EXPECT_EQ(map_->source.license, "CC BY 4.0");
    EXPECT_EQ(map_->source.author, "Victor Cazanave");
    // Stricter than the loader, which only refuses negative values. The border tests use twice the
    // tolerance as their gap, and a zero gap would leave no room for two outlines that differ
    // slightly.
    EXPECT_GT(map_->tolerance, 0.0f);
}

TEST_F(CommittedMap, HasEveryRegionExactlyOnce) {
    ASSERT_EQ(map_->regions.size(), 20u);
    for (const ERegionType r : AllValues<ERegionType>()) {
        // A count of 1 for each enum value, together with the total of 20, rules out both a
        // missing and a doubled region.
        const auto n = std::count_if(map_->regions.begin(), map_->regions.end(),
                                     [&](const MapRegion& m) { return m.region == r; });
        EXPECT_EQ(n, 1) << Name(r);
    }
}

TEST_F(CommittedMap, RingsAreClosedSimpleAndOriented) {
    for (const MapRegion& region : map_->regions) {
        // Fatal, because the next check reads polygons[0].
        ASSERT_FALSE(region.polygons.empty()) << Name(region.region);
        // With y pointing up, a positive signed area means counter-clockwise. The sign is what
        // tells land from holes: outer rings are positive, holes negative.
        EXPECT_GT(RingSignedArea(region.polygons[0]), 0.0f)
            << Name(region.region) << ": the largest ring must run counter-clockwise";
        for (std::size_t i = 0; i < region.polygons.size(); ++i) {
            const MapRing& ring = region.polygons[i];
            EXPECT_TRUE(RingIsClosed(ring)) << Name(region.region) << " ring " << i;
            // Four is the least a closed ring can have: three corners plus the first point
            // repeated at the end.
            EXPECT_GE(ring.size(), 4u) << Name(region.region) << " ring " << i;
            EXPECT_FALSE(RingSelfIntersects(ring)) << Name(region.region) << " ring " << i;
            if (RingSignedArea(ring) < 0.0f) {
                // A hole sits inside an outer ring of its own region.
                bool inside = false;
                // The loop also meets the hole itself, but its negative area rules it out as a
                // container. Testing only ring[0] is enough because the rings must not touch
                // either: with one vertex inside and no contact, the rest of the hole can't leave
                // the outer ring.
                for (const MapRing& other : region.polygons) {
                    inside = inside || (RingSignedArea(other) > 0.0f &&
                                        PointInRing(other, ring[0]) && !RingsTouch(other, ring));
                }
                EXPECT_TRUE(inside) << Name(region.region) << " hole " << i;
            }
        }
    }
}

TEST_F(CommittedMap, KeepsTheIslands) {
    // Sicily and Sardinia with their small islands, Elba and the Tuscan islands.
    EXPECT_GE(Region(R::Sicilia).polygons.size(), 10u);
    // These are lower limits, so a more detailed map with extra islets still passes, while one
    // that drops the small rings fails.
    EXPECT_GE(Region(R::Sardegna).polygons.size(), 5u);
    EXPECT_GE(Region(R::Toscana).polygons.size(), 5u);
    EXPECT_GT(Region(R::Sicilia).area, 100.0f);
    EXPECT_GT(Region(R::Sardegna).area, 100.0f);
}

TEST_F(CommittedMap, AreaCentreAndAnchorAgreeWithTheRings) {
    for (const MapRegion& region : map_->regions) {
        // Signed areas are added, so a hole takes its share off the region. The sum is kept in
        // double to avoid piling up float rounding over many small rings.
        double area = 0.0;
        for (const MapRing& ring : region.polygons)
            area += static_cast<double>(RingSignedArea(ring));
        // The allowance has a fixed and a relative part, so it suits small and large regions
        // alike: an area of 200 may be off by 0.01 + 0.02 = 0.03.
        EXPECT_NEAR(static_cast<double>(region.area), area, 0.01 + area * 1e-4)
            << Name(region.region);

        // Relies on the rule that polygons[0] is the largest ring. The loop below proves it,
        // comparing absolute areas so that holes count by size, with a little slack for rounding.
        const MapRing& largest = region.polygons[0];
        for (const MapRing& ring : region.polygons) {
            EXPECT_LE(std::fabs(RingSignedArea(ring)), RingSignedArea(largest) + 1e-3f);
        }
        // Both checks are needed: the first ties the label to the largest ring and not to some
        // islet, the second also fails if the label sits in a hole of that ring.
        EXPECT_TRUE(PointInRing(largest, region.labelAnchor)) << Name(region.region);
        EXPECT_TRUE(PointInRegion(region, region.labelAnchor)) << Name(region.region);
        // "Well inside": at least a tenth of the way from the edge to the middle
        // of a square of the same area.
        EXPECT_GT(DistanceToBoundary(region, region.labelAnchor),
                  0.1f * std::sqrt(RingSignedArea(largest)))
            << Name(region.region);
        // The label anchor is no worse than the centroid when that lies inside.
        if (PointInRegion(region, region.centre)) {
            // Compared only when the centroid lies inside, because DistanceToBoundary is positive
            // outside a region too. A centroid far out at sea would otherwise score well and fail
            // a good anchor.
            EXPECT_GE(DistanceToBoundary(region, region.labelAnchor) + 1e-3f,
                      DistanceToBoundary(region, region.centre))
                << Name(region.region);
        }
    }
    // A concave region whose centroid falls in the sea still has its label on land.
    const MapRegion& liguria = Region(R::Liguria);
    // Pins the case that makes labelAnchor necessary. If new geometry moved this centroid onto
    // land, the line would fail and another concave region would have to take its place.
    EXPECT_FALSE(PointInRegion(liguria, liguria.centre));
    EXPECT_TRUE(PointInRegion(liguria, liguria.labelAnchor));
}

TEST_F(CommittedMap, LabelAnchorsLieInTheirOwnRegionOnly) {
    for (const MapRegion& region : map_->regions) {
        for (const MapRegion& other : map_->regions) {
            // A region's own label must of course lie inside it. The remaining 19 regions are
            // checked for each label, so overlapping outlines would show up here as well.
            if (other.region == region.region) continue;
            EXPECT_FALSE(PointInRegion(other, region.labelAnchor))
                << Name(region.region) << "'s label falls in " << Name(other.region);
        }
    }
}

TEST_F(CommittedMap, UsesWorldUnitsNorthUpAroundTheOrigin) {
    const MapBounds b = map_->bounds;
    // The height fixes the scale: about 100 units from south to north, so y runs from about -50 to
    // 50. The width follows from the shape of the country and is only required to be centred.
    EXPECT_NEAR(b.max.y - b.min.y, 100.0f, 0.5f);
    EXPECT_NEAR((b.max.y + b.min.y) * 0.5f, 0.0f, 0.5f);
    EXPECT_NEAR((b.max.x + b.min.x) * 0.5f, 0.0f, 0.5f);
    for (const MapRegion& region : map_->regions) {
        // Recomputed from the rings and compared without slack, so the stored bounds may not cut
        // off even a sliver of a region.
        const MapBounds r = RegionBounds(region);
        EXPECT_GE(r.min.x, b.min.x);
        EXPECT_GE(r.min.y, b.min.y);
        EXPECT_LE(r.max.x, b.max.x);
        EXPECT_LE(r.max.y, b.max.y);
    }
    // North is +y and east is +x.
    EXPECT_GT(Region(R::TrentinoAltoAdige).centre.y, Region(R::Lazio).centre.y);
    // Continues the chain from north to south. A map with y pointing down, as in SVG, would fail
    // each of these comparisons.
    EXPECT_GT(Region(R::Lazio).centre.y, Region(R::Calabria).centre.y);
    EXPECT_GT(Region(R::Calabria).centre.y, Region(R::Sicilia).centre.y);
    EXPECT_GT(Region(R::Puglia).centre.x, Region(R::Campania).centre.x);
    EXPECT_GT(Region(R::Campania).centre.x, Region(R::Sardegna).centre.x);
    EXPECT_LT(Region(R::ValleDAosta).centre.x, Region(R::FriuliVeneziaGiulia).centre.x);
    // The heel of the boot is the south-east corner of the mainland.
    EXPECT_NEAR(RegionBounds(Region(R::Puglia)).max.x, b.max.x, 0.5f);
}

TEST_F(CommittedMap, NeighboursShareABorder) {
    // If each outline may stray by the tolerance, two drawings of one border can lie twice that
    // far apart: a tolerance of 0.05 gives a gap of 0.1.
    const float gap = 2.0f * map_->tolerance;
    for (const auto& [a, b] : Neighbours()) {
        const float length = SharedBorderLength(Region(a), Region(b), gap);
        // The shortest real border, Piemonte's with Emilia-Romagna, is a few
        // kilometres: a third of a unit. Pairs that are not neighbours share none.
        EXPECT_GT(length, 0.25f) << Name(a) << " - " << Name(b);
        // Repeats the limit through AreNeighbours, so the yes-or-no helper has to agree with the
        // measured length.
        EXPECT_TRUE(AreNeighbours(Region(a), Region(b), gap, 0.25f)) << Name(a) << " - " << Name(b);
    }
    // Long borders get a much higher limit. Matching only a few fragments of the line would pass
    // 0.25 but not these.
    EXPECT_GT(SharedBorderLength(Region(R::Lazio), Region(R::Umbria), gap), 10.0f);
    EXPECT_GT(SharedBorderLength(Region(R::Toscana), Region(R::EmiliaRomagna), gap), 20.0f);
}

TEST_F(CommittedMap, OtherPairsShareNoBorder) {
    const float gap = 2.0f * map_->tolerance;
    for (const MapRegion& a : map_->regions) {
        for (const MapRegion& b : map_->regions) {
            // Skipping a >= b drops a region paired with itself and the mirrored half. Of the 190
            // pairs of 20 regions, the 31 listed ones go too, which leaves 159 to check.
            if (a.region >= b.region || AreListedNeighbours(a.region, b.region)) continue;
            // Not zero, since outlines that meet near a point can lie within the gap for a short
            // stretch. The space between 0.05 here and 0.25 above keeps true borders and chance
            // contacts apart.
            EXPECT_LT(SharedBorderLength(a, b, gap), 0.05f)
                << Name(a.region) << " - " << Name(b.region);
        }
    }
}

TEST_F(CommittedMap, IslandsStandApartFromTheMainland) {
    const float gap = 2.0f * map_->tolerance;
    for (const R island : {R::Sicilia, R::Sardegna}) {
        for (const MapRegion& other : map_->regions) {
            if (other.region == island) continue;
            // Exactly zero, stricter than for other pairs: no part of an island may come within
            // the gap of another region, the other island included.
            EXPECT_EQ(SharedBorderLength(Region(island), other, gap), 0.0f)
                << Name(island) << " - " << Name(other.region);
            // The tiny positive minimum asks for any border at all. With a minimum of zero, the
            // answer would depend on whether a length of 0 counts as reaching it.
            EXPECT_FALSE(AreNeighbours(Region(island), other, gap, 0.0f + 1e-6f));
        }
    }
}

// ---- the loader ------------------------------------------------------------------

// A valid map: region i is a unit square at (i, 0).
nlohmann::json SmallMap() {
    nlohmann::json regions = nlohmann::json::array();
    for (const ERegionType r : AllValues<ERegionType>()) {
        // Uses the enum value as the x position, so the values must run from 0 to 19 without holes
        // to fill the bounds of 20 by 1. Lazio, the last, covers x from 19 to 20.
        const float x = static_cast<float>(static_cast<int>(r));
        // nlohmann turns a brace list into an object only if each element is a pair that starts
        // with a string; lists of numbers such as the centre stay arrays. The polygons value nests
        // as rings, then points, then coordinates, here with one ring of five points.
        regions.push_back({{"region", Name(r)},
                           {"area", 1.0},
                           {"centre", {x + 0.5f, 0.5f}},
                           {"labelAnchor", {x + 0.5f, 0.5f}},
                           {"polygons", {{{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}, {x, 0}}}}});
    }
    // The source has no author, and the map still has to load without errors, so that field is
    // optional. Keep this map valid: the rejection cases each start from it and must fail for
    // their own change alone.
    return {{"source", {{"package", "p"}, {"version", "1"}, {"license", "CC BY 4.0"}}},
            {"tolerance", 0.05},
            {"units", "world units"},
            {"bounds", {{"min", {0, 0}}, {"max", {20, 1}}}},
            {"regions", regions}};
}

struct LoaderCase {
    const char* name;
    // Edits the JSON in place and gets the root by reference, so a case can also replace the whole
    // document.
    std::function<void(nlohmann::json&)> breakIt;
    const char* expected;  // part of the message
};

TEST(WorldMapLoader, ReadsAValidMapInRegionOrder) {
    nlohmann::json j = SmallMap();
    // With the input reversed, Lazio comes first in the file. Only a loader that sorts by enum
    // value can pass the index check below.
    std::reverse(j["regions"].begin(), j["regions"].end());
    ContentErrors errors;
    const auto map = WorldMap::Parse(j.dump(), "map.json", errors);
    ASSERT_TRUE(map.has_value());
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(map->regions.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(static_cast<std::size_t>(map->regions[i].region), i);
    }
    const MapRegion* lazio = map->Find(R::Lazio);
    ASSERT_NE(lazio, nullptr);
    // Lazio has value 19, so its square starts at x = 19 and its second point is (20, 0). This
    // shows the geometry moved together with its region during sorting.
    EXPECT_EQ(lazio->polygons[0][1], (Vec2{20.0f, 0.0f}));
    EXPECT_FLOAT_EQ(map->tolerance, 0.05f);
    EXPECT_EQ(map->source.license, "CC BY 4.0");
}

TEST(WorldMapLoader, RejectsBrokenMapsWithAReason) {
    const LoaderCase cases[] = {
        {"root not an object", [](auto& j) { j = nlohmann::json::array(); },
         "expected a JSON object"},
        {"no regions", [](auto& j) { j.erase("regions"); }, "missing \"regions\""},
        {"regions not an array", [](auto& j) { j["regions"] = 3; }, "regions: expected an array"},
        {"unknown region", [](auto& j) { j["regions"][0]["region"] = "Corsica"; },
         "unknown region \"Corsica\""},
        {"region by number", [](auto& j) { j["regions"][0]["region"] = "0"; },
         "unknown region \"0\""},
        {"duplicate region", [](auto& j) { j["regions"][1]["region"] = "Veneto"; },
         "already given in regions[0]"},
        {"missing region", [](auto& j) { j["regions"].erase(19); }, "region Lazio is missing"},
        {"open ring",
         [](auto& j) {
             // Index 4 is the closing point, which repeated (2, 0). Five points remain, so the
             // count is fine and only the closure is broken.
             j["regions"][2]["polygons"][0][4] = {5, 5};
         },
         "not closed"},
        {"too few points",
         [](auto& j) {
             // This ring is closed, so the number of points is the only thing wrong with it.
             j["regions"][2]["polygons"][0] = {{0, 0}, {1, 0}, {0, 0}};
         },
         "at least 4 points"},
        {"no rings", [](auto& j) { j["regions"][2]["polygons"] = nlohmann::json::array(); },
         "non-empty array of rings"},
        {"bad point",
         [](auto& j) {
             j["regions"][3]["polygons"][0][1] = {1, 2, 3};
         },
         "regions[3].polygons[0][1]: expected a point"},
        {"text coordinate",
         [](auto& j) {
             // Still two elements, so the shape of a point is right and the error has to come from
             // the text in place of a number.
             j["regions"][3]["centre"] = {"1", 2};
         },
         "regions[3].centre: expected a number"},
        {"huge coordinate",
         [](auto& j) {
             // 1e39 is a valid double but above the largest float, about 3.4e38, so it has to be
             // caught before it is narrowed to a map coordinate.
             j["regions"][3]["labelAnchor"] = {1e39, 0};
         },
         "out of range"},
        {"zero area", [](auto& j) { j["regions"][4]["area"] = 0; }, "area must be positive"},
        {"negative tolerance", [](auto& j) { j["tolerance"] = -1; },
         "tolerance: must not be negative"},
        {"no source", [](auto& j) { j.erase("source"); }, "missing \"source\""},
        {"no version", [](auto& j) { j["source"].erase("version"); }, "missing \"version\""},
        {"upside-down bounds",
         [](auto& j) {
             // Only x is reversed, 30 against a max of 20, while y stays in order. One bad axis is
             // enough for a refusal.
             j["bounds"]["min"] = {30, 0};
         },
         "min is above max"},
    };
    for (const LoaderCase& c : cases) {
        // A fresh map for each case, so that changes don't add up.
        nlohmann::json j = SmallMap();
        c.breakIt(j);
        ContentErrors errors;
        EXPECT_FALSE(WorldMap::Parse(j.dump(), "map.json", errors).has_value()) << c.name;
        // Fatal, because errors.front() is read in the message at the end of the loop.
        ASSERT_FALSE(errors.empty()) << c.name;
        bool found = false;
        for (const ContentError& e : errors) {
            EXPECT_EQ(e.file, "map.json") << c.name;
            // Searches all errors, as one change can cause several: a region with an unusable name
            // is also reported as missing.
            found = found || e.message.find(c.expected) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.name << ": got " << errors.front().ToString();
    }
}

TEST(WorldMapLoader, ReportsTheLineOfASyntaxError) {
    ContentErrors errors;
    EXPECT_FALSE(WorldMap::Parse("{\n  \"regions\": [\n    oops\n  ]\n}\n", "m.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    // The stray word stands after two line breaks, so lines are counted from 1.
    EXPECT_EQ(errors[0].line, 3);
    // rfind with position 0 can match only at the start, so this is a "starts with" test for the
    // file:line prefix.
    EXPECT_EQ(errors[0].ToString().rfind("m.json:3: ", 0), 0u);

    // Three inputs that fail in different ways: no text at all, a number too large for a double,
    // which nlohmann reports as out of range and not as a parse error, and a byte that isn't valid
    // UTF-8. Each must end as one error and not as an escaping exception.
    for (const char* text : {"", "{\"tolerance\": 1e999}", "[\"\xff\"]"}) {
        errors.clear();
        EXPECT_FALSE(WorldMap::Parse(text, "m.json", errors)) << text;
        EXPECT_EQ(errors.size(), 1u) << text;
    }
}

// The file is hand-checked in a diff, so a broken value is named at its own line.
TEST(WorldMapLoader, ReportsTheLineOfAValueOfTheWrongKind) {
    nlohmann::json j = SmallMap();
    j["regions"][3]["centre"] = {"1", 2};
    j["regions"][5]["region"] = 7;
    // Indented output puts each key on a line of its own, which gives the errors distinct line
    // numbers to report.
    const std::string text = j.dump(2);
    // Finds the line of a match, with nth counted from 0, by adding 1 to the line breaks before
    // it. The text must contain at least nth + 1 matches. Asking for match 3 of "centre" gives the
    // one in regions[3], since each region has exactly one.
    auto lineOfNth = [&](const std::string& needle, int nth) {
        std::size_t at = 0;
        for (int i = 0; i <= nth; ++i) at = text.find(needle, i == 0 ? 0 : at + 1);
        return 1 + static_cast<int>(std::count(
                       text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    };
    ContentErrors errors;
    EXPECT_FALSE(WorldMap::Parse(text, "m.json", errors).has_value());
    std::vector<std::string> got;
    for (const ContentError& e : errors) got.push_back(e.ToString());
    // Compares the full list, so order and number matter too. The two bad values come in file
    // order; then region 5, left without a usable name, is reported as missing at the line of the
    // "regions" key.
    EXPECT_EQ(got,
              (std::vector<std::string>{"m.json:" + std::to_string(lineOfNth("\"centre\"", 3)) +
                                            ": regions[3].centre: expected a number",
                                        "m.json:" + std::to_string(lineOfNth("\"region\": 7", 0)) +
                                            ": regions[5].region: expected a string",
                                        "m.json:" + std::to_string(lineOfNth("\"regions\"", 0)) +
                                            ": regions: region ValleDAosta is missing"}));
}

TEST(WorldMapLoader, ReportsAMissingFile) {
    ContentErrors errors;
    EXPECT_FALSE(WorldMap::Load("/nonexistent/zentaro/italy.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "/nonexistent/zentaro/italy.json");
}

// ---- geometry helpers ------------------------------------------------------------

MapRing Ring(std::initializer_list<Vec2> points, bool close = true) {
    MapRing r(points);
    if (close) r.push_back(r.front());
    return r;
}

TEST(MapGeometry, SignedAreaAndClosure) {
    const MapRing ccw = Ring({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    EXPECT_FLOAT_EQ(RingSignedArea(ccw), 4.0f);
    // Reversing the points keeps the shape but flips the direction, so the area changes only its
    // sign.
    EXPECT_FLOAT_EQ(RingSignedArea(MapRing(ccw.rbegin(), ccw.rend())), -4.0f);
    EXPECT_TRUE(RingIsClosed(ccw));
    EXPECT_FALSE(RingIsClosed(Ring({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, false)));
    EXPECT_FALSE(RingIsClosed(Ring({{0, 0}, {2, 0}})));  // 3 points
    EXPECT_FALSE(RingIsClosed({}));
}

TEST(MapGeometry, SelfIntersection) {
    struct Case {
        const char* name;
        MapRing ring;
        bool crosses;
    };
    // Meeting itself at a point or along an edge counts as crossing, even without passing through:
    // "vertex on a far edge" only touches the bottom edge at (2, 0). Repeated neighbouring points
    // and straight runs through a vertex don't count. Two cases put the interesting vertex at the
    // closing point, where the last edge meets the first.
    const Case cases[] = {
        {"square", Ring({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), false},
        {"triangle", Ring({{0, 0}, {1, 0}, {0, 1}}), false},
        {"concave", Ring({{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}), false},
        {"repeated points", Ring({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1}}), false},
        {"bow tie", Ring({{0, 0}, {1, 1}, {1, 0}, {0, 1}}), true},
        {"spike back along an edge", Ring({{0, 0}, {2, 0}, {1, 0}, {1, 1}}), true},
        {"collinear vertex", Ring({{1, 0}, {2, 0}, {2, 2}, {0, 0}}), false},
        {"spike at the closing point", Ring({{3, 0}, {1, 0}, {1, 1}, {2, 0}}), true},
        {"figure eight through a vertex", Ring({{0, 0}, {1, 1}, {2, 0}, {2, 2}, {1, 1}, {0, 2}}),
         true},
        {"vertex on a far edge", Ring({{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}), true},
        {"collinear overlap",
         Ring({{0, 0}, {3, 0}, {3, 1}, {2, 1}, {2, 0}, {1, 0}, {1, -1}, {0, -1}}), true},
        {"two points", Ring({{0, 0}, {1, 1}}), true},
        {"flat triangle", Ring({{0, 0}, {2, 0}, {1, 0}}), true},
    };
    for (const Case& c : cases) EXPECT_EQ(RingSelfIntersects(c.ring), c.crosses) << c.name;
}

TEST(MapGeometry, PointInRegionLeavesHolesOut) {
    MapRegion region;
    region.polygons.push_back(Ring({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    region.polygons.push_back(Ring({{4, 4}, {4, 6}, {6, 6}, {6, 4}}));      // hole, clockwise
    region.polygons.push_back(Ring({{20, 0}, {22, 0}, {22, 2}, {20, 2}}));  // island
    EXPECT_TRUE(PointInRegion(region, {1, 1}));
    EXPECT_FALSE(PointInRegion(region, {5, 5}));
    EXPECT_TRUE(PointInRegion(region, {21, 1}));
    // Lies between the main ring and the island: inside the overall bounds but in neither ring.
    EXPECT_FALSE(PointInRegion(region, {15, 5}));
    EXPECT_FALSE(PointInRegion(region, {-1, 5}));
    EXPECT_TRUE(PointInRing(region.polygons[1], {5, 5}));  // the ring alone has no hole
    // From (2, 5) both the left edge at x = 0 and the hole's edge at x = 4 are 2 away. The next
    // line measures from the middle of the hole, where the distance is still positive.
    EXPECT_FLOAT_EQ(DistanceToBoundary(region, {2, 5}), 2.0f);
    EXPECT_FLOAT_EQ(DistanceToBoundary(region, {5, 5}), 1.0f);
    const MapBounds b = RegionBounds(region);
    EXPECT_EQ(b.min, (Vec2{0, 0}));
    // The island gives the x limit of 22 and the main ring the y limit of 10, so all rings have to
    // be counted.
    EXPECT_EQ(b.max, (Vec2{22, 10}));
}

TEST(MapGeometry, SharedBorderLength) {
    MapRegion left;
    left.region = R::Lazio;
    left.polygons.push_back(Ring({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    MapRegion right;
    right.region = R::Umbria;
    // Drawn separately, so the shared edge is a little off and split differently.
    right.polygons.push_back(Ring({{2.03f, 0}, {4, 0}, {4, 2}, {2.03f, 2}, {2.03f, 1.3f}}));
    MapRegion corner;
    corner.region = R::Marche;
    corner.polygons.push_back(Ring({{2, 2}, {3, 2}, {3, 3}, {2, 3}}));
    MapRegion far;
    far.region = R::Sicilia;
    far.polygons.push_back(Ring({{10, 10}, {11, 10}, {11, 11}}));

    EXPECT_NEAR(SharedBorderLength(left, right, 0.05f), 2.0f, 1e-4f);
    EXPECT_NEAR(SharedBorderLength(right, left, 0.05f), 2.0f, 1e-4f);
    EXPECT_EQ(SharedBorderLength(left, right, 0.01f), 0.0f);  // the gap is wider
    EXPECT_TRUE(AreNeighbours(left, right, 0.05f, 1.0f));
    EXPECT_FALSE(AreNeighbours(left, right, 0.01f, 1.0f));
    // A region isn't its own neighbour, although its outline matches itself along the full length
    // and the minimum is zero.
    EXPECT_FALSE(AreNeighbours(left, left, 0.05f, 0.0f));
    // Touching at one corner is no border.
    EXPECT_LT(SharedBorderLength(left, corner, 0.05f), 0.1f);
    EXPECT_EQ(SharedBorderLength(left, far, 1.0f), 0.0f);
    // A region without rings must give a length of zero.
    MapRegion empty;
    EXPECT_EQ(SharedBorderLength(left, empty, 1.0f), 0.0f);
}

}  // namespace
