// The screens' buttons as a player uses them: taps go through the UI event
// system at the button's place on the screen, each press plays the tap sound,
// and the screen leaves by the trigger the button stands for. The maps open the
// settings popup, whose story and credits buttons leave for the intro and the
// credits. Save problems are shown: a toast when a save cannot be written, a
// notice on the first screen when the save had to be started afresh.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameHarness.hpp"
#include "base/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ShowHideAnimation.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/album/AlbumPopup.hpp"
#include "game/album/CreditsPopup.hpp"
#include "game/album/WorldMapAlbum.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/cards/PillPopup.hpp"
#include "game/debug/ScreenReader.hpp"
#include "game/flow/SaveNoticeUI.hpp"
#include "game/flow/ScreenFaces.hpp"
#include "game/flow/ScreenViews.hpp"
#include "game/level/LevelEnding.hpp"
#include "game/level/LevelScreen.hpp"
#include "game/maps/LevelInfoPopup.hpp"
#include "game/maps/LevelPin.hpp"
#include "game/maps/RegionMapScreen.hpp"
#include "game/maps/RegionMapView.hpp"
#include "game/maps/RegionPopup.hpp"
#include "game/maps/WorldMapView.hpp"
#include "game/ui/SettingsPopup.hpp"
#include "game/ui/UIPopup.hpp"

namespace zt::game {
namespace {

using testing::GameHarness;
namespace fs = std::filesystem;
namespace ui = engine::ui;

class ScreenButtons : public ::testing::Test {
protected:
    void SetUp() override {
        // The debug row (outro, reset, unlock) is built only with the debug log on.
        wasDebug = Log::DebugEnabled();
        Log::SetDebugEnabled(true);
        dir = testing::MakeTempDir();
        // This harness is local so that it is gone before a test starts its own. The controller is
        // reached through a static instance, and two games alive together would compete for it.
        GameHarness first(dir);
        ASSERT_TRUE(first.RunUntil([&] { return first.Settled("Intro"); }));
    }
    void TearDown() override {
        fs::remove_all(dir);
        // The debug flag is process-wide, so the value found in SetUp is put back for the tests
        // that follow.
        Log::SetDebugEnabled(wasDebug);
    }
    bool wasDebug = false;

