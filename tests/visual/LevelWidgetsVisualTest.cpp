// The level's widgets drawn offscreen on a plain backdrop and saved under
// artifacts/: each of the five popups in English, Italian and Arabic
// (level-<Popup>-<Language>.png), the limit bar at 3, 2, 1 and 0 stars for a
// Moves and a Time level (limit-bar-<Kind>.png), and the previews of an easy
// and of the largest level beside the no-card picture (level-previews.png).
// Checked: every text has glyphs, fits and shows ink inside its panel, nothing
// leaves the panel, the bar's fill takes the colour of its stars, and every
// cell of a preview is drawn.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../game/level/LevelWidgetsKit.hpp"
#include "VisualTestKit.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/level/BoostUI.hpp"
#include "game/level/LevelPopups.hpp"
#include "game/level/LevelPreviewPicture.hpp"
#include "game/level/LevelWidgetsBuilder.hpp"
#include "game/level/LimitBar.hpp"
#include "game/level/NoCardPicture.hpp"
#include "game/ui/TextKey.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/board/LevelSolver.hpp"
#include "rules/core/Utils.hpp"
#include "rules/play/LevelAttempt.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;
using engine::Rect;
using namespace visual;
using level_test::Content;
using level_test::FindLevel;
using L = LevelWidgetsLayout;

// Depth-first search that tries the node itself before its children and returns the first match,
// or null. Inactive nodes are searched too.
engine::Node* FindIn(engine::Node& node, const std::string& name) {
    if (node.Name() == name) return &node;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (engine::Node* found = FindIn(node.Child(i), name)) return found;
    }
    return nullptr;
}

// True when the text holds nothing but digits and signs, so "+15" and the empty string count as
// numeric while "1:20" does not.
bool Numeric(const std::string& text) {
    return text.find_first_not_of("+-0123456789") == std::string::npos;
}

const engine::Color kBackdrop = engine::Color::Rgb(88, 132, 120);

struct Screen : level_test::LevelWorld {
    Offscreen view;

    // The world base and its canvas exist before this body runs. The canvas is handed the address
    // of the shaper inside view, so a Screen must not be copied or moved. The backdrop is added
    // first, so widgets built later come after it among the canvas's children.
    explicit Screen(const std::string& language) : LevelWorld(language) {
        canvasNode->GetComponent<ui::UiCanvas>()->SetTextShaper(&view.shaper);
        engine::Node& back = canvasNode->AddChild("Backdrop");
        ui::RectTransform::Of(back).Stretch();
        uibuild::Fill(back, kBackdrop);
    }
    void Settle() { Frames(20); }
    // The tests below use canvas bounds directly as pixel positions in this picture, without
    // CanvasToScreen. That works only while the picture has one pixel per canvas unit.
    Picture Shot() { return view.Shot(engine, kBackdrop); }
};

// One popup to draw and the rectangle, in canvas units, that it must stay inside. The popup
// returned by open is built under the screen's canvas, so the reference is good only while that
// Screen lives.
struct PopupCase {
    const char* name;
    Rect panel;
    std::function<UIPopup&(Screen&)> open;
    // Once it is open.
    std::function<void(UIPopup&)> then = [](UIPopup&) {};
    // The part over the others whose texts are checked; null: the whole popup.
    const char* part = nullptr;
};

// Nothing is built here; the openers run when the test calls them with a fresh Screen. They start
// the level and set up the player before building and configuring, so that the popup is configured
// from finished state.
std::vector<PopupCase> Popups() {
    return {
        {"Completed", L::kCompleted,
         [](Screen& s) -> UIPopup& {
             s.Play("Level_Veneto_Drama");
             auto& p = BuildCompletedPopup(*s.canvasNode, s.context);
             p.Configure();
             p.UpdateStars(2);
             return p;
         }},
        {"GameOver", L::kGameOver,
         [](Screen& s) -> UIPopup& {
             s.Play("Level_Lombardia_Food");
             auto& p = BuildGameOverPopup(*s.canvasNode, s.context);
             p.Configure();
             return p;
         }},
        {"OutOf", L::kOutOf,
         [](Screen& s) -> UIPopup& {
             s.Play("Level_Piemonte_Art");  // a Time level
             s.player.coins = 3;
             // Stands for a player past the boost lesson; the HUD test at the end of the file
             // expects the boost to be disabled while this is false.
             s.player.tutorialRegionMapBoostCompleted = true;
             auto& p = BuildOutOfPopup(*s.canvasNode, s.context);
             p.Configure();
             return p;
         }},
        {"BuyBoost", L::kBuyBoost,
         [](Screen& s) -> UIPopup& {
             s.Play("Level_Veneto_Art");
             s.player.coins = 0;
             s.player.tutorialRegionMapBoostCompleted = true;
             auto& p = BuildBuyBoostPopup(*s.canvasNode, s.context);
             p.Configure();
             return p;
         }},
        {"BuyBoost-NotEnough", L::kBuyBoost,
         [](Screen& s) -> UIPopup& {
             s.Play("Level_Veneto_Art");
             s.player.coins = 0;
             auto& p = BuildBuyBoostPopup(*s.canvasNode, s.context);
             p.Configure();
             // NotEnoughPopup belongs to the derived type, hence the cast, which throws
             // std::bad_cast if the case opened another popup. The text checks are then confined
             // to the named part, since the labels behind it may be covered.
             return p;
         },
         [](UIPopup& p) { dynamic_cast<BuyBoostPopup&>(p).NotEnoughPopup()->Show(); },
         "NotEnoughCoins"},
        {"Pause", L::kPause,
         [](Screen& s) -> UIPopup& {
             s.Play("Level_Veneto_Art");
             return BuildPausePopup(*s.canvasNode, s.context);
         }},
    };
}

