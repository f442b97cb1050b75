/*
 * Exercises the boost economy: coins buy boosts, boosts can also be given free, and using one
 * takes it from the balance. Economy works directly on the fixture's persistent record and
 * session, so a test sets balances there, calls a method and reads the same fields back. Saves are
 * counted through the callback, and log lines are caught by the fixture. When no limit is passed,
 * the kind comes from the session's current level, so such calls need EnterLevel first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ProgressFixture.hpp"
#include "rules/progress/Economy.hpp"

namespace zt::game::testing {
namespace {

class EconomyTest : public ProgressFixture {
protected:
    // Bumps the same counter as the fixture's Progression but does not run onSave.
    Economy economy{content.settings, persistent, session, [this] { ++saves; }};

    void EnterLevel(ELimit limit) {
        level.limit = limit;
        // The session holds a bare pointer to this fixture's own level, so a second EnterLevel
        // changes the kind in place.
        session.currentLevel = &level;
    }
    LevelData level;
};

TEST_F(EconomyTest, BuyingTurnsOneCoinIntoOneBoost) {
    persistent.coins = 1;
    EXPECT_TRUE(economy.HaveCoins());
    economy.BuyBoost(ELimit::Moves);
    EXPECT_EQ(persistent.coins, 0);
    EXPECT_EQ(persistent.moveBoosts, 1);
    EXPECT_EQ(persistent.timeBoosts, 0);
    EXPECT_FALSE(economy.HaveCoins());
    EXPECT_TRUE(economy.HaveBoost(ELimit::Moves));
    EXPECT_FALSE(economy.HaveBoost(ELimit::Time));
    // The coin and the boost change together under one save, so no save holds only half of the
    // purchase.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(log.debug,
              (std::vector<std::string>{
                  "Bought 1 Moves boost for 1 coin. You now have 0 coins and 1 Moves boosts"}));
}

TEST_F(EconomyTest, BuyingDoesNotRefuse) {
    economy.BuyBoost(ELimit::Time);
    // The price is taken even from 0 coins, giving -1, so a caller has to ask HaveCoins before
    // buying.
    EXPECT_EQ(persistent.coins, -1);
    EXPECT_EQ(persistent.timeBoosts, 1);
    EXPECT_FALSE(economy.HaveCoins());
}

TEST_F(EconomyTest, FreeBoostNeverTouchesCoins) {
    persistent.coins = 4;
    economy.FreeBoost(ELimit::Time);
    economy.FreeBoost(ELimit::Time);
    EXPECT_EQ(persistent.coins, 4);
    EXPECT_EQ(persistent.timeBoosts, 2);
    EXPECT_EQ(persistent.moveBoosts, 0);
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(log.HasDebug("Earned a free Time boost. You now have 2 Time boosts"));
}

TEST_F(EconomyTest, UsingABoostDoesNotSave) {
    persistent.moveBoosts = 2;
    economy.UseBoost(ELimit::Moves);
    EXPECT_EQ(persistent.moveBoosts, 1);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(
        log.debug,
        (std::vector<std::string>{"Used 1 Moves boost. You now have 1 Moves boosts remaining."}));
    economy.UseBoost(ELimit::Moves);
    economy.UseBoost(ELimit::Moves);  // no check: callers ask HaveBoost first
    EXPECT_EQ(persistent.moveBoosts, -1);
    // The balance went 2, 1, 0, -1; a negative balance counts as having none.
    EXPECT_FALSE(economy.HaveBoost(ELimit::Moves));
    EXPECT_EQ(saves, 0);
}

TEST_F(EconomyTest, QuantitiesAndValuesPerKind) {
    persistent.moveBoosts = 3;
    persistent.timeBoosts = 7;
    // Set after economy was built, so the test also needs Economy to read the live settings and
    // not a copy.
    content.settings.moveBoostValue = 5;
    content.settings.timeBoostValue = 15;
    EXPECT_EQ(economy.GetBoostQuantity(ELimit::Moves), 3);
    EXPECT_EQ(economy.GetBoostQuantity(ELimit::Time), 7);
    EXPECT_EQ(economy.GetBoostValue(ELimit::Moves), 5);
    EXPECT_EQ(economy.GetBoostValue(ELimit::Time), 15);
}

TEST_F(EconomyTest, AbsentLimitMeansTheCurrentLevelsKind) {
    persistent.moveBoosts = 3;
    persistent.timeBoosts = 7;
    EnterLevel(ELimit::Time);
    EXPECT_EQ(economy.GetBoostQuantity(), 7);
    EXPECT_EQ(economy.GetBoostValue(), content.settings.timeBoostValue);
    EXPECT_TRUE(economy.HaveBoost());
    economy.UseBoost();
    EXPECT_EQ(persistent.timeBoosts, 6);
    EXPECT_EQ(persistent.moveBoosts, 3);
    // An explicit kind wins over the level's.
    EXPECT_EQ(economy.GetBoostQuantity(ELimit::Moves), 3);

    EnterLevel(ELimit::Moves);
    persistent.coins = 1;
    // Moves go from 3 to 5, one bought and one free, while the level's new kind leaves the 6 time
    // boosts alone.
    economy.BuyBoost();
    economy.FreeBoost();
    EXPECT_EQ(persistent.moveBoosts, 5);
    EXPECT_EQ(persistent.timeBoosts, 6);
}

TEST_F(EconomyTest, NoCurrentLevelAndNoLimit) {
    persistent.coins = 2;
    persistent.moveBoosts = 1;
    persistent.timeBoosts = 1;
    EXPECT_EQ(economy.GetBoostQuantity(), -1);
    EXPECT_EQ(economy.GetBoostValue(), -1);
    EXPECT_FALSE(economy.HaveBoost());
    economy.BuyBoost();
    economy.FreeBoost();
    economy.UseBoost();
    EXPECT_EQ(persistent.coins, 2);
    EXPECT_EQ(persistent.moveBoosts, 1);
    EXPECT_EQ(persistent.timeBoosts, 1);
    EXPECT_EQ(saves, 0);
    // One line for each of the six calls above, the queries included.
    EXPECT_EQ(log.errors.size(), 6u);
}

TEST_F(EconomyTest, KindsOutsideTheEnumeration) {
    persistent.coins = 2;
    persistent.moveBoosts = 1;
    // Values on both sides of the valid kinds: each must give -1 or false and leave balances and
    // saves untouched.
    for (int raw : {-1, 2, 99}) {
        const auto bad = static_cast<ELimit>(raw);
        EXPECT_EQ(economy.GetBoostQuantity(bad), -1) << raw;
        EXPECT_EQ(economy.GetBoostValue(bad), -1) << raw;
        EXPECT_FALSE(economy.HaveBoost(bad)) << raw;
        economy.BuyBoost(bad);
        economy.FreeBoost(bad);
        economy.UseBoost(bad);
    }
    // A damaged level record too.
    EnterLevel(static_cast<ELimit>(5));
    EXPECT_EQ(economy.GetBoostQuantity(), -1);
    economy.BuyBoost();
    EXPECT_EQ(persistent.coins, 2);
    EXPECT_EQ(persistent.moveBoosts, 1);
    EXPECT_EQ(saves, 0);
}

TEST_F(EconomyTest, BalancesDoNotWrap) {
    // Both balances sit at the limit the purchase would push them past: one coin less or one boost
    // more would overflow a signed 32-bit value, which is undefined behaviour in C++.
    persistent.coins = std::numeric_limits<std::int32_t>::min();
    persistent.timeBoosts = std::numeric_limits<std::int32_t>::max();
    economy.BuyBoost(ELimit::Time);
    economy.FreeBoost(ELimit::Time);
    EXPECT_EQ(persistent.coins, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(persistent.timeBoosts, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace zt::game::testing