    static ScreenFace* Face(GameHarness& game) {
        UIView* view = game.Controller()->CurrentView();
        return view != nullptr ? view->GetNode().GetComponent<ScreenFace>() : nullptr;
    }
    // A finger down and up on the middle of the element, one frame each.
    static void Tap(GameHarness& game, ui::EventSystem& events, ui::RectTransform& rt) {
        ui::UiCanvas::SetScreenSizeAll(*game.engine, 1080, 1920);
        const engine::Rect box = rt.CanvasBounds();
        const engine::Vec2 at{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
        for (auto kind : {engine::PointerEvent::Kind::Down, engine::PointerEvent::Kind::Up}) {
            engine::PointerEvent e;
            e.kind = kind;
            e.x = at.x;
            e.y = at.y;
            events.ProcessPointer(e);
            game.Step();
        }
    }
    // The world map's Enter lies in the popup of a region: a tap on the last
    // unlocked region opens it once the camera has flown there.
    static void OpenRegionPopup(GameHarness& game, ui::EventSystem& events) {
        auto* world = dynamic_cast<WorldMapFace*>(game.Controller()->CurrentView());
        ASSERT_NE(world, nullptr);
        WorldMapView* map = world->map.Get();
        ASSERT_NE(map, nullptr);
        ui::UiCanvas::SetScreenSizeAll(*game.engine, 1080, 1920);
        game.Step();
        const auto region = game.Controller()->GetProgression().GetLastUnlockedRegion();
        ASSERT_TRUE(region.has_value());
        const auto box = map->RegionCanvasRect(*region);
        ASSERT_TRUE(box.has_value());
        for (auto kind : {engine::PointerEvent::Kind::Down, engine::PointerEvent::Kind::Up}) {
            engine::PointerEvent e;
            e.kind = kind;
            e.x = box->Center().x;
            e.y = box->Center().y;
            events.ProcessPointer(e);
            game.Step();
        }
        ASSERT_TRUE(game.RunUntil([&] {
            RegionPopup* popup = world->regionPopup.Get();
            return popup != nullptr && popup->IsVisible() && !popup->IsAnimating();
        }));
    }
    // The pin of the region's i-th level, once the pins have appeared.
    static LevelPin* Pin(GameHarness& game, std::size_t i) {
        auto* region = dynamic_cast<RegionMapFace*>(game.Controller()->CurrentView());
        RegionMapView* map = region != nullptr ? region->map.Get() : nullptr;
        if (map == nullptr || !game.RunUntil([&] { return !map->Revealing(); })) return nullptr;
        return i < map->Pins().size() ? map->Pins()[i].Get() : nullptr;
    }
    // "Pin0": the first level's pin, then Play in its popup (two taps).
    // The node `name` somewhere under `from`, or null.
    static engine::Node* Find(engine::Node& from, std::string_view name) {
        if (from.Name() == name) return &from;
        for (std::size_t i = 0; i < from.ChildCount(); ++i) {
            if (engine::Node* n = Find(from.Child(i), name)) return n;
        }
        return nullptr;
    }
    // A level popup's button, named "Popup/Button" (the level's own buttons
    // live in its popups: the banner, pause, completed).
    static ui::Button* PopupButton(GameHarness& game, const std::string& path) {
        UIView* view = game.Controller()->CurrentView();
        const std::size_t slash = path.find('/');
        engine::Node* popup =
            view != nullptr ? Find(view->GetNode(), path.substr(0, slash)) : nullptr;
        engine::Node* node = popup != nullptr ? Find(*popup, path.substr(slash + 1)) : nullptr;
        return node != nullptr ? node->GetComponent<ui::Button>() : nullptr;
    }
    static void TapButton(GameHarness& game, ui::EventSystem& events, const std::string& name) {
        if (name == "Pin0") {
            LevelPin* pin = Pin(game, 0);
            ASSERT_NE(pin, nullptr);
            Tap(game, events, pin->GetRectTransform());
            auto* region = dynamic_cast<RegionMapFace*>(game.Controller()->CurrentView());
            ASSERT_NE(region, nullptr);
            LevelInfoPopup* popup = region->levelPopup.Get();
            ASSERT_TRUE(game.RunUntil([&] { return popup->IsVisible() && !popup->IsAnimating(); }));
            Tap(game, events, popup->confirmButton.Get()->GetRectTransform());
            return;
        }
        ScreenFace* face = Face(game);
        ASSERT_NE(face, nullptr);
        ui::Button* button =
            name.find('/') != std::string::npos ? PopupButton(game, name) : face->FindButton(name);
        ASSERT_NE(button, nullptr) << name;
        if (name == "EnterButton" && !button->GetNode().ActiveInHierarchy())
            OpenRegionPopup(game, events);
        Tap(game, events, button->GetRectTransform());
    }
    // The first visit is the world-map tutorial, with only the first region's
    // Enter to tap: into the region and back leaves a map whose buttons work.
    static void PassWorldMapTutorial(GameHarness& game, ui::EventSystem& events) {
        TapButton(game, events, "EnterButton");
        ASSERT_TRUE(game.RunUntil([&] { return game.Settled("RegionMap"); }));
        TapButton(game, events, "BackButton");
        ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
    }
    static int TapSounds(GameHarness& game) {
        engine::Node* root = game.Controller()->GetAudioManager()->SfxRoot();
        int n = 0;
        for (std::size_t i = 0; root != nullptr && i < root->ChildCount(); ++i) {
            if (root->Child(i).Name() == "SFX_TAP_GENERIC") ++n;
        }
        return n;
    }
    std::string dir;
};

// Each button of each screen, in the order a player walks them. In a level
// the choices are the popups': the banner's Play, the pause popup's Restart and
// Exit, the completed popup's Album and Next (the level is completed by the
// debug path, as the cheat does).
TEST_F(ScreenButtons, EveryButtonFiresItsTriggerAndPlaysTheTap) {
    GameHarness game(dir);
    ui::EventSystem events(*game.engine);
    const ScreenReader reader(*game.engine, &events);
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
    // The first level's lesson would cover the level's buttons.
    game.Controller()->GetPersistentData().tutorialFirstLevelCompleted = true;
    struct Press {
        const char* on;
        const char* button;
        const char* leadsTo;  // null: the screen stays
        bool completeFirst = false;
    };
    const Press presses[] = {
        {"WorldMap", "EnterButton", "RegionMap"},
        {"RegionMap", "Pin0", "Game"},
        {"Game", "LevelPreviewPopup/PlayButton", nullptr},
        {"Game", "PauseButton", nullptr},
        {"Game", "PausePopup/RestartButton", "Game"},
        {"Game", "LevelPreviewPopup/PlayButton", nullptr},
        // The album button is live on a first completion only.
        {"Game", "CompletedPopup/AlbumButton", "WorldMap", true},
        {"WorldMap", "EnterButton", "RegionMap"},
        {"RegionMap", "Pin0", "Game"},
        {"Game", "LevelPreviewPopup/PlayButton", nullptr},
        {"Game", "CompletedPopup/NextButton", "RegionMap", true},
        {"RegionMap", "Pin0", "Game"},
        {"Game", "LevelPreviewPopup/PlayButton", nullptr},
        {"Game", "PauseButton", nullptr},
        {"Game", "PausePopup/ExitButton", "RegionMap"},
        {"RegionMap", "BackButton", "WorldMap"},
        {"WorldMap", "OutroButton", "Outro"},
        {"Outro", "SkipButton", "WorldMap"},
        {"WorldMap", "EnterButton", "RegionMap"},
        {"RegionMap", "BackButton", "WorldMap"},
        {"WorldMap", "ResetButton", "WorldMap"},
        // A fresh save's tutorial again: its popup stays until Enter.
        {"WorldMap", "EnterButton", "RegionMap"},
        {"RegionMap", "BackButton", "WorldMap"},
        {"WorldMap", "UnlockButton", "WorldMap"},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(std::string(p.on) + " / " + p.button);
        ASSERT_TRUE(game.Settled(p.on)) << game.StateName();
        ASSERT_TRUE(game.RunUntil([&] { return reader.WaitsForPlayer(); })) << reader.Activity();
        if (p.completeFirst) {
            auto* level = game.Controller()->CurrentView()->GetNode().GetComponent<LevelScreen>();
            ASSERT_NE(level, nullptr);
            level->Complete();
            // Through the ending: the card is read and closed, then the popup.
            ASSERT_TRUE(game.RunUntil([&] {
                LevelEnding* ending = level->Ending();
                if (ending != nullptr && ending->Current() == LevelEnding::Step::Card) {
                    std::vector<PillPopup*> card;
                    level->GetNode().GetComponentsInChildren(card);
                    if (!card.empty() && card.front()->IsVisible() && !card.front()->IsAnimating())
                        card.front()->CloseButtonPressed();
                }
                return ending == nullptr || ending->Current() == LevelEnding::Step::Done;
            }));
            ASSERT_TRUE(game.RunUntil([&] { return reader.WaitsForPlayer(); }))
                << reader.Activity();
        }
        const int sounds = TapSounds(game);
        TapButton(game, events, p.button);
        // A pin and its popup's Play tap one after the other: the first sound
        // may be over by the second.
        if (std::string(p.button) == "Pin0")
            EXPECT_GE(TapSounds(game), sounds + 1);
        else
            EXPECT_EQ(TapSounds(game), sounds + 1);
        if (p.leadsTo == nullptr) {
            game.Step();
            EXPECT_EQ(game.StateName(), p.on);
            continue;
        }
        EXPECT_TRUE(game.Controller()->CurrentView() == nullptr ||
                    game.Controller()->BlackFader()->Alpha() > 0.0f)
            << "the screen covers before it leaves";
        ASSERT_TRUE(game.RunUntil([&] { return game.StateName() != p.on; }));
        game.Step();
        ASSERT_TRUE(game.RunUntil([&] { return game.Settled(p.leadsTo); }))
            << "stuck in " << game.StateName();
        // After the level's album button the world map opens the album on
        // arrival, and again on later arrivals until a level is first won or a
        // region celebrated; its close button gives the map back.
        auto* map = dynamic_cast<WorldMapFace*>(game.Controller()->CurrentView());
        AlbumPopup* album =
            map != nullptr && map->album.Get() != nullptr ? map->album.Get()->album.Get() : nullptr;
        if (std::string(p.button) == "CompletedPopup/AlbumButton") {
            ASSERT_NE(album, nullptr);
            EXPECT_TRUE(album->IsVisible());
        }
        if (album != nullptr && album->IsVisible()) {
            Tap(game, events, album->closeButton.Get()->GetRectTransform());
            ASSERT_TRUE(
                game.RunUntil([&] { return game.Settled("WorldMap") && !album->IsAnimating(); }));
            EXPECT_FALSE(album->IsVisible());
        }
    }
}

TEST_F(ScreenButtons, TheDebugRowIsOnlyBuiltForTheDebugLog) {
    for (const bool debug : {false, true}) {
        // The flag has to be set before the harness is made, because the screens are built
        // according to it. Each pass gets a new game on the same folder.
        Log::SetDebugEnabled(debug);
        GameHarness game(dir);
        ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
        ScreenFace* face = Face(game);
        ASSERT_NE(face, nullptr);
        for (const char* name : {"OutroButton", "ResetButton", "UnlockButton"}) {
            ui::Button* button = face->FindButton(name);
            ASSERT_NE(button, nullptr) << name;
            // The buttons are found in both passes, so what the flag decides is whether they are
            // active and not whether they exist.
            EXPECT_EQ(button->GetNode().ActiveInHierarchy(), debug) << name;
        }
    }
}

TEST_F(ScreenButtons, ATapOnALockedLevelDoesNothing) {
    GameHarness game(dir);
    ui::EventSystem events(*game.engine);
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
    TapButton(game, events, "EnterButton");
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("RegionMap"); }));
    LevelPin* locked = Pin(game, 1);
    ASSERT_NE(locked, nullptr);
    EXPECT_FALSE(locked->Interactable());
    Tap(game, events, locked->GetRectTransform());
    game.Step(10);
    EXPECT_TRUE(game.Settled("RegionMap"));
    auto* region = dynamic_cast<RegionMapFace*>(game.Controller()->CurrentView());
    ASSERT_NE(region, nullptr);
    EXPECT_FALSE(region->levelPopup.Get()->IsVisible());
}

