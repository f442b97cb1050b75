// The album popup on a canvas of its own, over the shipped content: the sounds
// of a real change only, a locked region that takes no choice, the guardian
// shown staying chosen when its toggle is pressed again, the card slots (won,
// locked, spare ones hidden), stepping between the cards won, and closing
// back to the default choice.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.hpp"
#include "base/Random.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/album/AlbumCard.hpp"
#include "game/album/AlbumPopup.hpp"
#include "game/album/AlbumPopupBuilder.hpp"
#include "game/ui/SoundPlayer.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/progress/ContentQueries.hpp"
#include "rules/progress/GameSession.hpp"
#include "rules/progress/Progression.hpp"
#include "rules/progress/RegionContents.hpp"
#include "rules/progress/SaveTables.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {
namespace {

// Drives a real album popup, built on a canvas in its own scene, through its public calls and its
// toggles. The fixture prepares the player's progress first, then configures and shows the popup,
// so each test starts from the default choice. Sounds go to a player that only records them, which
// lets a test assert silence as well as a sound. Content is loaded once and shared, while save
// tables, session and popup are new for each test.
class RecordingPlayer final : public SoundPlayer {
public:
    void PlayOneShot(AudioClipEnum clip) override { played.push_back(clip); }
    int Count(AudioClipEnum clip) const {
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
    std::vector<AudioClipEnum> played;
};

// Members are built in the order they are declared, not in the order of the initializer list. The
// progression is handed the tables, player and session, and the queries are handed the progression
// and random, so those must stay declared ahead of their users.
class AlbumPopupFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Silences the log for the load only; the sink goes out of scope when this function
        // returns.
        ScopedLogSink quiet{[](LogLevel, std::string_view) {}};
        content_ = new GameContent;
        ContentErrors errors;
        ASSERT_TRUE(LoadContent(std::string(ZT_SOURCE_DIR) + "/data", *content_, errors));
    }
    static void TearDownTestSuite() {
        delete content_;
        content_ = nullptr;
    }

    // Dereferences content_, so the suite's set-up must have loaded it before a fixture is made.
    AlbumPopupFixture()
        : tables(BuildSaveTables(*content_)),
          player(std::string(SaveLoadId::PersistentDataId), "English"),
          progression(*content_, tables.regionSaves, tables.levelSaves, player, session, [] {}),
          queries(*content_, progression, session, random) {}

    void SetUp() override {
        progression.UnlockFirstRegion();
        // Veneto won whole, Friuli Venezia Giulia open.
        for (int s = 0; s < 5; ++s) {
            // Sort orders count from 0, so the five levels are 0 to 4, each unlocked before it is
            // completed.
            const LevelData* level = progression.GetLevelData(ERegionType::Veneto, s);
            ASSERT_NE(level, nullptr);
            progression.UnlockLevel(*level);
            progression.OnLevelCompleted(*level, 3);
        }
        progression.CompleteWholeRegion(ERegionType::Veneto);
        // Level 4 is the last one won above, so its guardian is the one the default choice should
        // land on.
        lastGuardian = progression.GetLevelData(ERegionType::Veneto, 4)->guardian;
        queries.Attach(std::make_shared<const RegionContents>(
            BuildRegionContents(*content_, ERegionType::Veneto)));

        engine::Node& root = loop.Scenes().CreateScene("Album").CreateNode("Canvas");
        root.AddComponent<engine::ui::UiCanvas>();
        // The popup lives in the loop's scene; the fixture keeps only a plain pointer to it.
        album = &BuildAlbumPopup(root);
        ScreenContext context;
        context.content = content_;
        context.progression = &progression;
        context.queries = &queries;
        context.sounds = &sounds;
        album->sounds = &sounds;
        // Progress, queries and sounds must be in place by now, because the tests expect a choice
        // and its cards as soon as the popup is shown.
        album->Configure(context);
        album->Show();
    }

    // Keeps slot order, so a test can compare the result with the pills index by index. Empty
    // handles and slots whose node is switched off are left out.
    std::vector<AlbumCard*> ShownCards() const {
        std::vector<AlbumCard*> cards;
        for (const auto& h : album->pillButtons) {
            if (AlbumCard* c = h.Get(); c != nullptr && c->GetNode().ActiveSelf())
                cards.push_back(c);
        }
        return cards;
    }
    engine::ui::Toggle& ToggleOf(EGuardian g) {
        for (auto& chip : album->guardianToggles) {
            if (chip.guardian == g) return *chip.toggle.Get();
        }
        // The failure is recorded without stopping the test, and a reference must still be
        // returned, so the first toggle stands in.
        ADD_FAILURE() << "no toggle";
        return *album->guardianToggles.front().toggle.Get();
    }

