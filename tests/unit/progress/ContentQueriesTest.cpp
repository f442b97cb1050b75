/*
 * Checks how ContentQueries picks cards, names, numbers and previews from the game's content, the
 * player's progress and the current session. Card queries read a region bundle that has to be
 * attached first, and a guardian left out is taken from the current level. Tests therefore attach
 * a bundle, enter a level where needed, query, and then look at the log for the errors a missing
 * input leaves. Random draws come from a generator with a fixed seed and are judged by counts over
 * many draws.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ProgressFixture.hpp"
#include "rules/progress/ContentQueries.hpp"
#include "rules/progress/RegionContents.hpp"

namespace zt::game::testing {
namespace {

using R = ERegionType;
using G = EGuardian;

// Keeps the order of the cards, so comparing the result also checks the order a query returns them
// in.
std::vector<std::string> Ids(const std::vector<PillData>& pills) {
    std::vector<std::string> ids;
    for (const auto& p : pills) ids.push_back(p.id);
    return ids;
}

class ContentQueriesTest : public ProgressFixture {
protected:
    // Builds a bundle from the fixture's content as it stands at the time of the call.
    void AttachRegion(R region) {
        queries.Attach(
            std::make_shared<const RegionContents>(BuildRegionContents(content, region)));
    }
    // Attaches exactly these cards, unfiltered, so a bundle can also hold cards of a foreign
    // region that the queries have to leave out themselves.
    void AttachCards(std::vector<PillData> pills) {
        auto bundle = std::make_shared<RegionContents>();
        bundle->pills = std::move(pills);
        queries.Attach(std::move(bundle));
    }
    // The session keeps a pointer to the level, not a copy, so the level has to stay in place
    // while the queries run.
    void EnterLevel(R region, int sortOrder) {
        session.currentRegion = region;
        session.currentLevel = &Level(region, sortOrder);
    }
    // Draw `n` times and count the ids drawn.
    template <typename Draw>
    std::map<std::string, int> Histogram(int n, Draw draw) {
        std::map<std::string, int> counts;
        for (int i = 0; i < n; ++i) {
            const std::optional<PillData> pill = draw();
            if (!pill) {
                // ADD_FAILURE with a break, because the ASSERT macros return without a value and
                // cannot be used in a function that returns the counts.
                ADD_FAILURE() << "no card drawn";
                break;
            }
            ++counts[pill->id];
        }
        return counts;
    }

    // The fixed seed makes each run draw the same cards, so the statistical bounds below cannot
    // fail now and then. It is declared before queries, which takes it when constructed.
    Random random{20260401u};
    ContentQueries queries{content, progression, session, random};
};

TEST_F(ContentQueriesTest, AttachAndDetach) {
    EXPECT_FALSE(queries.Attached());
    AttachRegion(R::Veneto);
    ASSERT_TRUE(queries.Attached());
    EXPECT_EQ(queries.Bundle()->region, R::Veneto);
    // The cards are held by value, so they are still readable after Detach has let go of the
    // bundle.
    const auto pills = queries.GetPills(R::Veneto, G::Art);
    queries.Detach();
    EXPECT_FALSE(queries.Attached());
    EXPECT_EQ(Ids(pills), (std::vector<std::string>{"0001", "0002", "0003", "0007"}));
}

TEST_F(ContentQueriesTest, GetPillsFiltersTheAttachedBundle) {
    AttachRegion(R::Veneto);
    EnterLevel(R::Veneto, 0);  // Art
    EXPECT_EQ(Ids(queries.GetPills()), (std::vector<std::string>{"0001", "0002", "0003", "0007"}));
    EXPECT_EQ(Ids(queries.GetPills(std::nullopt, G::Food)), (std::vector<std::string>{"0004"}));
    EXPECT_EQ(Ids(queries.GetPills(R::Veneto, G::Design)), (std::vector<std::string>{"0008"}));
    // No card matches, which is an ordinary empty answer: the error log is still empty at the end
    // of the test.
    EXPECT_TRUE(queries.GetPills(R::Veneto, G::Nature).empty());
    // Another region's cards are not in this bundle: filtered, not swapped.
    EXPECT_TRUE(queries.GetPills(R::Lazio).empty());
    EXPECT_TRUE(queries.GetPills(R::Lazio, G::Art).empty());
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(ContentQueriesTest, CardQueriesNeedABundleAndAGuardian) {
    EXPECT_TRUE(queries.GetPills(R::Veneto, G::Art).empty());
    EXPECT_EQ(queries.GetRandomPill(R::Veneto, G::Art), std::nullopt);
    EXPECT_EQ(queries.GetRandomQuizPill(R::Veneto, G::Art), std::nullopt);
    EXPECT_EQ(queries.GetLevelPill(R::Veneto, G::Art), std::nullopt);
    EXPECT_TRUE(queries.GetRandomSimilarPills(content.pills.pills[0], 3).empty());
    EXPECT_EQ(queries.GetLevelPreview(R::Veneto, G::Art), std::nullopt);
    // Six card queries without a bundle leave six errors, while the callers just get empty
    // results.
    EXPECT_EQ(log.errors.size(), 6u);

    AttachRegion(R::Veneto);
    // Clears the six errors so that the count below covers only the two calls without a guardian.
    log.Clear();
    // No guardian given and no current level.
    EXPECT_TRUE(queries.GetPills().empty());
    EXPECT_EQ(queries.GetRandomPill(R::Veneto), std::nullopt);
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(ContentQueriesTest, LevelPillIsTheFirstMarkedCard) {
    auto marked = Pill("0100", R::Veneto, G::Art, "Monument", true);
    // 0099 is not marked, 0098 is marked but belongs to Lazio, and 0101 is marked but comes after
    // 0100. Only the order of the cards decides between the last two.
    AttachCards({Pill("0099", R::Veneto, G::Art, "Monument"),
                 Pill("0098", R::Lazio, G::Art, "Monument", true), marked,
                 Pill("0101", R::Veneto, G::Art, "Monument", true)});
    EXPECT_EQ(queries.GetLevelPill(R::Veneto, G::Art), marked);
    EXPECT_EQ(queries.GetLevelPill(R::Veneto, G::Food), std::nullopt);
}

TEST_F(ContentQueriesTest, RandomPillDrawsEveryCandidate) {
    EnterLevel(R::Veneto, 0);
    struct Case {
        std::vector<PillData> cards;
        int draws;
    };
    const Case cases[] = {
        {{Pill("0001", R::Veneto, G::Art, "Monument"), Pill("0002", R::Veneto, G::Art, "Person")},
         2000},
        {{Pill("0001", R::Veneto, G::Art, "Monument"), Pill("0002", R::Veneto, G::Art, "Person"),
          Pill("0003", R::Veneto, G::Art, "Dish"), Pill("0009", R::Lazio, G::Art, "Dish"),
          Pill("0004", R::Veneto, G::Art, "Dish")},
         4000},
    };
    for (const auto& c : cases) {
        AttachCards(c.cards);
        // In the second case 0009 belongs to Lazio, which leaves four of the five cards.
        const std::size_t candidates = queries.GetPills().size();
        const auto counts = Histogram(c.draws, [&] { return queries.GetRandomPill(); });
        // A draw that stopped one short of the end would never return the last card, and the
        // histogram would have one entry too few.
        ASSERT_EQ(counts.size(), candidates) << "every candidate, the last one included";
        // Both cases expect 1000 draws per card, so the bounds are 800 and 1200. An even draw
        // strays by about 25, far inside them.
        const double expected = static_cast<double>(c.draws) / static_cast<double>(candidates);
        for (const auto& [id, n] : counts) {
            EXPECT_GT(n, expected * 0.8) << id;
            EXPECT_LT(n, expected * 1.2) << id;
            EXPECT_NE(id, "0009");
        }
    }
}

TEST_F(ContentQueriesTest, RandomPillWithOneOrNoCandidate) {
    AttachRegion(R::Veneto);
    for (int i = 0; i < 20; ++i) {
        // With one candidate the range to draw from has a single value, so the same card has to
        // come back each time.
        const auto pill = queries.GetRandomPill(R::Veneto, G::Design);
        ASSERT_TRUE(pill);
        EXPECT_EQ(pill->id, "0008");
    }
    EXPECT_EQ(queries.GetRandomPill(R::Veneto, G::Nature), std::nullopt);
    EXPECT_EQ(queries.GetRandomPill(R::Lazio, G::Art), std::nullopt);
}

TEST_F(ContentQueriesTest, QuizTypesInTableOrder) {
    EXPECT_EQ(queries.GetAvailableTypesForQuiz(), (std::vector<std::string>{"Monument", "Dish"}));
    // The queries read the content at the time of the call, so changing the table takes effect
    // without rebuilding anything.
    content.types.types.clear();
    EXPECT_TRUE(queries.GetAvailableTypesForQuiz().empty());
}

TEST_F(ContentQueriesTest, RandomQuizPillKeepsQuizTypesExactly) {
    AttachRegion(R::Veneto);
    EnterLevel(R::Veneto, 0);
    // Veneto Art: 0001 Monument, 0002 Person (no quiz), 0003 Monument, 0007 "monument" (case
    // differs).
    const auto counts = Histogram(2000, [&] { return queries.GetRandomQuizPill(); });
    // Two cards are left, each expected about 1000 times in 2000 draws. 0007 is out because types
    // are compared with their case.
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_GT(counts.at("0001"), 800);
    EXPECT_GT(counts.at("0003"), 800);

    // The bundle stays attached while the table changes: whether a type is for the quiz is looked
    // up in the content, not stored with the cards. Person is now the only quiz type, which leaves
    // 0002 alone.
    content.types.types = {{"Person", true}};
    EXPECT_EQ(queries.GetRandomQuizPill()->id, "0002");
    content.types.types = {{"Person", false}};
    EXPECT_EQ(queries.GetRandomQuizPill(), std::nullopt);
}

TEST_F(ContentQueriesTest, SimilarPillsFromAPool) {
    const PillData self = Pill("0001", R::Veneto, G::Art, "Monument");
    EXPECT_TRUE(queries.GetRandomSimilarPills(self, std::vector<PillData>{self}, 3).empty());
    EXPECT_TRUE(queries.GetRandomSimilarPills(self, std::vector<PillData>{}, 3).empty());

    // A similar card shares the guardian and the exact type but is not the card itself. That rules
    // out 0013 by type, 0015 by guardian, 0016 by case and both copies of self, and leaves five.
    const std::vector<PillData> pool = {
        self,
        Pill("0011", R::Veneto, G::Art, "Monument"),
        Pill("0012", R::Lazio, G::Art, "Monument"),  // region is not compared
        Pill("0013", R::Veneto, G::Art, "Person"),
        Pill("0014", R::Lombardia, G::Art, "Monument"),
        Pill("0015", R::Veneto, G::Design, "Monument"),
        Pill("0016", R::Veneto, G::Art, "monument"),
        Pill("0017", R::Sicilia, G::Art, "Monument"),
        Pill("0018", R::Veneto, G::Art, "Monument"),
        self,
    };
    const std::set<std::string> similar = {"0011", "0012", "0014", "0017", "0018"};

    std::set<std::vector<std::string>> orders;
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const auto ids = Ids(queries.GetRandomSimilarPills(self, pool, 3));
        ASSERT_EQ(ids.size(), 3u);
        // A set drops repeats, so a size of 3 means that no card was drawn twice in one answer.
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 3u) << "distinct";
        for (const auto& id : ids) {
            EXPECT_TRUE(similar.count(id)) << id;
            seen.insert(id);
        }
        orders.insert(ids);
    }
    EXPECT_EQ(seen, similar);
    // Three of five cards can come in 5 * 4 * 3 = 60 orders. 200 draws should meet far more than
    // 20 of them, while a fixed order would give at most the 10 possible selections.
    EXPECT_GT(orders.size(), 20u) << "random order";

    // Asking for more than exist returns all five once each, without repeats or padding. A count
    // of zero or less returns nothing.
    const auto all = Ids(queries.GetRandomSimilarPills(self, pool, 10));
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()), similar);
    EXPECT_EQ(all.size(), 5u);
    EXPECT_TRUE(queries.GetRandomSimilarPills(self, pool, 0).empty());
    EXPECT_TRUE(queries.GetRandomSimilarPills(self, pool, -2).empty());
}

TEST_F(ContentQueriesTest, SimilarPillsFromTheDatabaseAndTheBundle) {
    const PillData& self = content.pills.pills[0];  // 0001, Veneto Art Monument
    // The whole table also offers cards of other regions, and asking for 5 yields just the three
    // that exist. The order is random, so the ids are compared as a set.
    const auto fromTable = Ids(queries.GetRandomSimilarPills(self, content.pills, 5));
    EXPECT_EQ(std::set<std::string>(fromTable.begin(), fromTable.end()),
              (std::set<std::string>{"0003", "0005", "0006"}));

    AttachRegion(R::Veneto);
    // The same question put to the Veneto bundle finds only 0003, since the other two are not
    // among its cards.
    EXPECT_EQ(Ids(queries.GetRandomSimilarPills(self, 3)), (std::vector<std::string>{"0003"}));
}

TEST_F(ContentQueriesTest, PillPictures) {
    EXPECT_EQ(queries.GetPillImage("0001"), std::nullopt);
    // A pool passed in works without a bundle. A miss then has no not-found picture to fall back
    // on and stays empty.
    EXPECT_EQ(queries.GetPillImage("0001", {{"0001", "custom"}}), "custom");
    EXPECT_EQ(queries.GetPillImage("0002", {{"0001", "custom"}}), std::nullopt);

    // A copy that is not const, so that the not-found picture can be set before the bundle is
    // attached.
    auto bundle = std::make_shared<RegionContents>(BuildRegionContents(content, R::Veneto));
    bundle->pillImageNotFound = "pill:veneto-missing";
    queries.Attach(bundle);
    EXPECT_EQ(queries.GetPillImage("0001"), "pill:0001");
    EXPECT_EQ(queries.GetPillImage("0005"), "pill:veneto-missing");  // Lazio's card
    EXPECT_EQ(queries.GetPillImage(""), "pill:veneto-missing");
    // An explicit pool falls back on the attached bundle's not-found picture.
    const std::map<std::string, ImageRef> pool = {{"0005", "pill:0005"}};
    EXPECT_EQ(queries.GetPillImage("0005", pool), "pill:0005");
    EXPECT_EQ(queries.GetPillImage("0001", pool), "pill:veneto-missing");
}

TEST_F(ContentQueriesTest, PillUnlockedWithItsLevel) {
    const PillData& food = content.pills.pills[3];  // 0004, Veneto Food -> Veneto level 3
    // A card is locked until the level of its own region and guardian is completed, here Veneto's
    // level 3.
    EXPECT_FALSE(queries.IsPillUnlocked(food));
    progression.CompleteLevel(Level(R::Veneto, 3));
    EXPECT_TRUE(queries.IsPillUnlocked(food));
    EXPECT_FALSE(queries.IsPillUnlocked(content.pills.pills[4]));  // Lazio Art
    EXPECT_TRUE(log.errors.empty());

    // Sicilia has no such level here, so the card counts as locked and an error is logged. The
    // Lazio card above was merely locked and logged nothing.
    EXPECT_FALSE(queries.IsPillUnlocked(Pill("0500", R::Sicilia, G::Art, "Monument")));
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(ContentQueriesTest, LevelNames) {
    EXPECT_EQ(queries.GetLevelName(R::Lombardia, G::Drama), "Lombardia Drama");
    // A second entry for the same region and guardian is ignored: the first one in the list wins.
    content.levels.levelNamesList.push_back({R::Lombardia, G::Drama, "Second name"});
    EXPECT_EQ(queries.GetLevelName(R::Lombardia, G::Drama), "Lombardia Drama");
    EXPECT_EQ(queries.GetLevelName(R::Sicilia, G::Art), std::nullopt);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(ContentQueriesTest, LevelNumbers) {
    struct Case {
        R region;
        int regionOrder;
        int levelsPerRegion;
        int sortOrder;
        int expected;
    };
    // The number is regionOrder * levelsPerRegion + sortOrder: 3 * 5 + 2 = 17 in the first row.
    // The last two rows differ only in levelsPerRegion, which gives 1 * 5 + 4 = 9 and 1 * 4 + 4 =
    // 8.
    const Case cases[] = {
        {R::Lazio, 3, 5, 2, 17},
        {R::Veneto, 0, 5, 0, 0},
        {R::Lombardia, 1, 5, 4, 9},
        {R::Lombardia, 1, 4, 4, 8},
    };
    for (const auto& c : cases) {
        // Changes the region's order in the fixture's content itself. Each row sets the order of
        // the region it asks about, so what an earlier row left behind does not matter.
        for (auto& r : content.regions.regionsList) {
            if (r.region == c.region) r.sortOrder = c.regionOrder;
        }
        content.settings.levelsPerRegion = c.levelsPerRegion;
        EXPECT_EQ(queries.GetLevelNumber(c.region, c.sortOrder), c.expected) << ToString(c.region);
    }
    // Numbers start at 0, so -1 cannot be mistaken for a level.
    EXPECT_EQ(queries.GetLevelNumber(R::Sicilia, 1), -1);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(ContentQueriesTest, LevelPreviews) {
    AttachRegion(R::Veneto);
    EXPECT_EQ(queries.GetLevelPreview(R::Veneto, G::Food), "preview:Veneto_3");
    // Previews come from the attached bundle alone, so a Lazio level has none while Veneto is
    // attached.
    EXPECT_EQ(queries.GetLevelPreview(R::Lazio, G::Food), std::nullopt);
    // Attaching again replaces the earlier bundle, with no Detach in between.
    AttachRegion(R::Lazio);
    EXPECT_EQ(queries.GetLevelPreview(R::Lazio, G::Food), "preview:Lazio_3");
}

}  // namespace
}  // namespace zt::game::testing