// A popup can sit in the scene while closed, so being found is not enough: it must be active in
// the hierarchy and visible. Null means no settings are open.
SettingsPopup* OpenedSettings(GameHarness& game) {
    for (SettingsPopup* p : game.engine->Scenes().FindObjectsOfType<SettingsPopup>(true)) {
        if (p->GetNode().ActiveInHierarchy() && p->IsVisible()) return p;
    }
    return nullptr;
}

TEST_F(ScreenButtons, TheMapsSettingsOpenThePopupWhoseStoryAndCreditsLeave) {
    {
        // Past the first region-map lessons, which keep the region map's settings shut.
        GameHarness first(dir);
        ASSERT_TRUE(first.RunUntil([&] { return first.Settled("WorldMap"); }));
        first.Controller()->GetPersistentData().tutorialRegionMapFirstCompleted = true;
        first.Controller()->GetPersistentData().tutorialRegionMapSecondCompleted = true;
        ASSERT_TRUE(first.Controller()->Save());
    }
    GameHarness game(dir, true);
    ui::EventSystem events(*game.engine);
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
    PassWorldMapTutorial(game, events);
    EXPECT_EQ(OpenedSettings(game), nullptr);
    TapButton(game, events, "SettingsButton");
    game.Step(30);
    SettingsPopup* popup = OpenedSettings(game);
    ASSERT_NE(popup, nullptr);
    Tap(game, events, popup->storyButton->GetRectTransform());
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("Intro"); }));
    TapButton(game, events, "SkipButton");
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));

    // From the region map, the credits come back to the region map.
    TapButton(game, events, "EnterButton");
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("RegionMap"); }));
    TapButton(game, events, "SettingsButton");
    game.Step(30);
    popup = OpenedSettings(game);
    ASSERT_NE(popup, nullptr);
    // The credits open over the settings, read until closed, and close back to them.
    Tap(game, events, popup->creditsButton->GetRectTransform());
    auto* view = dynamic_cast<View_RegionMap*>(game.Controller()->CurrentView());
    ASSERT_NE(view, nullptr);
    CreditsPopup* credits = view->creditsPopup.Get();
    ASSERT_NE(credits, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("RegionMap"); }));
    EXPECT_TRUE(credits->IsVisible());
    game.Step(600);
    EXPECT_EQ(game.StateName(), "RegionMap");
    EXPECT_TRUE(credits->IsVisible());
    Tap(game, events, credits->closeButton.Get()->GetRectTransform());
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("RegionMap"); }));
    EXPECT_FALSE(credits->IsVisible());
    EXPECT_TRUE(popup->IsVisible());
}