class LevelPopupVisual : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelPopupVisual, EveryTextIsDrawnInsideItsPanel) {
    const std::string language = GetParam();
    for (const PopupCase& c : Popups()) {
        SCOPED_TRACE(std::string(c.name) + " " + language);
        Screen screen(language);
        UIPopup& popup = c.open(screen);
        popup.Show();
        screen.Settle();
        // Runs only after the popup has had its 20 frames, so a second popup opens over one that
        // has settled. For cases without a second step this does nothing.
        c.then(popup);
        screen.Settle();
        const Picture p = screen.Shot();
        SavePicture(p, std::string("level-") + c.name + "-" + language + ".png");

        std::vector<ui::Label*> labels;
        engine::Node* checkedPart =
            c.part != nullptr ? FindIn(popup.GetNode(), c.part) : &popup.GetNode();
        ASSERT_NE(checkedPart, nullptr);
        checkedPart->GetComponentsInChildren(labels);
        int checked = 0;
        for (ui::Label* label : labels) {
            // A hidden or fully transparent label has no ink to find and would fail the checks
            // below without being wrong.
            if (!label->GetNode().ActiveInHierarchy() || label->GetColor().a == 0) continue;
            const std::string& name = label->GetNode().Name();
            EXPECT_FALSE(label->Text().empty()) << name;
            // The shaper reports a bold sign before two digits ("+15") as missing
            // though it draws it; the ink check below still sees those.
            if (!Numeric(label->Text())) {
                EXPECT_TRUE(screen.view.HasGlyphs(*label)) << name << ": " << label->Text();
            }
            EXPECT_FALSE(label->IsOverflowing()) << name << ": " << label->Text();
            const Rect b = label->GetRectTransform().CanvasBounds();
            EXPECT_GT(InkIn(p, b), 20) << "no ink in " << name << ": " << label->Text();
            EXPECT_TRUE(Inside(b, c.panel)) << name;
            // Translations read in the language's direction; numbers as numbers do.
            if (TextKey::Of(label->GetNode()) != nullptr) {
                EXPECT_EQ(label->IsRightToLeft(), language == "Arabic") << name;
            }
            ++checked;
        }
        // Guards against a popup whose labels were nearly all skipped, which would otherwise pass
        // almost unchecked.
        EXPECT_GE(checked, 2);
        EXPECT_EQ(DrawnOutside(p, c.panel, 4), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelPopupVisual,
                         ::testing::Values("English", "Italian", "Arabic"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             // The parameter becomes the suffix of the test name, for which gtest
                             // accepts only letters, digits and underscores; a language string
                             // with a space or a hyphen would need converting here.
                             return std::string(param.param);
                         });

// Four bars, from three stars down to none; the Time level's first under its ice.
TEST(LimitBarVisual, ThreeTwoOneAndNoStarsForMovesAndTime) {
    struct Kind {
        const char* name;
        const char* level;
    };
    for (const Kind kind :
         {Kind{"Moves", "Level_Veneto_Art"}, Kind{"Time", "Level_Piemonte_Art"}}) {
        SCOPED_TRACE(kind.name);
        Screen screen("English");
        const LevelData& level = FindLevel(kind.level);
        // t[n] is the amount used at which the bar stands at n stars, and t[0] is the whole limit.
        // If t were {30, 20, 10}, the four rows of a Moves level would use 5, 10, 20 and 30, and
        // their texts would have to read 25, 20, 10 and 0.
        const auto t = GetLevelStarThresholds(level.limitValue);
        const GeneralSettings& s = Content().settings;
        struct Row {
            int stars;
            int used;
            Color colour;
        };
        // The Time level's first row uses nothing, so it stays in its starting state with the ice
        // on. One star and none share the red, so colour cannot tell those two rows apart; Stars()
        // and the text do.
        const Row rows[] = {{3, level.limit == ELimit::Time ? 0 : t[2] / 2, s.limitBarGreenColor},
                            {2, t[2], s.limitBarYellowColor},
                            {1, t[1], s.limitBarRedColor},
                            {0, t[0], s.limitBarRedColor}};
        std::vector<LimitBar*> bars;
        float y = 300;
        for (const Row& row : rows) {
            LimitBar& bar = BuildLimitBar(*screen.canvasNode, {60, y, 960, 150});
            bar.Initialize(level.limit, level.limitValue, s);
            if (row.used > 0) bar.UpdateLimitValue(row.used);
            // Stars are taken one at a time, from three down: a one-star row calls SetStars(2) and
            // then SetStars(1), and the three-star row makes no call.
            for (int k = 3; k > row.stars; --k) bar.SetStars(k - 1);
            bars.push_back(&bar);
            y += 340;
        }
        screen.Settle();
        const Picture p = screen.Shot();
        SavePicture(p, std::string("limit-bar-") + kind.name + ".png");
        for (std::size_t i = 0; i < bars.size(); ++i) {
            LimitBar& bar = *bars[i];
            EXPECT_EQ(bar.Stars(), rows[i].stars);
            EXPECT_EQ(bar.valueText->Text(), std::to_string(t[0] - rows[i].used));
            EXPECT_TRUE(screen.view.HasGlyphs(*bar.valueText.Get()));
            EXPECT_GT(InkIn(p, bar.valueText->GetRectTransform().CanvasBounds()), 40);
            // The start of the fill shows its colour (the ice, where it is, is pale over it).
            const Rect fill = bar.fillImage->GetRectTransform().CanvasBounds();
            const engine::Color seen = p.At(static_cast<std::int32_t>(fill.x + 30),
                                            static_cast<std::int32_t>(fill.y + fill.h * 0.5f));
            if (!bar.IceOn()) {
                EXPECT_LT(Distance(seen, ToEngineColor(rows[i].colour)), 40)
                    << "row " << i << " " << int(seen.r) << "," << int(seen.g) << ","
                    << int(seen.b);
            }
        }
        EXPECT_EQ(bars[0]->IceOn(), level.limit == ELimit::Time);
    }
}

TEST(LevelPreviewVisual, AnEasyLevelTheLargestLevelAndNoCard) {
    Screen screen("English");
    // Seeded with the first level, so the list must not be empty. The strict comparison below
    // keeps the earliest of equally large levels.
    const LevelData* largest = &Content().levels.levelsList.front();
    for (const LevelData& level : Content().levels.levelsList) {
        if (level.Tiles().Width() * level.Tiles().Height() >
            largest->Tiles().Width() * largest->Tiles().Height())
            largest = &level;
    }
    const std::string easy = "preview:Level_Veneto_Art";
    const std::string big = "preview:" + largest->id;
    std::vector<LevelPreviewPicture*> previews;
    const Rect boxes[2] = {{80, 200, 440, 440}, {560, 200, 440, 440}};
    for (int i = 0; i < 2; ++i) {
        engine::Node& n = uibuild::At(*screen.canvasNode, "Preview", boxes[i]);
        auto& picture = n.AddComponent<LevelPreviewPicture>();
        EXPECT_TRUE(picture.SetPicture(i == 0 ? easy : big, Content()));
        previews.push_back(&picture);
    }
    // The largest again, as big as a popup shows it, and the missing card.
    engine::Node& large = uibuild::At(*screen.canvasNode, "Large", {80, 720, 560, 640});
    auto& largePicture = large.AddComponent<LevelPreviewPicture>();
    largePicture.SetPicture(big, Content());
    uibuild::At(*screen.canvasNode, "NoCard", {680, 720, 320, 420}).AddComponent<NoCardPicture>();
    // An unknown picture must be refused. The level is then set again, so the loop below, which
    // dereferences Level(), does not depend on what a refusal leaves behind.
    EXPECT_FALSE(largePicture.SetPicture("pill:notfound", Content()));
    largePicture.SetPicture(big, Content());
    screen.Settle();
    const Picture p = screen.Shot();
    SavePicture(p, "level-previews.png");

    for (LevelPreviewPicture* preview : {previews[0], previews[1], &largePicture}) {
        const LevelData& level = *preview->Level();
        const Rect box = preview->GetRectTransform().CanvasBounds();
        const engine::Color ink =
            ToEngineColor(Content().settings.guardianPrimaryColors.at(level.guardian));
        for (int x = 0; x < level.Tiles().Width(); ++x) {
            for (int y = 0; y < level.Tiles().Height(); ++y) {
                SCOPED_TRACE(level.id + " cell " + std::to_string(x) + "," + std::to_string(y));
                // The area passed in starts at 0,0, so cells are relative to the picture, and
                // box.x and box.y are added when sampling.
                const Rect cell = preview->CellRect({0, 0, box.w, box.h}, {x, y});
                EXPECT_GT(cell.w, 8.0f);
                const TileData tile = level.Tiles()(x, y);
                // The tile grid can be larger than the part in play. Cells beyond activeDimensions
                // get only the size check above.
                const bool active = x < level.activeDimensions.x && y < level.activeDimensions.y;
                // A piece crosses its cell's middle in the guardian's colour; an empty
                // cell is blank there.
                const engine::Color middle =
                    p.At(static_cast<std::int32_t>(box.x + cell.x + cell.w * 0.5f),
                         static_cast<std::int32_t>(box.y + cell.y + cell.h * 0.5f));
                if (tile.tile == ETile::None && active) {
                    EXPECT_GT(Distance(middle, ink), 150);
                } else if (active && Utils::IsTurnable(tile.tile)) {
                    EXPECT_LT(Distance(middle, ink), 30);
                    // Each arm stands on its open side, north up.
                    const OpenSideList open = LevelSolver::OpenSides(tile);
                    // Offsets for sides 0 to 3: up, right, down, left, with y growing downwards.
                    // The order must match the values of EOrientation, since side is cast to it
                    // below.
                    constexpr float kDir[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
                    for (int side = 0; side < 4; ++side) {
                        // Samples 0.38 of a cell away from the middle: in a cell 50 wide starting
                        // at 100, the middle is 125, the right arm is read at 144 and the left one
                        // at 106.
                        const engine::Color arm =
                            p.At(static_cast<std::int32_t>(box.x + cell.x +
                                                           cell.w * (0.5f + 0.38f * kDir[side][0])),
                                 static_cast<std::int32_t>(
                                     box.y + cell.y + cell.h * (0.5f + 0.38f * kDir[side][1])));
                        const bool opens = open.Contains(static_cast<EOrientation>(side));
                        // Works both ways: an open side must show the guardian's colour and a
                        // closed one must not.
                        EXPECT_EQ(Distance(arm, ink) < 30, opens) << "side " << side;
                    }
                }
            }
        }
    }
    // Pins the size of the largest level in the content, so adding a bigger one means updating
    // this number.
    EXPECT_EQ(largest->Tiles().Width() * largest->Tiles().Height(), 56);
}

// The widgets as a level screen hosts them: the bar of a Time level under its
// ice, the coins, and the boost before and after its lesson.
TEST(LevelHudVisual, TheBarCoinsAndBoostOfATimeLevel) {
    for (bool lesson : {false, true}) {
        SCOPED_TRACE(lesson);
        Screen screen("English");
        screen.Play("Level_Piemonte_Art");
        screen.player.coins = 4;
        screen.player.timeBoosts = 1;
        screen.player.tutorialRegionMapBoostCompleted = lesson;
        // Play sets the current level that is dereferenced here, so it has to come first. The
        // player's coins, boosts and lesson flag are also set before the widgets are built.
        LevelAttempt attempt(*screen.session.currentLevel);
        const LevelWidgets w = BuildLevelWidgets(*screen.canvasNode, screen.context, attempt);
        screen.Settle();
        const Picture p = screen.Shot();
        SavePicture(p, lesson ? "level-hud.png" : "level-hud-before-boost-lesson.png");
        EXPECT_TRUE(w.limitBar->IceOn());
        EXPECT_EQ(w.boost->IsDisabled(), !lesson);
        // The boost's value and quantity must show ink in both passes, also while the boost is
        // disabled.
        for (ui::Label* label : {w.limitBar->valueText.Get(), w.coins->coinQuantity.Get(),
                                 w.boost->boostValue.Get(), w.boost->boostQuantity.Get()}) {
            EXPECT_GT(InkIn(p, label->GetRectTransform().CanvasBounds()), 20)
                << label->GetNode().Name();
        }
    }
}

}  // namespace
}  // namespace zt::game
