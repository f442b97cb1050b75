// Screens built from a context the test puts together itself: no controller,
// no flow machine, only the rules, words, taps and a host that records what
// the screen asks of it.
#include "game/progress/ScreenContext.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/RecordingSoundPlayer.hpp"
#include "../ui/SettingsTestKit.hpp"
#include "GameHarness.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/flow/SaveNoticeUI.hpp"
#include "game/flow/SceneBuilders.hpp"
#include "game/flow/ScreenFaces.hpp"
#include "game/flow/ScreenViews.hpp"
#include "game/flow/SplashScreen.hpp"
#include "game/maps/LevelInfoPopup.hpp"
#include "game/maps/LevelPin.hpp"
#include "game/maps/RegionMapScreen.hpp"
#include "game/maps/RegionMapView.hpp"
#include "game/maps/RegionPopup.hpp"
#include "game/ui/SettingsPopup.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/progress/ContentQueries.hpp"
#include "rules/progress/Progression.hpp"
#include "rules/progress/SaveTables.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;

// Keeps what a screen reports in plain lists and counters, so a test can check it after a frame.
// The waits hand back an empty handle and drop their callback, so nothing a screen schedules
// through this host ever runs.
class RecordingHost final : public ScreenHost {
public:
    void SetCurrentView(UIView* view) override { views.push_back(view); }
    void OnViewDestroyed(UIView& view) override { gone.push_back(&view); }
    // The last view set stays current even after OnViewDestroyed, which only adds to gone. After a
    // screen is destroyed this pointer may be compared but not followed.
    UIView* CurrentView() const override { return views.empty() ? nullptr : views.back(); }
    void StartFlow() override { ++flowStarts; }
    void Leave(std::int32_t trigger) override { leaves.push_back(trigger); }
    engine::RoutineHandle WaitFor(float, Callback, const engine::Object*) override { return {}; }
    engine::RoutineHandle WaitUntil(std::function<bool()>, Callback,
                                    const engine::Object*) override {
        return {};
    }
    void CancelWait(engine::RoutineHandle) override {}
    void StopTime() override {}
    void ResumeTime() override {}
    engine::Event<const SaveNotice&>& SaveProblems() override { return problems; }
    std::optional<SaveNotice> TakePendingSaveNotice() override { return std::nullopt; }

    std::vector<UIView*> views, gone;
    std::vector<std::int32_t> leaves;
    int flowStarts = 0;
    engine::Event<const SaveNotice&> problems;
};

// Members are built in declaration order, and the initialisers depend on it: progression takes
// tables, player and session, and queries takes progression and random. The engine is declared
// last so that it is destroyed first, while the rules, sounds and hosts the screens were handed
// still exist.
class ScreenContextTest : public ::testing::Test {
protected:
    ScreenContextTest()
        : tables(BuildSaveTables(testing::ShippedContent())),
          player(std::string(SaveLoadId::PersistentDataId), "English"),
          progression(testing::ShippedContent(), tables.regionSaves, tables.levelSaves, player,
                      session, [this] { ++saves; }),
          queries(testing::ShippedContent(), progression, session, random) {
        ContentErrors errors;
        EXPECT_TRUE(localization.LoadFromFile(test::DataPath("Localization.csv"), errors));
        localization.SetCurrentLanguage("Italian");
        // Gives the tests an open region and an open first level to work with; the world map test
        // dereferences GetLastUnlockedRegion without a check. Run from the constructor body, when
        // saves is already set to zero, because progression's callback adds to it.
        progression.UnlockFirstRegion();
        settings.localization = &localization;
        settings.sounds = &taps;
        ctx.content = &testing::ShippedContent();
        ctx.session = &session;
        ctx.progression = &progression;
        ctx.queries = &queries;
        ctx.player = &player;
        ctx.save = [this] {
            ++saves;
            return true;
        };
        // The same recorder as settings.sounds, so a sound played through either route lands in
        // one list, in the order played.
        ctx.sounds = &taps;
        ctx.localization = &localization;
        ctx.settings = &settings;
        ctx.host = &host;
    }