TEST_F(ScreenButtons, AnimationsOffIsReduceMotionFromTheSaveAndAtOnceFromTheSwitch) {
    {
        GameHarness game(dir);
        ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
        EXPECT_FALSE(game.engine->GetTime().ReduceMotion());
        game.Controller()->GetPersistentData().animationSettings = false;
        ASSERT_TRUE(game.Controller()->Save());
    }
    GameHarness game(dir, true);
    ui::EventSystem events(*game.engine);
    game.Step();
    EXPECT_TRUE(game.engine->GetTime().ReduceMotion());
    // Every wait on a fade still ends: the walk to the map settles as before.
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
    PassWorldMapTutorial(game, events);
    TapButton(game, events, "SettingsButton");
    // No fade to wait for: open on the frame of the tap.
    SettingsPopup* popup = OpenedSettings(game);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsAnimating());
    EXPECT_EQ(popup->GetCanvasGroup().Alpha(), 1.0f);

    engine::Node* animationRow = popup->GetNode().FindChild("Panel")->FindChild("AnimationRow");
    ASSERT_NE(animationRow, nullptr);
    Tap(game, events, ui::RectTransform::Of(*animationRow->FindChild("Switch")));
    EXPECT_TRUE(game.Controller()->GetPersistentData().animationSettings);
    EXPECT_FALSE(game.engine->GetTime().ReduceMotion());
}

