/*
 * Tests the two steps that produce the regions table. ParseRegionsFile turns JSON text into
 * entries that remember their line, and BuildRegionsTable joins those entries by region with the
 * regions of the level source. The tests of the second step build both inputs by hand, so they do
 * not depend on the parser. Errors are compared as whole texts, including file, line and order, so
 * a changed wording or a different order of checks shows up here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/content/RegionsLoader.hpp"

using namespace zt;
using namespace zt::game;

namespace {

std::vector<std::string> Texts(const ContentErrors& errors) {
    std::vector<std::string> out;
    for (const auto& e : errors) out.push_back(e.ToString());
    return out;
}

// Makes a region as if read from the given line of the level source. Its levels get ids made from
// the region's: "A" with one level gives "A_L0".
LevelSourceRegion Source(const char* id, ERegionType region, std::int32_t sortOrder, int line,
                         std::size_t levels = 1) {
    LevelSourceRegion r;
    r.id = id;
    r.region = region;
    r.sortOrder = sortOrder;
    r.line = line;
    for (std::size_t i = 0; i < levels; ++i) {
        LevelData level;
        level.id = std::string(id) + "_L" + std::to_string(i);
        level.region = region;
        r.levels.push_back(level);
    }
    return r;
}

// Fills the entry by position, so the order here must follow the order of the struct's fields.
RegionSettingsEntry Entry(ERegionType region, std::int32_t sortOrder, std::int32_t stars,
                          const char* dialogue, int line) {
    return {region, sortOrder, stars, dialogue, line};
}

constexpr auto V = ERegionType::Veneto;
constexpr auto F = ERegionType::FriuliVeneziaGiulia;
constexpr auto L = ERegionType::Lazio;

}  // namespace

TEST(RegionsLoader, ReadsTheRegionsFile) {
    // Regions come in two spellings: a name, which may contain spaces, or the enumeration's
    // number, where 19 is Lazio. An empty dialogue is allowed, but the key must still be there.
    const std::string text =
        "[\n"
        "  {\"Region\": \"Veneto\", \"SortOrder\": 0, \"LastLevelStarsNeeded\": 9,\n"
        "   \"EndRegionDialogue\": \"R00\"},\n"
        "  {\"Region\": \"Friuli Venezia Giulia\", \"SortOrder\": 1, \"LastLevelStarsNeeded\": "
        "12,\n"
        "   \"EndRegionDialogue\": \"\"},\n"
        "  {\"Region\": 19, \"SortOrder\": 2, \"LastLevelStarsNeeded\": 0, \"EndRegionDialogue\": "
        "\"R19\"}\n"
        "]\n";
    std::vector<RegionSettingsEntry> entries;
    ContentErrors errors;
    ASSERT_TRUE(ParseRegionsFile(text, "Regions.json", entries, errors)) << Texts(errors)[0];
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].region, V);
    EXPECT_EQ(entries[0].lastLevelStarsNeeded, 9);
    EXPECT_EQ(entries[0].endRegionDialogue, "R00");
    EXPECT_EQ(entries[0].line, 2);
    EXPECT_EQ(entries[1].region, F);
    EXPECT_EQ(entries[1].sortOrder, 1);
    EXPECT_EQ(entries[1].endRegionDialogue, "");
    EXPECT_EQ(entries[1].line, 4);
    EXPECT_EQ(entries[2].region, L);
}

TEST(RegionsLoader, ReportsBadEntriesAtTheirLines) {
    struct Case {
        std::string text;
        std::vector<std::string> errors;
        std::size_t kept;
    };
    // An unknown key or a wrong value is reported where it stands, a missing key at the start of
    // the entry. The fourth case shows that reading goes on after a fault: all three errors of the
    // Lazio entry are listed, that entry is dropped, and the good Veneto entry before it is kept,
    // so one remains.
    const Case cases[] = {
        {"[\n{\"Region\": \"Veneto\", \"SortOrder\": 0, \"LastLevelStarsNeeded\": 10,\n"
         " \"EndRegionDialogue\": \"R00\", \"Stars\": 3}\n]",
         {"R.json:3: unknown key \"Stars\""},
         0},
        {"[\n{\"Region\": \"Veneto\", \"SortOrder\": 0, \"EndRegionDialogue\": \"R00\"}\n]",
         {"R.json:2: missing key \"LastLevelStarsNeeded\""},
         0},
        {"[\n{\"Region\": \"Atlantis\",\n \"SortOrder\": 0, \"LastLevelStarsNeeded\": 10, "
         "\"EndRegionDialogue\": \"\"}\n]",
         {"R.json:2: unknown region \"Atlantis\""},
         0},
        {"[{\"Region\": \"Veneto\", \"SortOrder\": 0, \"LastLevelStarsNeeded\": 10, "
         "\"EndRegionDialogue\": \"\"},\n"
         "{\"Region\": \"Lazio\", \"SortOrder\": \"1\", \"LastLevelStarsNeeded\": -1,\n"
         "\"EndRegionDialogue\": 0}]",
         {"R.json:2: SortOrder must be a 32-bit integer, not a string",
          "R.json:2: LastLevelStarsNeeded must not be negative",
          "R.json:3: EndRegionDialogue must be a string, not an integer"},
         1},
        {"{\"Region\": \"Veneto\"}",
         {"R.json:1: the regions must be a JSON array, not an object"},
         0},
        {"[\n3\n]", {"R.json:2: a region entry must be an object, not an integer"}, 0},
        {"[\n{\"Region\": \"Veneto\",,}\n]",
         {"R.json:2: not valid JSON: syntax error while parsing object key - unexpected ','; "
          "expected string literal"},
         0},
    };
    for (const auto& c : cases) {
        std::vector<RegionSettingsEntry> entries;
        ContentErrors errors;
        EXPECT_FALSE(ParseRegionsFile(c.text, "R.json", entries, errors)) << c.text;
        EXPECT_EQ(Texts(errors), c.errors) << c.text;
        EXPECT_EQ(entries.size(), c.kept) << c.text;
    }
}

TEST(RegionsLoader, BuildsTheTableInSortOrderWithTheAuthoredValues) {
    // Already in sort order, as OrderBySortOrder leaves them.
    const std::vector<LevelSourceRegion> ordered = {Source("Region_Veneto", V, 0, 2, 5),
                                                    Source("Region_Friuli", F, 1, 40, 5)};
    // Listed the other way round on purpose: the table must follow the order of the level source
    // and match entries by region, not by position.
    const std::vector<RegionSettingsEntry> entries = {Entry(F, 1, 12, "R01", 3),
                                                      Entry(V, 0, 9, "R00", 2)};
    RegionsTable table;
    ContentErrors errors;
    ASSERT_TRUE(BuildRegionsTable(ordered, "Levels.json", entries, "Regions.json", table, errors));
    ASSERT_EQ(table.regionsList.size(), 2u);
    const RegionData& veneto = table.regionsList[0];
    EXPECT_EQ(veneto.region, V);
    EXPECT_EQ(veneto.id, "Region_Veneto");
    EXPECT_EQ(veneto.sortOrder, 0);
    EXPECT_EQ(veneto.lastLevelStarsNeeded, 9);
    EXPECT_EQ(veneto.endRegionDialogue, "R00");
    EXPECT_EQ(veneto.levels.size(), 5u);
    EXPECT_EQ(table.regionsList[1].region, F);
    EXPECT_EQ(table.regionsList[1].lastLevelStarsNeeded, 12);
    // Compares addresses: Find returns a pointer to the element in the list itself, not to a copy.
    EXPECT_EQ(table.Find(F), &table.regionsList[1]);
}

TEST(RegionsLoader, ReportsEveryMismatchBetweenTheTwoFiles) {
    struct Case {
        const char* name;
        std::vector<LevelSourceRegion> ordered;
        std::vector<RegionSettingsEntry> entries;
        std::vector<std::string> errors;
    };
    // Each case has one mismatch and must give exactly one error. In the last one the Veneto entry
    // has SortOrder 2, which agrees with the later source "C" and not with "A" (0); with 0 there,
    // a sort order error would be added to the duplicate one. A region without an entry has no
    // line in Regions.json, so that message names none.
    const Case cases[] = {
        {"sort order differs",
         {Source("A", V, 0, 2), Source("B", F, 1, 9)},
         {Entry(V, 0, 10, "", 2), Entry(F, 2, 10, "", 3)},
         {"Regions.json:3: region FriuliVeneziaGiulia has SortOrder 2 but Levels.json gives 1"}},
        {"entry for a region the level source lacks",
         {Source("A", V, 0, 2)},
         {Entry(V, 0, 10, "", 2), Entry(L, 1, 10, "", 3)},
         {"Regions.json:3: region Lazio is not in Levels.json"}},
        {"region without an entry",
         {Source("A", V, 0, 2), Source("B", F, 1, 9)},
         {Entry(V, 0, 10, "", 2)},
         {"Regions.json: region FriuliVeneziaGiulia of Levels.json has no entry"}},
        {"entry listed twice",
         {Source("A", V, 0, 2)},
         {Entry(V, 0, 10, "", 2), Entry(V, 0, 11, "", 5)},
         {"Regions.json:5: region Veneto is listed twice (also at line 2)"}},
        {"region listed twice in the level source",
         {Source("A", V, 0, 2), Source("B", F, 1, 9), Source("C", V, 2, 20)},
         {Entry(V, 2, 10, "", 2), Entry(F, 1, 10, "", 3)},
         {"Levels.json:20: region Veneto is listed twice (also at line 2)"}},
    };
    for (const auto& c : cases) {
        RegionsTable table;
        ContentErrors errors;
        EXPECT_FALSE(
            BuildRegionsTable(c.ordered, "Levels.json", c.entries, "Regions.json", table, errors))
            << c.name;
        EXPECT_EQ(Texts(errors), c.errors) << c.name;
    }
}

TEST(RegionsLoader, LaterDuplicateReplacesInPlaceWithFreshDefaults) {
    const std::vector<LevelSourceRegion> ordered = {Source("A", V, 0, 2), Source("B", F, 1, 9),
                                                    Source("C", V, 2, 20)};
    RegionsTable table;
    ContentErrors errors;
    // With no entries at all the call reports errors, but the result and the errors are not looked
    // at here; the test is about the table, which is filled even so.
    BuildRegionsTable(ordered, "Levels.json", {}, "Regions.json", table, errors);
    ASSERT_EQ(table.regionsList.size(), 2u);
    // "C" takes the slot of "A" at the front, although its sort order 2 is above the 1 of "B": a
    // replaced region keeps its position and the list is not sorted again.
    EXPECT_EQ(table.regionsList[0].id, "C");
    EXPECT_EQ(table.regionsList[0].sortOrder, 2);
    // No entry supplied a value, so 10 stars and an empty dialogue are the defaults of a new
    // region.
    EXPECT_EQ(table.regionsList[0].lastLevelStarsNeeded, 10);
    EXPECT_EQ(table.regionsList[0].endRegionDialogue, "");
    EXPECT_EQ(table.regionsList[1].id, "B");
}
