// The region layout files: the shipped ones load, the writer and the reader
// agree, and every kind of broken file is reported at its line.

#include "rules/content/RegionLayout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/ContentTestUtil.hpp"

using namespace zt;
using namespace zt::game;
using zt::test::LineOf;
using zt::test::ReplaceOnce;
using zt::test::TempDir;

namespace {

std::string LayoutsDir() {
    return zt::test::DataDir() + "/regions";
}

// Puts each error on its own line, the last one included. It serves both as a failure message and
// as the exact text compared in the folder test.
std::string Joined(const ContentErrors& errors) {
    std::string out;
    for (const auto& e : errors) out += e.ToString() + "\n";
    return out;
}

// Small enough to read at a glance; the checks against the map are not the
// loader's business, so the numbers need not fit any region.
const char* const kFixture = R"({
  "region": "Molise",
  "coordinates": "world",
  "pinDiameter": 0.8,
  "pins": [
    {"guardian": "Art", "sortOrder": 0, "position": [10, 1]},
    {"guardian": "Design", "sortOrder": 1, "position": [11, 1]},
    {"guardian": "Drama", "sortOrder": 2, "position": [12, 1]},
    {"guardian": "Food", "sortOrder": 3, "position": [13, 1]},
    {"guardian": "Nature", "sortOrder": 4, "position": [14, 1]}
  ],
  "hotspots": [
    {"name": "Campobasso", "kind": "City", "position": [13.5, 0.5]},
    {"name": "Termoli", "kind": "Harbour", "position": [15.5, 3.5]}
  ],
  "camera": {
    "bounds": {"min": [8, -2], "max": [17, 5]},
    "startSize": 9, "minSize": 3, "maxSize": 11
  },
  "colors": {"land": "#B7D9A1", "border": "#5A833F", "water": "#B0D1E8", "path": "#945A38"}
}
)";

}  // namespace

TEST(RegionLayout, ParsesTheFixture) {
    RegionLayout l;
    ContentErrors errors;
    ASSERT_TRUE(ParseRegionLayout(kFixture, "Molise.json", l, errors)) << Joined(errors);
    EXPECT_EQ(l.region, ERegionType::Molise);
    EXPECT_EQ(l.file, "Molise.json");
    // Lines count from 1 at the opening brace of the fixture, and a layout's line is that of its
    // "region" key. Adding or removing a line in the fixture shifts this and the other line
    // numbers below.
    EXPECT_EQ(l.line, 2);
    EXPECT_FLOAT_EQ(l.pinDiameter, 0.8f);
    ASSERT_EQ(l.pins.size(), 5u);
    EXPECT_EQ(l.pins[2].guardian, EGuardian::Drama);
    EXPECT_EQ(l.pins[2].sortOrder, 2);
    EXPECT_EQ(l.pins[2].position, (Vec2{12.0f, 1.0f}));
    EXPECT_EQ(l.pins[2].line, 8);
    // Stops before the next line follows a null pointer.
    ASSERT_NE(l.FindPin(EGuardian::Nature), nullptr);
    EXPECT_EQ(l.FindPin(EGuardian::Nature)->sortOrder, 4);
    ASSERT_EQ(l.hotspots.size(), 2u);
    EXPECT_EQ(l.hotspots[1].name, "Termoli");
    EXPECT_EQ(l.hotspots[1].kind, EHotspotKind::Harbour);
    EXPECT_EQ(l.hotspots[1].line, 14);
    EXPECT_EQ(l.camera.bounds.max, (Vec2{17.0f, 5.0f}));
    EXPECT_FLOAT_EQ(l.camera.minSize, 3.0f);
    EXPECT_EQ(l.camera.line, 16);
    // Each pair of hex digits is divided by 255, and a colour written with six digits gets an
    // alpha of 1.
    EXPECT_EQ(l.colors.water, (Color{0xB0 / 255.0f, 0xD1 / 255.0f, 0xE8 / 255.0f, 1.0f}));
}