    // Builds a screen from the fixture's context and runs one 0.1 s frame, so the checks see it
    // after its first update. The scene holds the node; the caller only borrows the reference.
    template <typename Build>
    engine::Node& Screen(Build build) {
        engine::Node& root = engine.Scenes().CreateScene("Screen").Instantiate(
            [&](engine::Node& n) { build(n, ctx); }, "Screen");
        engine.Frame(0.1f);
        return root;
    }
    static ui::Label& ButtonText(ScreenFace& face, const std::string& name) {
        ui::Button* b = face.FindButton(name);
        EXPECT_NE(b, nullptr) << name;
        return *b->GetNode().FindChild("Text")->GetComponent<ui::Label>();
    }

    SaveTables tables;
    PersistentData player;
    GameSession session;
    Random random;
    Progression progression;
    ContentQueries queries;
    engine::Localization localization;
    test::RecordingSoundPlayer taps;
    test::FakeSettingsHost settings;
    RecordingHost host;
    ScreenContext ctx;
    int saves = 0;
    engine::EngineLoop engine;
};

TEST_F(ScreenContextTest, TheRegionMapListsTheRegionsLevelsFromTheRulesItWasHanded) {
    const ERegionType region = *progression.GetFirstRegionType();
    // Set before the build, because the builder is given only a node and the context, and so can
    // learn the region only from there.
    session.currentRegion = region;
    engine::Node& root = Screen(BuildRegionMapFace);
    // Registered with the host it was given, as the screen now shown.
    ASSERT_EQ(host.views.size(), 1u);
    auto* view = dynamic_cast<View_RegionMap*>(host.views[0]);
    ASSERT_NE(view, nullptr);

    auto* face = dynamic_cast<RegionMapFace*>(view);
    ASSERT_NE(face, nullptr);
    RegionMapView* map = face->map.Get();
    ASSERT_NE(map, nullptr);
    // Waits for the pins to finish appearing, at most 20 frames of 0.1 s, or 2 s. The cap keeps a
    // reveal that never ends from hanging the test.
    for (int i = 0; i < 20 && map->Revealing(); ++i) engine.Frame(0.1f);
    const auto levels = progression.GetRegionLevels(region);
    ASSERT_FALSE(levels.empty());
    // A pin per level, numbered by the context's queries; only the open one opens.
    ASSERT_EQ(map->Pins().size(), levels.size());
    LevelPin& first = *map->Pins()[0].Get();
    EXPECT_EQ(first.info.level, levels[0]);
    // The query counts from zero and the pin from one: a level the query numbers 0 is shown as 1.
    EXPECT_EQ(first.info.number, queries.GetLevelNumber(region, levels[0]->sortOrder) + 1);
    EXPECT_TRUE(first.IsInteractable());
    // A region with a single level has no second pin to look at.
    if (levels.size() > 1) {
        EXPECT_FALSE(map->Pins()[1].Get()->IsInteractable());
    }

    const LevelData* confirmed = nullptr;
    engine::Connection c =
        view->OnLevelConfirmed.Subscribe([&](const LevelData* level) { confirmed = level; });
    // Raises the click directly, without going through pointer input or hit testing.
    first.onClick.Invoke();
    engine.Frame(0.1f);
    LevelInfoPopup* popup = face->levelPopup.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsVisible());
    // The session already holds the level once the popup is open, before Play is pressed.
    EXPECT_EQ(session.currentLevel, levels[0]);
    // In the context's language.
    EXPECT_EQ(popup->levelNameText.Get()->Text(),
              localization.Translate(*queries.GetLevelName(region, levels[0]->guardian)));
    popup->ConfirmButtonPressed();
    // Checked with no frame in between: the confirmation has to reach the subscriber within the
    // call.
    EXPECT_EQ(confirmed, levels[0]);
    // The open pin's unlock sound as it appeared, then the pin's and Play's taps.
    EXPECT_EQ(taps.played,
              (std::vector<AudioClipEnum>{AudioClipEnum::LEVEL_UNLOCKED, AudioClipEnum::TAP_GENERIC,
                                          AudioClipEnum::TAP_GENERIC}));

    root.Destroy();
    engine.Frame(0.1f);
    // The view is gone by now, so its pointer is only compared as an address.
    EXPECT_EQ(host.gone, std::vector<UIView*>{view});
}