TEST_F(ScreenButtons, LabelsFollowTheLanguageSteppedInTheSettings) {
    GameHarness game(dir, true);
    ui::EventSystem events(*game.engine);
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
    auto label = [&](const std::string& button) {
        ui::Button* b = Face(game)->FindButton(button);
        return b->GetNode().FindChild("Text")->GetComponent<ui::Label>()->Text();
    };
    auto* world = dynamic_cast<WorldMapFace*>(game.Controller()->CurrentView());
    ASSERT_NE(world, nullptr);
    OpenRegionPopup(game, events);
    EXPECT_EQ(label("EnterButton"), "Enter");
    EXPECT_EQ(world->regionPopup->titleText->Text(), "Veneto");
    game.Controller()->SetNextLanguage();
    EXPECT_EQ(game.Controller()->GetPersistentData().gameLanguage, "Italian");
    EXPECT_EQ(label("EnterButton"), "Entra");
    EXPECT_EQ(label("SettingsButton"), "Impostazioni");
    game.Controller()->SetPreviousLanguage();
    EXPECT_EQ(label("EnterButton"), "Enter");
}

// The size check does not stop the test, so at(0) is used: with no notice in the scenes it throws
// instead of reading past the end of the list.
SaveNoticeUI& NoticeUI(GameHarness& game) {
    auto all = game.engine->Scenes().FindObjectsOfType<SaveNoticeUI>(true);
    EXPECT_EQ(all.size(), 1u);
    return *all.at(0);
}