// Each row makes one replacement in the good fixture. Messages number pins and hotspots from 1, so
// the Design pin at index 1 is "pin 2". The missing comma after "Molise" is reported at
// "coordinates", one line further down, because only there does the parser meet something it
// cannot accept.
TEST(RegionLayout, BrokenFilesAreReportedAtTheirLine) {
    struct Case {
        const char* from;
        const char* to;
        const char* lineOf;  // text on the reported line of the fixture
        const char* message;
    };
    const Case cases[] = {
        {"\"region\": \"Molise\"", "\"region\": \"Atlantis\"", "\"region\"",
         "region: \"Atlantis\" is not one of Veneto, FriuliVeneziaGiulia"},
        {"\"region\": \"Molise\"", "\"region\": \"molise\"", "\"region\"",
         "region: \"molise\" is not one of"},
        {"\"coordinates\": \"world\"", "\"coordinates\": \"local\"", "\"coordinates\"",
         "coordinates must be \"world\" (the world map's units), not \"local\""},
        {"\"pinDiameter\": 0.8", "\"pinDiameter\": 0", "\"pinDiameter\"",
         "pinDiameter must be greater than 0"},
        {"\"pinDiameter\": 0.8", "\"pinDiameter\": \"big\"", "\"pinDiameter\"",
         "pinDiameter must be a number, not a string"},
        {"\"guardian\": \"Food\"", "\"guardian\": \"Cooking\"", "Cooking",
         "pin 4 guardian: \"Cooking\" is not one of Art, Design, Drama, Food, Nature"},
        {"\"sortOrder\": 2", "\"sortOrder\": -2", "\"Drama\"",
         "pin 3 sortOrder must be an integer of at least 0, not -2"},
        {"[11, 1]", "[11]", "\"Design\"", "pin 2 position must be a point [x, y], not [11]"},
        {"[11, 1]", "[11, \"1\"]", "\"Design\"",
         "pin 2 position must be a point [x, y], not [11,\"1\"]"},
        {"\"sortOrder\": 0, ", "", "\"Art\"", "pin 1: missing key \"sortOrder\""},
        {"\"sortOrder\": 0,", "\"sortOrder\": 0, \"size\": 2,", "\"Art\"", "unknown key \"size\""},
        {"\"kind\": \"City\"", "\"kind\": \"Castle\"", "Campobasso",
         "hotspot 1 kind: \"Castle\" is not one of City, Monument, Mountain"},
        {"\"name\": \"Termoli\"", "\"name\": \"\"", "\"name\": \"\"",
         "hotspot 2 name must be a non-empty string, not \"\""},
        {"\"startSize\": 9", "\"startSize\": -9", "\"startSize\"",
         "camera startSize must be greater than 0"},
        {"\"max\": [17, 5]", "\"top\": [17, 5]", "\"bounds\"",
         "camera bounds: missing key \"max\""},
        {"\"water\": \"#B0D1E8\"", "\"water\": \"#B0D1E\"", "\"colors\"",
         "colour water: \"#B0D1E\" is not \"#RRGGBB\" or \"#RRGGBBAA\""},
        {"\"pins\": [", "\"pins\": {\"a\": 1}, \"x\": [", "\"pins\"",
         "pins must be an array, not an object"},
        {"\"hotspots\": [\n", "\"hotspots\": [\n    7,\n", "    7,",
         "hotspot 1 must be an object, not an integer"},
        {"  \"colors\"", "  \"colours\"", "\"colours\"", "unknown key \"colours\""},
        {"\"region\": \"Molise\",", "\"region\": \"Molise\"", "\"coordinates\"",
         "not valid JSON: syntax error"},
    };
    for (const Case& c : cases) {
        std::string text = kFixture;
        // Stops when the text to replace is not found, for the unchanged fixture would load
        // without errors.
        ASSERT_TRUE(ReplaceOnce(text, c.from, c.to)) << c.from;
        RegionLayout l;
        // A value that the fixture does not contain. Finding it again after the failed parse shows
        // that the caller's layout was left alone.
        l.pinDiameter = 42.0f;
        ContentErrors errors;
        EXPECT_FALSE(ParseRegionLayout(text, "Molise.json", l, errors)) << c.to;
        EXPECT_EQ(l.pinDiameter, 42.0f) << "a bad file changed the layout: " << c.to;
        // The line is looked up in the changed text, since a replacement can add lines, as the
        // stray 7 in the hotspots does.
        const std::string want =
            "Molise.json:" + std::to_string(LineOf(text, c.lineOf)) + ": " + c.message;
        // Looks through all the errors, because one replacement can cause several: turning "pins"
        // into an object also brings in the unknown key "x". Only the start has to match, so long
        // lists of allowed names can be cut short in the table.
        const bool found = std::any_of(errors.begin(), errors.end(), [&](const ContentError& e) {
            return e.ToString().rfind(want, 0) == 0;
        });
        EXPECT_TRUE(found) << "want: " << want << "\ngot:\n" << Joined(errors);
    }
}

TEST(RegionLayout, EveryKeyIsRequired) {
    for (const char* key :
         {"region", "coordinates", "pinDiameter", "pins", "hotspots", "camera", "colors"}) {
        // The JSON library sorts keys when it writes them, so the text also has its keys in
        // another order than the fixture.
        nlohmann::json j = nlohmann::json::parse(kFixture);
        j.erase(key);
        RegionLayout l;
        ContentErrors errors;
        EXPECT_FALSE(ParseRegionLayout(j.dump(2), "M.json", l, errors)) << key;
        // Exactly one error, so a missing key must not set off further complaints about the values
        // it would have held.
        ASSERT_EQ(errors.size(), 1u) << key << Joined(errors);
        EXPECT_EQ(errors[0].ToString(),
                  std::string("M.json:1: the layout: missing key \"") + key + "\"");
    }
}