TEST_F(ScreenContextTest, TheWorldMapsSettingsWorkOnTheHostInTheContext) {
    engine::Node& root = Screen(BuildWorldMapFace);
    auto* world = dynamic_cast<WorldMapFace*>(host.CurrentView());
    ASSERT_NE(world, nullptr);
    const ERegionType region = *progression.GetLastUnlockedRegion();
    ASSERT_NE(world->regionPopup.Get(), nullptr);
    world->SelectRegion(region);
    // The camera flies to the region first.
    for (int i = 0; i < 20; ++i) engine.Frame(0.1f);
    EXPECT_EQ(world->regionPopup->titleText->Text(),
              localization.Translate(LocalizationKey::Format(LocalizationKey::RegionName, region)));
    SettingsPopup* popup = world->settingsPopup.Get();
    ASSERT_NE(popup, nullptr);
    // There are two hosts in the context: the popup must get the settings one, not the screen host
    // that records views.
    EXPECT_EQ(popup->host, &settings);
    popup->Configure();
    popup->Show();
    popup->nextLanguageButton->onClick.Invoke();
    EXPECT_EQ(settings.data.gameLanguage, localization.CurrentLanguage());
    // Counts the whole test, not just the press: selecting the region and the flight must add no
    // sound, and the language button exactly one.
    EXPECT_EQ(taps.played.size(), 1u);
    (void)root;
}

TEST_F(ScreenContextTest, TheSplashStartsTheHostsFlowAndShowsTheContextsWords) {
    engine::Node& root = Screen([](engine::Node& n, const ScreenContext& screens) {
        BuildScreenCanvas(n, "", 0, screens);
        BuildSplashPicture(n, screens);
        // The host is assigned during the build, so the splash has it before its first frame.
        n.AddComponent<SplashScreen>().host = screens.host;
    });
    engine.Frame(0.1f);
    // Two frames have run by now, one in Screen and one here, so a splash that started the flow on
    // each update would give 2.
    EXPECT_EQ(host.flowStarts, 1);
    std::vector<ui::Label*> labels;
    root.GetComponentsInChildren(labels);
    // Without this flag the loop would pass even if no label were named Tagline.
    bool tagline = false;
    for (ui::Label* l : labels) {
        if (l->GetNode().Name() == "Tagline") {
            tagline = true;
            EXPECT_EQ(l->Text(), localization.Translate(UiKey::SplashTagline));
        }
    }
    EXPECT_TRUE(tagline);
}

TEST_F(ScreenContextTest, AViewBuiltWithoutAHostIsNotRegisteredAndSaysSo) {
    std::vector<std::string> warnings;
    // Installed before the build so that warnings raised while the screen is put together are
    // caught too.
    ScopedLogSink sink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    // Left entirely at its defaults. The Screen helper cannot be used here, since it passes the
    // fixture's filled context.
    ScreenContext bare;
    engine::Node& root = engine.Scenes().CreateScene("Bare").Instantiate(
        [&](engine::Node& n) { BuildCreditsFace(n, bare); }, "Credits");
    engine.Frame(0.1f);
    EXPECT_TRUE(host.views.empty());
    EXPECT_FALSE(root.GetComponent<View_Credits>()->IsRegistered());
    // Exactly one: the missing host warns, while the missing localization must not add a second
    // warning. It is an ASSERT because the next line reads the first element.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("without a host"), std::string::npos) << warnings[0];
    // The words fall back to their keys.
    EXPECT_EQ(root.FindChild("Title")->GetComponent<ui::Label>()->Text(), UiKey::CreditsTitle);
}

}  // namespace
}  // namespace zt::game
