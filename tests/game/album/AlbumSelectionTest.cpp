// The album's choice and its cards: a choice made while cards load is asked for
// when they arrive, stepping through the cards skips those not won, spare slots
// stay empty, and the default choice follows the player's progress.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/Log.hpp"
#include "game/album/AlbumSelection.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/progress/Progression.hpp"
#include "rules/progress/SaveTables.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {
namespace {

// Covers the album's choice without any interface. A selection object is given a callback that
// asks for cards, and the tests play the host by calling Answer, either later or from inside the
// callback itself. Cards made here carry only an id, a region and a guardian. The default choice
// is tested apart, on shipped content, because it depends on the player's progress.
PillData Card(std::string id, ERegionType region, EGuardian guardian) {
    PillData p;
    p.id = std::move(id);
    p.region = region;
    p.guardian = guardian;
    return p;
}

TEST(AlbumSelection, AChoiceMadeWhileCardsLoadIsAskedForWhenTheyArrive) {
    std::vector<AlbumChoice> asked;
    // Records each request without answering it, which keeps the selection pending until the test
    // calls Answer.
    AlbumSelection selection([&asked](AlbumChoice c) { asked.push_back(c); });
    const AlbumChoice veneto{ERegionType::Veneto, EGuardian::Art};
    const AlbumChoice vFood{ERegionType::Veneto, EGuardian::Food};
    const AlbumChoice lazioFood{ERegionType::Lazio, EGuardian::Food};

    selection.Choose(veneto);
    ASSERT_EQ(asked, std::vector<AlbumChoice>{veneto});
    // Two more choices while Veneto's cards load: only the choice moves.
    selection.Choose(vFood);
    // Food in Veneto is overtaken here before it was ever requested, so it must not appear in the
    // list of requests.
    selection.Choose(lazioFood);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(selection.Current(), lazioFood);
    EXPECT_TRUE(selection.Pending());

    // The answer belongs to the request that was out, not to the latest choice: Veneto is shown
    // although Lazio is current. Taking it also sends the next request, so the list grows from one
    // to two.
    ASSERT_TRUE(selection.Answer({Card("0001", ERegionType::Veneto, EGuardian::Art)}));
    EXPECT_EQ(selection.Shown(), veneto);
    // The last choice is fetched, once.
    ASSERT_EQ(asked, (std::vector<AlbumChoice>{veneto, lazioFood}));
    ASSERT_TRUE(selection.Answer({Card("0005", ERegionType::Lazio, EGuardian::Food)}));
    EXPECT_EQ(selection.Shown(), lazioFood);
    EXPECT_EQ(selection.Cards().front().id, "0005");
    EXPECT_FALSE(selection.Pending());
    EXPECT_EQ(asked.size(), 2u);
    // An answer nobody asked for changes nothing.
    EXPECT_FALSE(selection.Answer({}));
    EXPECT_EQ(selection.Cards().front().id, "0005");
}

TEST(AlbumSelection, AHostThatAnswersAtOnceIsAskedOncePerChoice) {
    int asked = 0;
    // The callback needs the selection it is being passed to, so it goes through a pointer set
    // after construction. This relies on the constructor not asking for cards.
    AlbumSelection* self = nullptr;
    AlbumSelection selection([&](AlbumChoice c) {
        ++asked;
        // Answers while Choose is still running, so the selection must already count the request
        // as pending when it calls out. Two choices must then give exactly two requests.
        self->Answer({Card("x", c.region, c.guardian)});
    });
    self = &selection;
    selection.Choose({ERegionType::Lazio, EGuardian::Drama});
    selection.Choose({ERegionType::Lazio, EGuardian::Nature});
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(selection.Shown(), (AlbumChoice{ERegionType::Lazio, EGuardian::Nature}));
}

TEST(AlbumSelection, SlotsPastTheCardsHaveNone) {
    AlbumSelection selection([](AlbumChoice) {});
    // Before any answer even the first slot is empty.
    EXPECT_EQ(selection.SlotCard(0), nullptr);
    selection.Choose({});
    selection.Answer({Card("a", ERegionType::Veneto, EGuardian::Art),
                      Card("b", ERegionType::Veneto, EGuardian::Art)});
    ASSERT_NE(selection.SlotCard(1), nullptr);
    EXPECT_EQ(selection.SlotCard(1)->id, "b");
    // With two cards the slots 0 and 1 are filled; 2 is the first index past the end and 99 lies
    // far beyond it.
    EXPECT_EQ(selection.SlotCard(2), nullptr);
    EXPECT_EQ(selection.SlotCard(99), nullptr);
}

TEST(AlbumSelection, StepSkipsCardsNotWonAndWraps) {
    struct Case {
        std::vector<bool> won;
        std::size_t from;
        int step;
        std::optional<std::size_t> to;
    };
    // With cards 0 and 2 won, a step of +1 from 0 passes over 1 and lands on 2, and -1 from 2
    // passes over it back to 0. With only card 2 won, +1 from 2 tries 0 and 1 and comes round to
    // its start, which does not count as a result.
    const Case cases[] = {
        {{true, true, true}, 0, +1, 1},
        {{true, true, true}, 2, +1, 0},
        {{true, true, true}, 0, -1, 2},
        {{true, false, true}, 0, +1, 2},
        {{true, false, true}, 2, -1, 0},
        {{false, false, true}, 2, +1, std::nullopt},  // no other card is won
        {{true}, 0, +1, std::nullopt},
        {{}, 0, +1, std::nullopt},
        {{true, true}, 5, +1, std::nullopt},  // a card no longer shown
        {{true, true}, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        // The lookup uses at(), which throws on a bad index, so a Step that asks about a card
        // outside the count fails the test. This matters for the empty list and for the start at 5
        // of 2.
        const auto to = AlbumSelection::Step(c.won.size(), c.from, c.step,
                                             [&](std::size_t i) { return c.won.at(i); });
        EXPECT_EQ(to, c.to) << "from " << c.from << " step " << c.step << " of " << c.won.size();
    }
}

// Content is shared by the suite and only read; progress is kept in the tables, player and
// session, which are new for each test. They are declared ahead of the progression because it is
// built from them.
class AlbumDefault : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ScopedLogSink quiet{[](LogLevel, std::string_view) {}};
        content_ = new GameContent;
        ContentErrors errors;
        ASSERT_TRUE(LoadContent(std::string(ZT_SOURCE_DIR) + "/data", *content_, errors));
    }
    static void TearDownTestSuite() {
        delete content_;
        content_ = nullptr;
    }
    AlbumDefault()
        : tables(BuildSaveTables(*content_)),
          player(std::string(SaveLoadId::PersistentDataId), "English"),
          progression(*content_, tables.regionSaves, tables.levelSaves, player, session, [] {}) {}

