// The pins' states and taps from the player's progress and the region-map
// lessons, and the tutorial of a visit, on the shipped content.

#include "game/maps/LevelPins.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../support/WorldMapRig.hpp"
#include "rules/core/LevelData.hpp"

namespace zt::game {
namespace {

using test::WorldMapRig;

// One letter per pin: L locked, U open, C completed; lower case when a tap
// does not open it; '!' a locked final level whose tap explains the stars.
std::string Look(const std::vector<PinInfo>& pins) {
    std::string out;
    for (const PinInfo& p : pins) {
        if (p.explains) {
            out += '!';
            continue;
        }
        char c = p.state == PinState::Locked ? 'L' : p.state == PinState::Unlocked ? 'U' : 'C';
        if (!p.opens) c = static_cast<char>(c - 'A' + 'a');
        out += c;
    }
    return out;
}

std::string Hands(const std::vector<PinInfo>& pins) {
    std::string out;
    for (const PinInfo& p : pins) out += p.hand ? 'h' : '.';
    return out;
}

struct PinCase {
    const char* name;
    std::vector<int> stars;  // per completed level of the first region, in order
    RegionTutorialFlags flags;
    const char* look;
    const char* hands;
};

class FirstRegionPins : public ::testing::TestWithParam<PinCase> {};

TEST_P(FirstRegionPins, FollowProgressAndTheLessons) {
    const PinCase& c = GetParam();
    WorldMapRig rig;
    const ERegionType region = *rig.progression.GetFirstRegionType();
    rig.session.currentRegion = region;
    const auto levels = rig.progression.GetRegionLevels(region);
    for (std::size_t i = 0; i < c.stars.size(); ++i)
        rig.progression.OnLevelCompleted(*levels[i], c.stars[i]);
    const auto pins = RegionPins(rig.progression, &rig.queries, region, c.flags);
    EXPECT_EQ(Look(pins), c.look);
    EXPECT_EQ(Hands(pins), c.hands);
}

constexpr RegionTutorialFlags kNone{}, kF{true, false, false, false}, kFS{true, true, false, false},
    kAll{true, true, true, true};

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstRegionPins,
    ::testing::Values(
        PinCase{"FreshSave", {}, kNone, "Ulll!", "h...."},
        PinCase{"FirstLessonDone", {3}, kF, "cUll!", ".h..."},
        PinCase{"SecondLessonDone", {2, 2}, kFS, "CCUl!", "....."},
        // Enough stars: the final level opens and is the one left; only it can be tapped.
        PinCase{"LastLevelLeft", {3, 3, 3, 3}, kFS, "ccccU", "....h"},
        // Too few stars for the final level: nothing would be tappable without
        // the mend; the completed levels stay replayable to win more.
        PinCase{"FinalLockedForStars", {1, 1, 1, 1}, kFS, "CCCC!", "....."},
        PinCase{"AllLessonsDone", {3, 2}, kAll, "CCUl!", "....."}),
    [](const ::testing::TestParamInfo<PinCase>& p) { return std::string(p.param.name); });

TEST(LevelPins, ALockedFinalLevelCountsTheRegionsStars) {
    WorldMapRig rig;
    const ERegionType region = *rig.progression.GetFirstRegionType();
    rig.session.currentRegion = region;
    const auto levels = rig.progression.GetRegionLevels(region);
    rig.progression.OnLevelCompleted(*levels[0], 2);
    rig.progression.OnLevelCompleted(*levels[1], 1);
    const auto pins = RegionPins(rig.progression, &rig.queries, region, kAll);
    const PinInfo& last = pins.back();
    EXPECT_TRUE(last.finalLevel);
    EXPECT_TRUE(last.Crystal());
    EXPECT_EQ(last.state, PinState::Locked);
    EXPECT_EQ(last.gained, 3);
    EXPECT_EQ(last.needed, rig.progression.GetLastLevelStarsNeeded(region));
    EXPECT_TRUE(last.explains);
    EXPECT_FALSE(last.opens);
    // With enough stars (but the level before it still open) it neither explains nor opens.
    rig.progression.OnLevelCompleted(*levels[2], 3);
    rig.progression.OnLevelCompleted(*levels[1], 3);
    const PinInfo enough = RegionPins(rig.progression, &rig.queries, region, kAll).back();
    EXPECT_GE(enough.gained, enough.needed);
    EXPECT_FALSE(enough.explains);
    EXPECT_FALSE(enough.opens);
}

TEST(LevelPins, TheThirdRegionNumbersItsPinsElevenToFifteen) {
    WorldMapRig rig;
    rig.CompleteRegions(2);
    const ERegionType region = *rig.progression.GetLastUnlockedRegion();
    ASSERT_EQ(rig.progression.GetRegionData(region)->sortOrder, 2);
    std::vector<int> numbers;
    for (const PinInfo& p : RegionPins(rig.progression, &rig.queries, region, kAll))
        numbers.push_back(p.number);
    EXPECT_EQ(numbers, (std::vector<int>{11, 12, 13, 14, 15}));
}

TEST(LevelPins, TheTutorialOfAVisit) {
    WorldMapRig rig;
    const ERegionType first = *rig.progression.GetFirstRegionType();
    rig.session.currentRegion = first;
    const auto levels = rig.progression.GetRegionLevels(first);
    EXPECT_FALSE(RegionTutorialOf(rig.progression, first, kNone).completed);
    EXPECT_FALSE(RegionTutorialOf(rig.progression, first, kF).completed);
    EXPECT_TRUE(RegionTutorialOf(rig.progression, first, kFS).completed);
    for (std::size_t i = 0; i < 4; ++i) rig.progression.OnLevelCompleted(*levels[i], 3);
    // The last level left and L not set: T01 on every visit until L.
    const RegionMapTutorial last = RegionTutorialOf(rig.progression, first, kFS);
    EXPECT_FALSE(last.completed);
    EXPECT_TRUE(last.lastLevelTalk);
    EXPECT_FALSE(RegionTutorialOf(rig.progression, first, kAll).lastLevelTalk);

    rig.progression.OnLevelCompleted(*levels[4], 3);
    rig.progression.CompleteRegion(first);
    rig.CompleteRegions(0);
    const ERegionType second = *rig.progression.GetNextRegionType(0);
    rig.progression.UnlockRegion(second);
    rig.progression.UnlockFirstRegionLevel(second);
    const RegionTutorialFlags beforeBoost{true, true, true, false};
    EXPECT_TRUE(RegionTutorialOf(rig.progression, second, beforeBoost).boostLesson);
    EXPECT_FALSE(RegionTutorialOf(rig.progression, second, kAll).boostLesson);
    EXPECT_EQ(Hands(RegionPins(rig.progression, &rig.queries, second, beforeBoost)), "h....");
    EXPECT_FALSE(RegionTutorialOf(rig.progression, first, beforeBoost).boostLesson);
}

}  // namespace
}  // namespace zt::game
