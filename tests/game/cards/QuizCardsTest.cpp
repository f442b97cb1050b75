// Every level of the shipped content asks a quiz that can be answered: a quiz
// card of its region and guardian and three other cards of its type and
// guardian, other regions' first.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Log.hpp"
#include "base/Random.hpp"
#include "game/cards/QuizCards.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/progress/ContentQueries.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/progress/Progression.hpp"
#include "rules/progress/RegionContents.hpp"
#include "rules/progress/SaveTables.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {
namespace {

// Loads the shipped data, sets up the progress objects a running game would have, and draws
// quizzes for each level in turn. A level whose region and guardian have no fitting card, or whose
// card lacks three companions, fails here with the level's id.
TEST(QuizCards, EveryShippedLevelAsksAnAnswerableQuiz) {
    ScopedLogSink quiet{[](LogLevel, std::string_view) {}};
    GameContent content;
    ContentErrors errors;
    ASSERT_TRUE(LoadContent(std::string(ZT_SOURCE_DIR) + "/data", content, errors))
        << (errors.empty() ? "" : errors.front().ToString());
    SaveTables tables = BuildSaveTables(content);
    PersistentData player(std::string(SaveLoadId::PersistentDataId), "English");
    GameSession session;
    Progression progression(content, tables.regionSaves, tables.levelSaves, player, session, [] {});
    // The fixed seed repeats the same draws on each run, so a failure can be reproduced.
    Random random(2027);
    ContentQueries queries(content, progression, session, random);
    const std::vector<std::string> quizTypes = queries.GetAvailableTypesForQuiz();

    int levels = 0;
    for (const RegionData& region : content.regions.regionsList) {
        // The choice depends on state set outside the call: the attached contents of the region,
        // then the current region and level of the session. They must be in place before
        // ChooseQuizCards, or the cards would be drawn for the level before.
        queries.Attach(
            std::make_shared<const RegionContents>(BuildRegionContents(content, region.region)));
        session.currentRegion = region.region;
        for (const LevelData& level : content.levels.levelsList) {
            // The levels form one flat list, so each region picks out its own.
            if (level.region != region.region) continue;
            ++levels;
            session.currentLevel = &level;
            // The quiz card is drawn at random, so several draws per level reach more than one of
            // the possible cards.
            for (int draw = 0; draw < 8; ++draw) {
                const auto cards = ChooseQuizCards(queries, content.pills);
                ASSERT_TRUE(cards.has_value()) << level.id;
                const PillData& correct = cards->correct;
                SCOPED_TRACE(level.id + " card " + correct.id);
                EXPECT_EQ(correct.region, level.region);
                EXPECT_EQ(correct.guardian, level.guardian);
                EXPECT_NE(std::find(quizTypes.begin(), quizTypes.end(), correct.pillType),
                          quizTypes.end());
                ASSERT_EQ(cards->wrong.size(), 3u);
                // Starting the set with the right card's id lets one insert catch two mistakes: a
                // wrong answer listed twice, and the right card among the wrong ones.
                std::set<std::string> ids{correct.id};
                bool ownRegionSeen = false;
                for (const PillData& w : cards->wrong) {
                    EXPECT_EQ(w.pillType, correct.pillType);
                    EXPECT_EQ(w.guardian, correct.guardian);
                    EXPECT_TRUE(ids.insert(w.id).second) << "twice: " << w.id;
                    const bool own = w.region == correct.region;
                    // Once a card of the level's own region has been seen, no other region's may
                    // follow. Other, own, own passes; own, other, own fails at the second card.
                    EXPECT_FALSE(ownRegionSeen && !own) << "another region's card after its own";
                    ownRegionSeen |= own;
                }
            }
        }
    }
    // A level whose region is missing from the region list would be skipped by the loops above
    // without a sound. Comparing the counts brings it to light.
    EXPECT_EQ(levels, static_cast<int>(content.levels.levelsList.size()));
}

}  // namespace
}  // namespace zt::game