TEST(RegionLayout, WhatIsWrittenReadsBack) {
    RegionLayout l;
    ContentErrors errors;
    ASSERT_TRUE(ParseRegionLayout(kFixture, "Molise.json", l, errors)) << Joined(errors);
    l.pins[0].position = {-0.0004f, 1.23456f};  // rounds to 0 and 1.235
    // The quotation marks have to be escaped in the JSON, or the text would not read back.
    l.hotspots[0].name = "Sant'Angelo \"Vecchio\"";
    // An alpha below 1 needs the eight-digit colour form. Half of 255 is 127.5, so rounding shifts
    // the value by about 0.002, within the one step allowed below.
    l.colors.path.a = 0.5f;
    const std::string text = FormatRegionLayout(l);
    // The tiny negative x has to come out as 0 and not as -0.
    EXPECT_NE(text.find("[0, 1.235]"), std::string::npos) << text;
    RegionLayout back;
    ASSERT_TRUE(ParseRegionLayout(text, "Molise.json", back, errors)) << Joined(errors) << text;
    EXPECT_EQ(back.hotspots[0].name, l.hotspots[0].name);
    EXPECT_NEAR(back.colors.path.a, 0.5f, 1.0f / 255.0f);
    EXPECT_NEAR(back.pins[0].position.y, 1.235f, 1e-6f);
    // Formatting the values read back gives the same text, so rounding happens once and saving
    // again changes nothing.
    EXPECT_EQ(FormatRegionLayout(back), text);
}

TEST(RegionLayout, TheShippedLayoutsLoad) {
    std::vector<RegionLayout> layouts;
    ContentErrors errors;
    ASSERT_TRUE(LoadRegionLayouts(LayoutsDir(), layouts, errors)) << Joined(errors);
    ASSERT_EQ(layouts.size(), 20u);
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const RegionLayout& l = layouts[i];
        // The layouts come back in the order of the enum, so a region's value is also its index.
        EXPECT_EQ(l.region, static_cast<ERegionType>(i));
        EXPECT_EQ(l.file, LayoutsDir() + "/" + std::string(ToString(l.region)) + ".json");
        EXPECT_EQ(l.pins.size(), 5u) << l.file;
        EXPECT_GE(l.hotspots.size(), 2u) << l.file;
        EXPECT_LE(l.hotspots.size(), 4u) << l.file;
        // The files are what the writer makes, so the tool can rewrite them
        // without a noisy diff.
        EXPECT_EQ(FormatRegionLayout(l), zt::test::ReadAll(l.file)) << l.file;
    }
}

// Three layouts and a text file share one folder: one has a name that is no region, one is named
// for a different region than it holds, and Lazio.json is right. README.md must be passed over
// without an error.
TEST(RegionLayout, FolderProblemsNameTheFile) {
    TempDir dir;
    zt::test::WriteAll(dir.File("Tuscany.json"), kFixture);
    zt::test::WriteAll(dir.File("README.md"), "not a layout");
    std::string sicilia = kFixture;
    ASSERT_TRUE(ReplaceOnce(sicilia, "\"Molise\"", "\"Sicilia\""));
    zt::test::WriteAll(dir.File("Molise.json"), sicilia);
    // Turns the same text into a good layout for Lazio.
    ASSERT_TRUE(ReplaceOnce(sicilia, "\"Sicilia\"", "\"Lazio\""));
    zt::test::WriteAll(dir.File("Lazio.json"), sicilia);

    std::vector<RegionLayout> layouts;
    ContentErrors errors;
    EXPECT_FALSE(LoadRegionLayouts(dir.Path(), layouts, errors));
    EXPECT_EQ(Joined(errors),
              dir.File("Tuscany.json") +
                  ": \"Tuscany\" is not a region: layouts are named <Region>.json\n" +
                  dir.File("Molise.json") +
                  ":2: the layout is for Sicilia but the file is named for Molise\n");
    // The good file is still returned although the call as a whole fails.
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0].region, ERegionType::Lazio);

    // Leaves only the errors of the next call to be counted.
    errors.clear();
    EXPECT_FALSE(LoadRegionLayouts(dir.File("absent"), layouts, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, dir.File("absent"));
    // The list still held Lazio before this call, so a missing folder must clear it.
    EXPECT_TRUE(layouts.empty());
}
