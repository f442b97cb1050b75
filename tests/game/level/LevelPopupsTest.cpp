// The level's popups: their texts by limit kind and Use/Buy, what the completed
// popup says it pays, its star sounds on the null audio device, the boost
// display's look before the boost lesson, every popup opening and closing with
// the game clock stopped, and how the screen reader lists them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "LevelWidgetsKit.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/debug/ScreenReader.hpp"
#include "game/level/BoostUI.hpp"
#include "game/level/LevelPopups.hpp"
#include "game/level/LevelWidgetsBuilder.hpp"
#include "game/level/LimitBar.hpp"
#include "game/ui/DrawingImage.hpp"
#include "game/ui/TextKey.hpp"
#include "rules/play/LevelAttempt.hpp"

namespace zt::game {
namespace {

using level_test::Content;
using level_test::LevelWidgetsFixture;

// The popups pick words, icons and keys by the limit kind of the current level, so the tests need
// one level limited by moves and one limited by time. Swapping either for a level of the other
// kind breaks the expected texts below.
constexpr const char* kMovesLevel = "Level_Veneto_Art";
constexpr const char* kTimeLevel = "Level_FriuliVeneziaGiulia_Art";

// Reads the key marked on the label's node, or an empty string when the node has no mark.
// Comparing keys as well as words catches a label that reads right but is bound to the wrong text.
std::string KeyOf(const engine::ui::Label& label) {
    const TextKey* mark = TextKey::Of(label.GetNode());
    return mark != nullptr ? mark->key : "";
}

// GoogleTest makes a new fixture object for each test, but the loops over cases inside one test
// share it. A case therefore has to set every value it relies on, or it inherits the one before.
class LevelPopupsTest : public LevelWidgetsFixture {};

// One row per limit kind and per Use or Buy. The body is matched only as a prefix, and the icon
// word merely selects which settings picture to expect; it is not a picture name.
struct KindCase {
    const char* level;
    bool ownsBoost;
    const char* title;      // English
    const char* body;       // the start of the English body
    const char* confirm;    // English
    const char* boostIcon;  // moves or time
    const char* boostValue;
};

TEST_F(LevelPopupsTest, OutOfTextsByKindAndUseOrBuy) {
    const GeneralSettings& s = Content().settings;
    const KindCase cases[] = {
        {kMovesLevel, true, "Out of moves!", "Use a moves boost", "Use", "moves", "+5"},
        {kMovesLevel, false, "Out of moves!", "Buy a moves boost for 1 coin", "Buy", "moves", "+5"},
        {kTimeLevel, true, "Out of time!", "Use a time boost", "Use", "time", "+15"},
        {kTimeLevel, false, "Out of time!", "Buy a time boost for 1 coin", "Buy", "time", "+15"},
    };
    // With the boost lesson still to do, the boost display shows its disabled icon, and the
    // picture check below would fail for a reason this test is not about.
    player.tutorialRegionMapBoostCompleted = true;
    // Built once and configured again for each case, so a text, icon or coin that Configure fails
    // to refresh shows up as a leftover from the previous row.
    OutOfPopup& popup = BuildOutOfPopup(*canvasNode, context);
    for (const KindCase& c : cases) {
        SCOPED_TRACE(std::string(c.level) + (c.ownsBoost ? " use" : " buy"));
        Play(c.level);
        const ELimit kind = session.currentLevel->limit;
        // Only the boost of the level's own kind is given. In the first row the player has 2 moves
        // boosts and 0 time boosts, so a popup that looked at the wrong count would offer Buy
        // instead of Use.
        player.moveBoosts = kind == ELimit::Moves && c.ownsBoost ? 2 : 0;
        player.timeBoosts = kind == ELimit::Time && c.ownsBoost ? 2 : 0;
        player.coins = 4;
        popup.Configure();
        // The kind's name is a segment of the text keys: a moves level with a boost owned gives
        // UI/OutOf/Moves/Title and UI/OutOf/Moves/Body/Use. Renaming the enum's strings would
        // therefore break the lookup of the texts.
        const std::string k(ToString(kind));
        const std::string w = c.ownsBoost ? "Use" : "Buy";
        EXPECT_EQ(popup.Buying(), !c.ownsBoost);
        EXPECT_EQ(popup.titleText->Text(), c.title);
        EXPECT_EQ(KeyOf(*popup.titleText.Get()), "UI/OutOf/" + k + "/Title");
        EXPECT_TRUE(popup.bodyText->Text().starts_with(c.body)) << popup.bodyText->Text();
        EXPECT_EQ(KeyOf(*popup.bodyText.Get()), "UI/OutOf/" + k + "/Body/" + w);
        EXPECT_EQ(popup.confirmText->Text(), c.confirm);
        EXPECT_EQ(KeyOf(*popup.confirmText.Get()), "UI/OutOf/ConfirmButton/" + w);
        EXPECT_EQ(popup.coinIcon->ActiveSelf(), !c.ownsBoost) << "the coin only when buying";
        BoostUI& boost = *popup.boostUI.Get();
        EXPECT_EQ(boost.Limit(), kind);
        // The icon word is wrapped in a string because comparing two plain character pointers
        // would compare addresses, not letters.
        EXPECT_EQ(boost.boostImage->Picture(),
                  std::string(c.boostIcon) == "moves" ? s.movesBoostIcon : s.timeBoostIcon);
        EXPECT_EQ(boost.boostValue->Text(), c.boostValue);
        EXPECT_EQ(boost.boostQuantity->Text(), c.ownsBoost ? "2" : "0");
        EXPECT_EQ(popup.coinUI->coinQuantity->Text(), "4");
    }
}

TEST_F(LevelPopupsTest, BuyBoostAndGameOverTextsByKind) {
    struct Case {
        const char* level;
        const char* buyTitle;
        const char* buyBody;
        const char* outOf;
        const char* number;  // counted over the regions, from 1
    };
    const Case cases[] = {
        {kMovesLevel, "Moves boost", "A moves boost gives you extra moves.", "Out of moves!", "01"},
        {kTimeLevel, "Time boost", "A time boost adds seconds to the clock.", "Out of time!", "06"},
    };
    BuyBoostPopup& buy = BuildBuyBoostPopup(*canvasNode, context);
    GameOverPopup& over = BuildGameOverPopup(*canvasNode, context);
    // Both popups are reused across the two kinds, so the time row also proves that Configure
    // replaces the texts left by the moves row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Play(c.level);
        const std::string k(ToString(session.currentLevel->limit));
        buy.Configure();
        EXPECT_EQ(buy.titleText->Text(), c.buyTitle);
        EXPECT_EQ(KeyOf(*buy.titleText.Get()), "UI/BuyBoost/Title/" + k);
        EXPECT_TRUE(buy.bodyText->Text().starts_with(c.buyBody)) << buy.bodyText->Text();
        EXPECT_EQ(KeyOf(*buy.bodyText.Get()), "UI/BuyBoost/Body/" + k);
        EXPECT_EQ(buy.priceText->Text(), "1 coin");
        EXPECT_EQ(buy.boostUI->Limit(), session.currentLevel->limit);
        over.Configure();
        EXPECT_EQ(over.outOfText->Text(), c.outOf);
        EXPECT_EQ(over.levelNumberText->Text(), c.number);
    }
}

TEST_F(LevelPopupsTest, GameOverVeilsThePreviewOfALevelNeverCompleted) {
    Play(kMovesLevel);
    GameOverPopup& over = BuildGameOverPopup(*canvasNode, context);
    over.Configure();
    EXPECT_TRUE(over.levelPreviewOverlay->ActiveSelf());
    EXPECT_EQ(over.levelDifficultyText->Text(), "Easy");
    progression.CompleteLevel(*session.currentLevel);
    // The second Configure runs on the popup already built, so the test covers taking the veil off
    // again as well as putting it on.
    over.Configure();
    EXPECT_FALSE(over.levelPreviewOverlay->ActiveSelf());
}

TEST_F(LevelPopupsTest, CompletedPopupPaysOnlyWhatIsNew) {
    struct Case {
        const char* what;
        int sortOrder;  // of the Veneto level
        bool completedBefore;
        int savedStars;
        int stars;
        const char* coins;
        bool cards;  // pillsPerLevel, else 0
        // Kept apart from the cards column because the two can differ: the final level's first
        // completion pays cards and still has the album button disabled.
        bool albumDisabled;
    };
    // Coins are the stars won beyond those saved, never below zero: 3 saved and 2 won pays 0, 1
    // saved and 3 won pays 2. The rows share one progression, so order matters: levels 0 and 1
    // must run as first completions before the replay rows mark them completed.
    const Case cases[] = {
        {"first completion", 0, false, 0, 3, "3", true, false},
        {"first completion with one star", 1, false, 0, 1, "1", true, false},
        {"replay winning fewer stars", 0, true, 3, 2, "0", false, true},
        {"replay winning more stars", 1, true, 1, 3, "2", false, true},
        {"first completion of the final level", 4, false, 0, 2, "2", true, true},
    };
    CompletedPopup& popup = BuildCompletedPopup(*canvasNode, context);
    const std::string pills = std::to_string(Content().settings.pillsPerLevel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelData* level = progression.GetLevelData(ERegionType::Veneto, c.sortOrder);
        ASSERT_NE(level, nullptr);
        // The level is found by region and sort order rather than by id, so the session's level
        // and region are both set by hand and must agree.
        session.currentLevel = level;
        session.currentRegion = ERegionType::Veneto;
        // The earlier result is stored before the popup is configured, as it would be on a real
        // replay; otherwise the row would be paid as a first completion.
        if (c.completedBefore) {
            progression.CompleteLevel(*level);
            progression.SetLevelStars(*level, c.savedStars);
        }
        // Configure takes no star count; UpdateStars hands it over. Coins and star icons are
        // therefore checked only after both calls.
        popup.Configure();
        popup.UpdateStars(c.stars);
        EXPECT_EQ(popup.coinsQuantityText->Text(), c.coins);
        EXPECT_EQ(popup.pillsQuantityText->Text(), c.cards ? pills : "0");
        EXPECT_EQ(popup.AlbumDisabled(), c.albumDisabled);
        EXPECT_EQ(popup.albumRedirectButton->IsInteractable(), !c.albumDisabled);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(popup.starIcons[i]->ActiveSelf(), static_cast<int>(i) < c.stars);
        // Veneto's levels open the count over the regions, so sort order 4 reads "05". The fixed
        // leading zero holds only while the numbers stay below ten.
        EXPECT_EQ(popup.levelNumberText->Text(), "0" + std::to_string(c.sortOrder + 1));
        EXPECT_FALSE(popup.levelNameText->Text().empty());
    }
}

// The game clock is stopped while the popup shows; the stars still come, each
// with its sound, and only the stars won sound.
TEST_F(LevelPopupsTest, TheShowPlaysTheSoundOfEachStarWon) {
    for (int stars : {1, 2, 3}) {
        SCOPED_TRACE(stars);
        // Without this, star sounds from the previous pass could be counted in this one.
        device.ClearLog();
        Play(kMovesLevel);
        CompletedPopup& popup = BuildCompletedPopup(*canvasNode, context);
        popup.Configure();
        popup.UpdateStars(stars);
        // Stopped before Show, so the whole show has to run without game time.
        engine.GetTime().SetTimeScale(0);
        popup.Show();
        // A fixed budget that must cover the longest show, three stars; a slower animation would
        // need more frames here.
        Frames(16);
        std::vector<std::string> starSounds;
        for (const std::string& clip : Played()) {
            if (clip.starts_with("COMPLETED_STAR")) starSounds.push_back(clip);
        }
        const std::vector<std::string> all = {"COMPLETED_STAR_01", "COMPLETED_STAR_02",
                                              "COMPLETED_STAR_03"};
        // Compares order as well as number: two stars must give exactly the first and second
        // sounds, in that order.
        EXPECT_EQ(starSounds, std::vector<std::string>(all.begin(), all.begin() + stars));
        for (std::size_t i = 0; i < static_cast<std::size_t>(stars); ++i)
            EXPECT_FLOAT_EQ(popup.starIcons[i]->GetTransform().scale.x, 1.0f);
        popup.GetNode().Destroy();
        engine.GetTime().SetTimeScale(1);
        Frames(1);
    }
}

TEST_F(LevelPopupsTest, TheBoostWaitsForTheBoostLesson) {
    const GeneralSettings& s = Content().settings;
    Play(kTimeLevel);
    // The player owns a boost, so the disabled look below can only come from the lesson and not
    // from an empty stock.
    player.timeBoosts = 1;
    BoostUI& boost = BuildBoostUI(*canvasNode, LevelWidgetsLayout::kBoost, context);
    boost.Configure();
    EXPECT_TRUE(boost.IsDisabled());
    EXPECT_FALSE(boost.Button()->IsInteractable());
    EXPECT_EQ(boost.boostImage->Picture(), s.timeBoostIconDisabled);
    EXPECT_EQ(boost.boostValue->GetColor(), ToEngineColor(s.disabledPrimaryColor));
    player.tutorialRegionMapBoostCompleted = true;
    // The lesson's flag is changed on the player alone, so the display is configured again before
    // its new look is checked.
    boost.Configure();
    EXPECT_FALSE(boost.IsDisabled());
    EXPECT_TRUE(boost.Button()->IsInteractable());
    EXPECT_EQ(boost.boostImage->Picture(), s.timeBoostIcon);
    EXPECT_EQ(boost.boostValue->Text(), "+15");
    EXPECT_EQ(boost.boostQuantity->Text(), "1");
}

struct Built {
    const char* name;  // as the screen reader names it
    // Returns the popup ready to show. The lambdas spell out the reference return type because a
    // deduced one would be a value, not the popup living in the scene.
    std::function<UIPopup&(engine::Node&, const ScreenContext&)> build;
    // Serves two checks: each id must be listed, and a button outside this list is an error.
    std::vector<std::string> ids;  // controls and texts it lists
};

// The ids assume a moves level and a player without moves boosts, hence the Moves and Buy keys. A
// test that plays a time level or hands out boosts first cannot use these lists unchanged.
std::vector<Built> EveryPopup() {
    return {
        {"Completed",
         [](engine::Node& p, const ScreenContext& c) -> UIPopup& {
             auto& popup = BuildCompletedPopup(p, c);
             popup.Configure();
             popup.UpdateStars(2);
             return popup;
         },
         {"button:UI/Completed/Next", "button:UI/Completed/Retry", "button:UI/Completed/Album",
          "label:UI/Completed/Title"}},
        {"GameOver",
         [](engine::Node& p, const ScreenContext& c) -> UIPopup& {
             auto& popup = BuildGameOverPopup(p, c);
             popup.Configure();
             return popup;
         },
         {"button:UI/GameOver/Next", "button:UI/GameOver/Retry", "label:UI/GameOver/Title",
          "label:UI/OutOf/Moves/Title"}},
        {"OutOf",
         [](engine::Node& p, const ScreenContext& c) -> UIPopup& {
             auto& popup = BuildOutOfPopup(p, c);
             popup.Configure();
             return popup;
         },
         {"button:UI/OutOf/ConfirmButton/Buy", "button:UI/OutOf/GiveUp",
          "label:UI/OutOf/Moves/Title", "label:UI/OutOf/Moves/Body/Buy"}},
        {"BuyBoost",
         [](engine::Node& p, const ScreenContext& c) -> UIPopup& {
             auto& popup = BuildBuyBoostPopup(p, c);
             popup.Configure();
             return popup;
         },
         {"button:UI/BuyBoost/Confirm", "button:UI/Common/Close", "label:UI/BuyBoost/Title/Moves",
          "label:UI/BuyBoost/Body/Moves"}},
        {"Pause",
         [](engine::Node& p, const ScreenContext& c) -> UIPopup& { return BuildPausePopup(p, c); },
         {"button:UI/Pause/Resume", "button:UI/Pause/Restart", "button:UI/Pause/Exit",
          "label:UI/Pause/Title"}},
    };
}

TEST_F(LevelPopupsTest, EveryPopupOpensAnimatesAndClosesWithTheGameClockStopped) {
    Play(kMovesLevel);
    for (const Built& b : EveryPopup()) {
        SCOPED_TRACE(b.name);
        UIPopup& popup = b.build(*canvasNode, context);
        engine.GetTime().SetTimeScale(0);
        bool shown = false, hidden = false;
        std::vector<float> alphas;
        popup.Show([&] { shown = true; });
        // Samples the alpha after each frame until the callback fires, at most 8 frames. One
        // sample must lie strictly between 0 and 1, so a popup that jumps straight to full alpha
        // fails even though it ends up shown.
        for (int i = 0; i < 8 && !shown; ++i) {
            Frames(1);
            alphas.push_back(popup.GetCanvasGroup().Alpha());
        }
        EXPECT_TRUE(shown);
        EXPECT_TRUE(std::any_of(alphas.begin(), alphas.end(), [](float a) {
            return a > 0.0f && a < 1.0f;
        })) << "it fades in, not at once";
        EXPECT_FLOAT_EQ(popup.GetCanvasGroup().Alpha(), 1.0f);
        popup.Hide([&] { hidden = true; });
        Frames(8);
        EXPECT_TRUE(hidden);
        EXPECT_FALSE(popup.GetNode().ActiveSelf());
        // The clock runs again before the next popup is built, so each pass starts from the same
        // state.
        engine.GetTime().SetTimeScale(1);
        popup.GetNode().Destroy();
        Frames(1);
    }
}

TEST_F(LevelPopupsTest, TheScreenReaderListsEachPopupByNameWithItsControlsAndTexts) {
    Play(kMovesLevel);
    for (const Built& b : EveryPopup()) {
        SCOPED_TRACE(b.name);
        UIPopup& popup = b.build(*canvasNode, context);
        popup.Show();
        Frames(4);
        const ScreenReader reader(engine, nullptr);
        const std::vector<ScreenElement> elements = reader.Elements(1080, 1920);
        std::vector<std::string> ids;
        std::string popupName;
        for (const ScreenElement& e : elements) {
            ids.push_back(e.id);
            // Keeps the last popup listed, which is unambiguous only because each pass destroys
            // its popup before the next one is built.
            if (e.kind == "popup") popupName = e.fields.value("name", "");
        }
        EXPECT_EQ(popupName, b.name);
        for (const std::string& id : b.ids)
            EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
        // No other control: a button listed but answered by nothing is a dead one.
        for (const ScreenElement& e : elements) {
            // Only buttons are held to the exact list; a popup may show further labels without
            // failing.
            if (e.kind == "button") {
                EXPECT_FALSE(e.text.empty()) << e.id;
                EXPECT_NE(std::find(b.ids.begin(), b.ids.end(), e.id), b.ids.end()) << e.id;
            }
        }
        popup.GetNode().Destroy();
        Frames(1);
    }
}

// The settings popup can change the language over a level's popup: every text
// the popup shows from a key reads in the new language without opening it again.
TEST_F(LevelPopupsTest, EachPopupsWordsFollowALanguageChangeWhileItIsOpen) {
    Play(kMovesLevel);
    for (const Built& b : EveryPopup()) {
        SCOPED_TRACE(b.name);
        // The previous pass ended in Italian, and the texts recorded below must be the English
        // ones.
        ASSERT_TRUE(localization.SetCurrentLanguage("English"));
        UIPopup& popup = b.build(*canvasNode, context);
        popup.Show();
        Frames(4);
        std::vector<engine::ui::Label*> labels;
        popup.GetNode().GetComponentsInChildren(labels);
        // The label pointers are borrowed from the popup, so they may be used only until it is
        // destroyed at the end of the pass.
        struct Shown {
            engine::ui::Label* label;
            std::string key;
            std::string english;
        };
        std::vector<Shown> keyed;
        for (engine::ui::Label* l : labels) {
            const std::string key = KeyOf(*l);
            // Counted and filled-in texts are checked by their own cases.
            if (!key.empty() && l->Text() == context.Translate(key))
                keyed.push_back({l, key, l->Text()});
        }
        // Guards the filter above: if it kept nothing, the loop over the kept labels would pass
        // without checking anything.
        EXPECT_GE(keyed.size(), 2u);
        ASSERT_TRUE(localization.SetCurrentLanguage("Italian"));
        Frames(1);
        int changed = 0;
        for (const Shown& s : keyed) {
            EXPECT_EQ(s.label->Text(), context.Translate(s.key)) << s.key;
            // A word may be the same in both languages, so one changed label is enough. Without
            // this count, a missing Italian translation that fell back to English would still
            // match Translate and pass.
            if (s.label->Text() != s.english) ++changed;
        }
        EXPECT_GT(changed, 0) << "the title at least reads otherwise in Italian";
        popup.GetNode().Destroy();
        Frames(1);
    }
    ASSERT_TRUE(localization.SetCurrentLanguage("English"));
}

}  // namespace
}  // namespace zt::game

