/*
 * Checks the small helpers that other rules build on: turning an orientation, testing a cell
 * against bounds, and converting between enumeration values, names and language codes. They are
 * called directly, share no state and need no order. Text that cannot be converted gives an empty
 * optional.
 */
#include <gtest/gtest.h>

#include "rules/core/Utils.hpp"

using namespace zt;
using namespace zt::game;

// Orientations form a ring of four, so only the delta's remainder counts. South - 7 is the same as
// South + 1, which is West, and a delta of 8 changes nothing.
TEST(Utils, NextWrapsBothWays) {
    struct Case {
        EOrientation from;
        int delta;
        EOrientation expected;
    };
    const Case cases[] = {
        {EOrientation::West, 1, EOrientation::North},
        {EOrientation::North, -1, EOrientation::West},
        {EOrientation::East, 2, EOrientation::West},
        {EOrientation::South, -7, EOrientation::West},
        {EOrientation::North, 8, EOrientation::North},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::Next(c.from, c.delta), c.expected) << ToString(c.from) << " + " << c.delta;
    }
}

// The lower bound is included and the upper one is not, on both axes: {0, 4} passes with x on the
// lower bound, while {3, 0} fails on x and {0, 5} on y.
TEST(Utils, IsBetweenUpperBoundsExclusive) {
    EXPECT_FALSE(Utils::IsBetween({3, 0}, {0, 0}, {3, 5}));
    EXPECT_TRUE(Utils::IsBetween({0, 4}, {0, 0}, {3, 5}));
    EXPECT_FALSE(Utils::IsBetween({0, 5}, {0, 0}, {3, 5}));
    EXPECT_FALSE(Utils::IsBetween({-1, 0}, {0, 0}, {3, 5}));
}

// Digits are accepted as the value's number, but only within the enumeration's range: "3" is Food,
// while "5" and "-1" give nothing.
TEST(Utils, ParseEnumRemovesSpacesAndApostrophes) {
    EXPECT_EQ(Utils::ParseEnum<ERegionType>("Friuli Venezia Giulia"),
              ERegionType::FriuliVeneziaGiulia);
    EXPECT_EQ(Utils::ParseEnum<ERegionType>("Valle D'Aosta"), ERegionType::ValleDAosta);
    EXPECT_EQ(Utils::ParseEnum<ERegionType>("lazio"), ERegionType::Lazio);
    EXPECT_EQ(Utils::ParseEnum<EGuardian>("3"), EGuardian::Food);
    EXPECT_EQ(Utils::ParseEnum<EGuardian>("5"), std::nullopt);
    EXPECT_EQ(Utils::ParseEnum<EGuardian>("-1"), std::nullopt);
    EXPECT_EQ(Utils::ParseEnum<EGuardian>("Cooking"), std::nullopt);
    EXPECT_EQ(Utils::ParseEnum<EGuardian>(""), std::nullopt);
}

TEST(Utils, ToNameIsInverseOfParseEnum) {
    EXPECT_EQ(Utils::ToName(ERegionType::Lazio), "Lazio");
    EXPECT_EQ(Utils::ToName(ERegionType::ValleDAosta), "Valle D'Aosta");
    // Goes through every region, so a new one whose name does not parse back fails here.
    for (ERegionType r : AllValues<ERegionType>()) {
        EXPECT_EQ(Utils::ParseEnum<ERegionType>(Utils::ToName(r)), r) << ToString(r);
    }
}

// An unknown language gives no value instead of a default, which leaves the fallback to the
// caller.
TEST(Utils, ParseSystemLanguage) {
    EXPECT_EQ(Utils::ParseSystemLanguage("Italian"), "it");
    EXPECT_EQ(Utils::ParseSystemLanguage("Arabic"), "ar");
    EXPECT_EQ(Utils::ParseSystemLanguage("Klingon"), std::nullopt);
}
