// The map and layout checks: the shipped layouts pass, and each way a layout can
// fail to fit its region, its levels or the screen is caught at its line.

#include "rules/content/LayoutValidator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "content/ContentTestUtil.hpp"
#include "rules/content/ContentLoader.hpp"

using namespace zt;
using namespace zt::game;

namespace {

// Gives an empty string for an empty list, so tests can compare with "" and have the errors
// themselves printed on a mismatch.
std::string Joined(const ContentErrors& errors) {
    std::string out;
    for (const auto& e : errors) out += e.ToString() + "\n";
    return out;
}

// Loads the shipped content once for the whole suite and gives each test its own copy to break.
// Tests change content_ and call Check, which runs the layout checks on that copy; the shared
// objects must stay as loaded, or later tests would see the change.
class LayoutValidator : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        shipped_ = new GameContent;
        where_ = new ContentLocations;
        ContentErrors errors;
        // The result is judged by the collected errors, not by a return value, so that problems in
        // the card files can be passed over.
        LoadContent(zt::test::DataDir(), *shipped_, errors, *where_);
        // The cards are not this suite's business; the map, layouts, levels and
        // settings are.
        for (const auto& e : errors) {
            if (e.file != where_->pillsFile && e.file != where_->sourcesFile) {
                ADD_FAILURE() << e.ToString();
            }
        }
    }
    static void TearDownTestSuite() {
        delete shipped_;
        delete where_;
    }

    // The helpers below dereference the world map and index the layouts by region, so both are
    // checked before a test body runs.
    void SetUp() override {
        ASSERT_TRUE(shipped_->worldMap.has_value());
        ASSERT_EQ(shipped_->regionLayouts.size(), 20u);
        content_ = *shipped_;
    }

    // The layouts are indexed by the region's enum value, so they must be complete and in enum
    // order. After an entry is erased, the index may point at another region or past the end.
    RegionLayout& Toscana() {
        return content_.regionLayouts[static_cast<std::size_t>(ERegionType::Toscana)];
    }
    // Reads the shipped map, not the test's copy. Find must know the region, as its result is
    // dereferenced unchecked.
    const MapRegion& Shape(ERegionType r) const { return *shipped_->worldMap->Find(r); }

    ContentErrors Check() const {
        ContentErrors errors;
        ValidateLayouts(content_, *where_, errors);
        return errors;
    }

    static GameContent* shipped_;
    static ContentLocations* where_;
    GameContent content_;
};

GameContent* LayoutValidator::shipped_ = nullptr;
ContentLocations* LayoutValidator::where_ = nullptr;

}  // namespace

TEST_F(LayoutValidator, TheShippedLayoutsPass) {
    EXPECT_EQ(Joined(Check()), "");
    // And they fit the rules with room to spare for hand edits.
    for (const RegionLayout& l : content_.regionLayouts) {
        // The validator accepts a layout on its own terms; this loop is stricter and wants the
        // pins inside the first polygon, so that none stands on a smaller island.
        const MapRegion& shape = Shape(l.region);
        for (const LayoutPin& p : l.pins) {
            EXPECT_TRUE(PointInRing(shape.polygons.front(), p.position))
                << l.file << ": pins go on the region's largest piece of land";
        }
    }
}