    static GameContent* content_;
    SaveTables tables;
    PersistentData player;
    GameSession session;
    Progression progression;
    Random random{7};
    ContentQueries queries;
    engine::EngineLoop loop;
    RecordingPlayer sounds;
    AlbumPopup* album = nullptr;
    EGuardian lastGuardian = EGuardian::Art;
};
GameContent* AlbumPopupFixture::content_ = nullptr;

TEST_F(AlbumPopupFixture, OnlyARealChangeSoundsAndALockedRegionIsNoChoice) {
    // Showing the popup has already made the default choice, and it did so without a sound.
    ASSERT_EQ(album->Current(), (AlbumChoice{ERegionType::Veneto, lastGuardian}));
    EXPECT_TRUE(sounds.played.empty());

    // Two selections that change nothing: the region already shown, then a locked one.
    album->SelectRegion(ERegionType::Veneto);
    album->SelectRegion(ERegionType::Sicilia);  // locked
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(album->Current().region, ERegionType::Veneto);

    // Picks whichever guardian is not the current one, so that the toggle below makes a real
    // change whatever the content says.
    const EGuardian other = lastGuardian == EGuardian::Art ? EGuardian::Food : EGuardian::Art;
    ToggleOf(other).SetIsOn(true);
    EXPECT_EQ(sounds.Count(AudioClipEnum::ALBUM_CATEGORY_CHANGE), 1);
    EXPECT_EQ(album->Current().guardian, other);
    EXPECT_FALSE(ToggleOf(lastGuardian).IsOn());
    // The guardian shown, pressed again, stays chosen and says nothing.
    ToggleOf(other).SetIsOn(false);
    EXPECT_TRUE(ToggleOf(other).IsOn());
    // Choosing the same guardian through the direct call must be as silent as pressing its toggle,
    // so the count stays at 1.
    album->GuardianSelected(other);
    EXPECT_EQ(sounds.Count(AudioClipEnum::ALBUM_CATEGORY_CHANGE), 1);

    // Another region keeps the guardian; its tap sounds once.
    album->SelectRegion(ERegionType::FriuliVeneziaGiulia);
    EXPECT_EQ(sounds.Count(AudioClipEnum::TAP_GENERIC), 1);
    EXPECT_EQ(album->Current(), (AlbumChoice{ERegionType::FriuliVeneziaGiulia, other}));

    album->ResetSelection();
    EXPECT_EQ(album->Current(), (AlbumChoice{ERegionType::Veneto, lastGuardian}));
}

TEST_F(AlbumPopupFixture, SlotsShowTheCardsThereAreAndStepsSkipThoseNotWon) {
    const std::vector<PillData> pills = queries.GetPills(ERegionType::Veneto, lastGuardian);
    // Two pills are the least that can tell a step from standing still, and more pills than slots
    // could not all be shown, which would break the count below.
    ASSERT_GE(pills.size(), 2u);
    ASSERT_LE(pills.size(), AlbumPopup::kCardSlots);
    std::vector<AlbumCard*> cards = ShownCards();
    ASSERT_EQ(cards.size(), pills.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->Pill().id, pills[i].id);
        EXPECT_TRUE(cards[i]->Unlocked());
        EXPECT_TRUE(cards[i]->button.Get()->IsInteractable());
    }
    // From the last card, next wraps to the first; previous from the first to the last.
    EXPECT_EQ(album->StepCard(pills.back().id, +1)->id, pills.front().id);
    EXPECT_EQ(album->StepCard(pills.front().id, -1)->id, pills.back().id);

    // A guardian not won: every card locked, none to step to, no tap taken.
    const LevelData* level = progression.GetLevelData(ERegionType::Veneto, 0);
    // Clears the completed flag straight in the save table, since the region was won whole in
    // SetUp and no card would be locked otherwise.
    for (auto& s : tables.levelSaves.levelSaves) {
        if (s.lockContent.Id() == level->id) s.lockContent.completed = false;
    }
    // Choosing again makes the popup fill its slots from the changed records; the cards are then
    // collected anew.
    album->SetRegionAndGuardian(ERegionType::Veneto, level->guardian);
    cards = ShownCards();
    ASSERT_FALSE(cards.empty());
    for (AlbumCard* card : cards) {
        EXPECT_FALSE(card->Unlocked());
        EXPECT_FALSE(card->button.Get()->IsInteractable());
        // Calls the card directly, past its disabled button, so the card itself has to refuse the
        // tap. The sound count after the loop proves that it did.
        card->SelectButton();
    }
    EXPECT_EQ(sounds.Count(AudioClipEnum::TAP_GENERIC), 0);
    EXPECT_FALSE(album->StepCard(cards.front()->Pill().id, +1).has_value());
}

}  // namespace
}  // namespace zt::game