namespace zt::game {
namespace {

// What a level screen gets from the one builder: the bar following the
// attempt, the displays filled, the popups hidden until shown.
TEST_F(LevelPopupsTest, TheLevelScreenHostsEveryWidgetFromOneBuilder) {
    Play(kMovesLevel);
    player.coins = 7;
    player.moveBoosts = 2;
    player.tutorialRegionMapBoostCompleted = true;
    LevelAttempt attempt(*session.currentLevel);
    // The widgets are given this very attempt, so a rotation made on it below must reach the bar.
    const LevelWidgets w = BuildLevelWidgets(*canvasNode, context, attempt);
    ASSERT_TRUE(w.limitBar && w.boost && w.coins && w.completed && w.gameOver && w.outOf &&
                w.buyBoost && w.pause);
    // The bar starts from the game-over limit derived from the level's limit value, not from that
    // value itself.
    const int g = GetLevelGameOverLimit(session.currentLevel->limitValue);
    EXPECT_EQ(w.limitBar->valueText->Text(), std::to_string(g));
    EXPECT_EQ(w.coins->coinQuantity->Text(), "7");
    EXPECT_EQ(w.boost->boostQuantity->Text(), "2");
    // The list type is written out because the five pointers have different popup types and no
    // common type could be deduced from them.
    for (UIPopup* popup :
         std::initializer_list<UIPopup*>{w.completed, w.gameOver, w.outOf, w.buyBoost, w.pause}) {
        EXPECT_FALSE(popup->GetNode().ActiveSelf()) << popup->GetNode().Name();
    }
    // A negative x means no tile found yet, and both loops test it, so the search stops at the
    // first tile that can rotate within the 3 by 3 cells.
    Int2 cell{-1, -1};
    for (int x = 0; x < 3 && cell.x < 0; ++x) {
        for (int y = 0; y < 3 && cell.x < 0; ++y) {
            if (attempt.CanRotate({x, y})) cell = {x, y};
        }
    }
    // Stops the test here when nothing can rotate, rather than passing the -1 cell to RotateTile.
    ASSERT_GE(cell.x, 0);
    attempt.RotateTile(cell);
    // No frame runs between the rotation and this check, so the bar must update during RotateTile
    // itself, and one rotation must cost exactly one move.
    EXPECT_EQ(w.limitBar->valueText->Text(), std::to_string(g - 1));
}

}  // namespace
}  // namespace zt::game