TEST_F(LayoutValidator, EachBrokenLayoutIsCaughtAtItsLine) {
    // One way to break the layout of Toscana. The function also gets the whole content, so that it
    // can take positions from the map.
    struct Case {
        const char* what;
        std::function<void(RegionLayout&, const GameContent&)> breakIt;
        const char* message;  // contained in the one error expected
        bool atPin0 = false;  // reported at the first pin's line (else the layout's line)
    };
    const auto anchor = [](const GameContent& c, ERegionType r) {
        return c.worldMap->Find(r)->labelAnchor;
    };
    const Case cases[] = {
        {"a pin in another region",
         [&](RegionLayout& l, const GameContent& c) {
             // The expected message quotes this anchor as (12.3, -33.7), so the text changes with
             // the map data.
             l.pins[0].position = anchor(c, ERegionType::Sicilia);
         },
         "pin Art at (12.3, -33.7) is outside Toscana on the map", true},
        {"a pin in the sea",
         [](RegionLayout& l, const GameContent&) {
             l.pins[0].position = {-30.0f, 0.0f};
         },
         "is outside Toscana", true},
        {"a pin on the border",
         [](RegionLayout& l, const GameContent& c) {
             // A vertex of the outline, nudged towards the middle so it is inside.
             const Vec2 v = c.worldMap->Find(ERegionType::Toscana)->polygons[0][0];
             const Vec2 m = c.worldMap->Find(ERegionType::Toscana)->labelAnchor;
             // Moves 2% of the way from the vertex to the label anchor: far enough to leave the
             // outline, yet closer to the border than a pin may stand. Exactly on the vertex, the
             // test for being inside could go either way.
             l.pins[0].position = {v.x + (m.x - v.x) * 0.02f, v.y + (m.y - v.y) * 0.02f};
         },
         "from the border of Toscana; it must keep", true},
        {"two pins on top of each other",
         [](RegionLayout& l, const GameContent&) {
             // Half a diameter apart sideways, so the two circles overlap while their centres
             // still differ.
             l.pins[1].position = {l.pins[0].position.x + l.pinDiameter * 0.5f,
                                   l.pins[0].position.y};
         },
         "pins must be at least a pin diameter"},
        {"one guardian twice",
         [](RegionLayout& l, const GameContent&) { l.pins[4].guardian = l.pins[3].guardian; },
         "has no pin for"},
        {"pins out of path order",
         [](RegionLayout& l, const GameContent&) { std::swap(l.pins[1], l.pins[2]); },
         "where 1 is due: pins are listed along the path"},
        {"too few hotspots", [](RegionLayout& l, const GameContent&) { l.hotspots.resize(1); },
         "Toscana has 1 hotspots; a region has 2 to 4"},
        {"too many hotspots",
         [](RegionLayout& l, const GameContent&) {
             // Fills up to one more than the limit of 4. Each copy gets a longer name and a small
             // shift, so that its name does not repeat another.
             while (l.hotspots.size() < 5) {
                 l.hotspots.push_back(l.hotspots.back());
                 l.hotspots.back().name += "+";
                 l.hotspots.back().position.x += 0.001f;
             }
         },
         "Toscana has 5 hotspots"},
        {"a hotspot outside",
         [](RegionLayout& l, const GameContent&) {
             l.hotspots[0].position = {0.0f, -45.0f};
         },
         "is outside Toscana on the map"},
        {"a hotspot under a pin",
         [](RegionLayout& l, const GameContent&) { l.hotspots[0].position = l.pins[2].position; },
         "clear of a pin"},
        {"a hotspot named twice",
         [](RegionLayout& l, const GameContent&) { l.hotspots[1].name = l.hotspots[0].name; },
         "is listed twice"},
        {"camera bounds short of the region",
         [](RegionLayout& l, const GameContent&) { l.camera.bounds.max.y -= 5.0f; },
         "do not contain Toscana"},
        {"an opening view too close",
         [](RegionLayout& l, const GameContent&) {
             // Both sizes shrink together to keep them in order: from a start size S the view
             // opens at S/2 and the minimum becomes S/4. With startSize alone halved, it could
             // fall below minSize and break the rule on order too.
             l.camera.startSize *= 0.5f;
             l.camera.minSize = l.camera.startSize * 0.5f;
         },
         "does not show all of Toscana on a portrait screen"},
        {"sizes out of order",
         [](RegionLayout& l, const GameContent&) { l.camera.maxSize = l.camera.startSize * 0.9f; },
         "minSize <= startSize <= maxSize"},
        {"sea the colour of land",
         [](RegionLayout& l, const GameContent&) { l.colors.water = l.colors.land; },
         "the water colour is too close to the land colour"},
    };
    for (const Case& c : cases) {
        // Undoes the previous case; without this the faults would add up from case to case.
        content_ = *shipped_;
        c.breakIt(Toscana(), content_);
        const ContentErrors errors = Check();
        // One change may break several rules, so at least one error is required and the expected
        // message is searched for among them all.
        ASSERT_GE(errors.size(), 1u) << c.what;
        const bool found = std::any_of(errors.begin(), errors.end(), [&](const ContentError& e) {
            return e.message.find(c.message) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.what << ": want \"" << c.message << "\"\n" << Joined(errors);
        // Whatever else is reported must still belong to the changed layout and have a line, which
        // rules out errors that spill over to other regions.
        for (const ContentError& e : errors) {
            EXPECT_EQ(e.file, Toscana().file) << c.what;
            EXPECT_GT(e.line, 0) << c.what << ": " << e.ToString();
        }
        if (c.atPin0) {
            // The first error must be the one at the pin, so this also fixes the order for these
            // cases.
            EXPECT_EQ(errors[0].line, Toscana().pins[0].line) << c.what;
        }
    }
}

TEST_F(LayoutValidator, PinsFollowTheirLevels) {
    // Swap the places of two levels of Toscana: the pins now stand in the wrong order.
    auto& levels = content_.levels.levelsList;
    // The pointers go into the vector of levels, so nothing may be added to or removed from it
    // while they are in use.
    LevelData* first = nullptr;
    LevelData* second = nullptr;
    for (LevelData& level : levels) {
        if (level.region != ERegionType::Toscana) continue;
        if (level.sortOrder == 0) first = &level;
        if (level.sortOrder == 1) second = &level;
    }
    ASSERT_TRUE(first && second);
    std::swap(first->sortOrder, second->sortOrder);
    const ContentErrors errors = Check();
    // The swap leaves two pins at odds with their levels. The first pin still says 0, while its
    // level, the one that was first, now says 1.
    ASSERT_EQ(errors.size(), 2u) << Joined(errors);
    EXPECT_NE(errors[0].message.find("has sortOrder 0 but its level \"" + first->id + "\""),
              std::string::npos)
        << Joined(errors);
    EXPECT_EQ(errors[0].line, Toscana().pins[0].line);

    // Without the levels there is nothing to hold the pins to.
    ContentLocations noLevels = *where_;
    // Changes a copy of the locations, as where_ is shared by the suite. The levels in content_
    // are still swapped, so the empty result shows that this flag alone turns the comparison off.
    noLevels.loaded.levels = false;
    ContentErrors none;
    ValidateLayouts(content_, noLevels, none);
    EXPECT_EQ(Joined(none), "");
}

TEST_F(LayoutValidator, EveryRegionNeedsALayout) {
    // Works because the layouts are in enum order: the region's value is also its position in the
    // vector.
    content_.regionLayouts.erase(content_.regionLayouts.begin() +
                                 static_cast<std::ptrdiff_t>(ERegionType::Marche));
    // A missing layout has no file or line to point at, so the error names the folder, without a
    // line number.
    EXPECT_EQ(Joined(Check()), where_->layoutsFolder + ": no layout for Marche (Marche.json)\n");

    // A folder of tables only (no map/, no regions/) is not held to it.
    ContentLocations tablesOnly = *where_;
    // Tells the validator that the folder has no maps; with that, even an empty list of layouts is
    // accepted.
    tablesOnly.mapsPresent = false;
    content_.regionLayouts.clear();
    ContentErrors errors;
    ValidateLayouts(content_, tablesOnly, errors);
    EXPECT_EQ(Joined(errors), "");
}

TEST(LayoutRules, SizeToShowFitsThePortraitScreen) {
    // Tall regions are held by their height, wide ones by their width.
    EXPECT_FLOAT_EQ(SizeToShow({{0.0f, 0.0f}, {1.0f, 10.0f}}), 5.0f);
    // Half the width is 4.5, and a portrait screen of 9 to 16 shows 9/16 of its height in width:
    // 4.5 / 0.5625 = 8, far more than the 0.5 its height needs.
    EXPECT_FLOAT_EQ(SizeToShow({{0.0f, 0.0f}, {9.0f, 1.0f}}), 8.0f);
}

// Runs the command line tool on a damaged copy of the shipped data, so it covers the path from the
// file on disk to the printed line, which the tests above skip.
TEST(LayoutTool, ValidateReportsABrokenLayoutOfTheShippedData) {
    zt::test::TempDir dir;
    std::filesystem::copy(zt::test::DataDir(), dir.Path(),
                          std::filesystem::copy_options::recursive);
    const std::string file = dir.File("regions/Sicilia.json");
    std::string text = zt::test::ReadAll(file);
    const std::size_t pin = text.find("\"guardian\": \"Food\"");
    ASSERT_NE(pin, std::string::npos);
    // Searches onwards from the guardian, so the position found is that of the Food pin. This
    // needs "guardian" to come before "position" in the pin's object.
    const std::size_t at = text.find("\"position\": [", pin);
    const std::size_t end = text.find(']', at);
    // The + 1 takes in the closing bracket. The new point is the one from the case of a pin in the
    // sea.
    text.replace(at, end + 1 - at, "\"position\": [-30, 0]");
    zt::test::WriteAll(file, text);

    const auto run = zt::test::RunTool({"validate", dir.Path()});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    std::vector<std::string> ours;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        // Keeps only the lines about layouts, since the tool may also report on other files of the
        // folder.
        if (line.find("/regions/") != std::string::npos) ours.push_back(line);
    }
    ASSERT_EQ(ours.size(), 1u) << run.out;
    // The pin is reported at the line of its guardian. That line lies above the replaced position,
    // so it does not move even if the old array ran over several lines.
    EXPECT_EQ(ours[0], file + ":" + std::to_string(zt::test::LineOf(text, "\"Food\"")) +
                           ": pin Food at (-30, 0) is outside Sicilia on the map");
}