TEST_F(ScreenButtons, ASaveThatCannotBeWrittenShowsAToastThatGoesAway) {
    GameHarness game(dir, true);
    ASSERT_TRUE(game.RunUntil([&] { return game.Settled("WorldMap"); }));
    SaveNoticeUI& notice = NoticeUI(game);
    EXPECT_FALSE(notice.IsToastShown());
    // A read-only folder. Root writes through permissions, so there the folder
    // is swapped for a plain file, which nobody can write into.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string kept = dir + ".kept";
    // The real folder is moved aside, not deleted, so the save in it can be brought back at the
    // end of the test.
    if (geteuid() == 0) {
        fs::rename(dir, kept);
        std::ofstream(dir) << "not a folder";
    }
    EXPECT_FALSE(game.Controller()->Save());
    game.Step(2);
    EXPECT_TRUE(notice.IsToastShown());
    EXPECT_EQ(notice.toastTitle->Text(), "Progress not saved");
    // Not in the way: taps pass through it.
    EXPECT_FALSE(notice.toastGroup->BlocksRaycasts());
    // Seconds become frames at 30 a second, so a hold of 2 s would be 60 frames. Two frames have
    // already passed, which puts this check just beyond the hold with the toast still up; the next
    // second must see it gone.
    game.Step(static_cast<int>(SaveNoticeUI::kHoldSeconds * 30));
    EXPECT_TRUE(notice.IsToastShown()) << "stays a few seconds";
    game.Step(30);
    EXPECT_FALSE(notice.IsToastShown());
    // Told once while the failures last.
    EXPECT_FALSE(game.Controller()->Save());
    game.Step(2);
    EXPECT_FALSE(notice.IsToastShown());

    // The plain file has to go first, because a folder cannot be renamed onto an existing file.
    if (geteuid() == 0) {
        fs::remove(dir);
        fs::rename(kept, dir);
    }
    // Write access is needed again both for the save below and for TearDown, which deletes what
    // the folder holds.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_TRUE(game.Controller()->Save());
}

TEST(ScreenNotice, ASaveStartedAfreshIsToldOnTheFirstScreenWithTheKeptFile) {
    const std::string dir = testing::MakeTempDir();
    std::ofstream(dir + "/Saves.zt") << "this is not a save";
    {
        GameHarness game(dir, true);
        game.Step(2);
        SaveNoticeUI& notice = NoticeUI(game);
        EXPECT_FALSE(notice.IsNoticeShown()) << "not over the first-launch notice";
        ASSERT_TRUE(game.RunUntil([&] { return game.Settled("Intro"); }));
        game.Step();
        ASSERT_TRUE(notice.IsNoticeShown());
        const auto& outcome = game.Controller()->StartLoadOutcome();
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->kind, LoadOutcome::Kind::StartedFresh);
        EXPECT_EQ(notice.noticeTitle->Text(), "New game started");
        EXPECT_NE(notice.noticeBody->Text().find(outcome->keptAs), std::string::npos)
            << notice.noticeBody->Text();
        ui::EventSystem events(*game.engine);
        ui::UiCanvas::SetScreenSizeAll(*game.engine, 1080, 1920);
        const engine::Rect box = notice.noticeButton->GetRectTransform().CanvasBounds();
        for (auto kind : {engine::PointerEvent::Kind::Down, engine::PointerEvent::Kind::Up}) {
            engine::PointerEvent e;
            e.kind = kind;
            e.x = box.x + box.w * 0.5f;
            e.y = box.y + box.h * 0.5f;
            events.ProcessPointer(e);
            game.Step();
        }
        // Closing from the tap on: it fades out and is gone within its hide clip.
        EXPECT_FALSE(notice.noticePopup->IsVisible());
        game.Step(static_cast<int>(engine::ui::ShowHideSettings{}.hideSeconds * 30) + 2);
        EXPECT_FALSE(notice.IsNoticeShown());
    }
    {
        // The next start has a good save: nothing to tell.
        GameHarness again(dir, true);
        ASSERT_TRUE(again.RunUntil([&] { return again.Settled("WorldMap"); }));
        again.Step();
        EXPECT_FALSE(NoticeUI(again).IsNoticeShown());
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace zt::game