    // Unlocks the level before completing it. A missing level fails the test but returns only from
    // this helper, so the caller carries on.
    void Win(ERegionType region, int sortOrder) {
        const LevelData* level = progression.GetLevelData(region, sortOrder);
        ASSERT_NE(level, nullptr);
        progression.UnlockLevel(*level);
        progression.OnLevelCompleted(*level, 3);
    }

    static GameContent* content_;
    SaveTables tables;
    PersistentData player;
    GameSession session;
    Progression progression;
};
GameContent* AlbumDefault::content_ = nullptr;

TEST_F(AlbumDefault, FollowsTheLastRegionPlayedAndItsLastGuardianWon) {
    ScopedLogSink quiet{[](LogLevel, std::string_view) {}};
    progression.UnlockFirstRegion();
    // With the first region open and no level won, the choice falls on Art.
    EXPECT_EQ(DefaultAlbumChoice(progression), (AlbumChoice{ERegionType::Veneto, EGuardian::Art}));

    Win(ERegionType::Veneto, 0);
    Win(ERegionType::Veneto, 1);
    // The expected guardian is read from the level, so the test holds if the content gives that
    // level another one.
    const EGuardian second = progression.GetLevelData(ERegionType::Veneto, 1)->guardian;
    EXPECT_EQ(DefaultAlbumChoice(progression), (AlbumChoice{ERegionType::Veneto, second}));

    // The whole region won opens the next, still empty: the album stays on the one won.
    for (int s = 2; s < 5; ++s) Win(ERegionType::Veneto, s);
    progression.CompleteWholeRegion(ERegionType::Veneto);
    // Makes sure the next region really is open; without that, staying on Veneto below would prove
    // nothing.
    ASSERT_EQ(progression.GetLastUnlockedRegion(), ERegionType::FriuliVeneziaGiulia);
    const EGuardian last = progression.GetLevelData(ERegionType::Veneto, 4)->guardian;
    EXPECT_EQ(DefaultAlbumChoice(progression), (AlbumChoice{ERegionType::Veneto, last}));
}

}  // namespace
}  // namespace zt::game
