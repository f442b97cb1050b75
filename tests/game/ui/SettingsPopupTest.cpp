/*
 * Builds the real settings popup on a test canvas with the shipped localization table and drives
 * it through its buttons, toggles and public methods. The order is build, Configure, Show;
 * Configure may be repeated. A language step goes through the host's stored language to the
 * localization service and from there back to the labels and the layout, which is mirrored for
 * right-to-left languages. Opening and closing fade over a few frames of real time, or end within
 * the call when motion is reduced.
 */
#include "game/ui/SettingsPopup.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "RecordingSoundPlayer.hpp"
#include "SettingsTestKit.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/ui/SettingsPopupBuilder.hpp"
#include "game/ui/SettingsSwitchView.hpp"
#include "game/ui/SettingsToggle.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;

class SettingsPopupTest : public test::SettingsFixture {
protected:
    // The host must be complete before the popup is built, since it is the popup's one way to
    // texts, audio and sounds.
    SettingsPopupTest() {
        ContentErrors errors;
        EXPECT_TRUE(localization.LoadFromFile(test::DataPath("Localization.csv"), errors));
        host.localization = &localization;
        host.audio = audio;
        host.sounds = &player;
    }
    // Configure comes before Show, and the frame afterwards gives the popup one update before a
    // test reads it.
    SettingsPopup& Open() {
        SettingsPopup& popup = BuildSettingsPopup(*canvasNode, &host);
        popup.Configure();
        popup.Show();
        Frames(1);
        return popup;
    }
    // Every label of the popup with the text it shows, by node path.
    static std::map<std::string, std::string> Texts(SettingsPopup& popup) {
        std::vector<ui::Label*> labels;
        popup.GetNode().GetComponentsInChildren(labels);
        std::map<std::string, std::string> out;
        for (ui::Label* l : labels) {
            // The parent's name is part of the key because rows repeat their label names:
            // "EffectsRow/State" is one of four State labels. Two labels with the same pair would
            // overwrite each other and lower the count checked below.
            out[l->GetNode().Parent()->Name() + "/" + l->GetNode().Name()] = l->Text();
        }
        return out;
    }

    engine::Localization localization;
    test::FakeSettingsHost host;
    test::RecordingSoundPlayer player;
};

TEST_F(SettingsPopupTest, CyclingLanguagesRetranslatesEveryVisibleLabel) {
    ASSERT_TRUE(localization.SetCurrentLanguage("English"));
    SettingsPopup& popup = Open();
    std::map<std::string, std::string> previous = Texts(popup);
    EXPECT_EQ(previous.size(),
              13u);  // title, 4 x (name, state), language title and name, 2 buttons
    EXPECT_EQ(popup.languageName->Text(), "ENGLISH");
    EXPECT_EQ(previous["EffectsRow/State"], "On");

    // Three steps from English visit the other two languages and return, so each change between
    // neighbours is covered once.
    const char* order[] = {"Italian", "Arabic", "English"};
    const char* names[] = {"ITALIANO", "العربية", "ENGLISH"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(order[i]);
        popup.nextLanguageButton->onClick.Invoke();
        Frames(1);
        EXPECT_EQ(localization.CurrentLanguage(), order[i]);
        EXPECT_EQ(popup.languageName->Text(), names[i]);
        const std::map<std::string, std::string> now = Texts(popup);
        for (const auto& [path, text] : now) {
            EXPECT_FALSE(text.empty()) << path;
            // Compared with the language just before, not with English, so a label that missed one
            // step is caught even if it was right earlier.
            EXPECT_NE(text, previous[path]) << path << " kept its old text";
        }
        // The check above proves that a text changed; this one proves that it changed to the
        // translation of its own key.
        for (const SettingsPopup::BoundText& t : popup.texts) {
            EXPECT_EQ(t.label->Text(), localization.Translate(t.key)) << t.key;
        }
        EXPECT_EQ(now.at("EffectsRow/State"), localization.Translate(UiKey::SettingsOn));
        previous = now;
    }
    EXPECT_EQ(host.saves, 4 + 3);  // the four toggles on opening, one per step
    EXPECT_EQ(player.played.size(), 3u);
}

TEST_F(SettingsPopupTest, ArabicMirrorsTheLayoutAndBackAgain) {
    ASSERT_TRUE(localization.SetCurrentLanguage("English"));
    SettingsPopup& popup = Open();
    auto x = [](const engine::Handle<ui::Button>& b) {
        return ui::RectTransform::Of(b->GetNode()).CanvasBounds().x;
    };
    const float prevLtr = x(popup.prevLanguageButton), nextLtr = x(popup.nextLanguageButton);
    ASSERT_LT(prevLtr, nextLtr);
    // The step reads the stored language, so storing Italian makes Arabic the next one although
    // the service is still on English.
    host.data.gameLanguage = "Italian";
    popup.NextLanguageButtonClicked();  // to Arabic
    ASSERT_TRUE(localization.IsRightToLeft());
    EXPECT_TRUE(popup.IsMirrored());
    // The two buttons trade places exactly, each taking the x the other had from left to right.
    EXPECT_FLOAT_EQ(x(popup.prevLanguageButton), nextLtr);
    EXPECT_FLOAT_EQ(x(popup.nextLanguageButton), prevLtr);
    std::vector<ui::Label*> labels;
    popup.GetNode().GetComponentsInChildren(labels);
    for (ui::Label* l : labels) EXPECT_TRUE(l->IsRightToLeft()) << l->GetNode().Name();
    // Kept as a reference so that the same label can be checked again after the layout turns back.
    ui::Label& rowName = *popup.texts[1].label.Get();
    EXPECT_EQ(rowName.Horizontal(), ui::HorizontalAlign::Right);

    popup.NextLanguageButtonClicked();  // back to English
    EXPECT_FALSE(popup.IsMirrored());
    // Compared with the first measurement: a mirror applied twice or undone in part would leave
    // the button elsewhere.
    EXPECT_FLOAT_EQ(x(popup.prevLanguageButton), prevLtr);
    EXPECT_EQ(rowName.Horizontal(), ui::HorizontalAlign::Left);
    EXPECT_FALSE(rowName.IsRightToLeft());
}

TEST_F(SettingsPopupTest, CreditsAndStoryTapAndTell) {
    SettingsPopup& popup = Open();
    int credits = 0, story = 0;
    engine::Connection a = popup.OnCreditsSelected.Subscribe([&] { ++credits; });
    engine::Connection b = popup.OnStorySelected.Subscribe([&] { ++story; });
    popup.creditsButton->onClick.Invoke();
    popup.storyButton->onClick.Invoke();
    popup.storyButton->onClick.Invoke();
    EXPECT_EQ(credits, 1);
    EXPECT_EQ(story, 2);
    // One credits tap and two story taps make three sounds. The popup tells its listeners and
    // stays open; what follows is up to them.
    EXPECT_EQ(player.played.size(), 3u);
    EXPECT_TRUE(popup.IsVisible());
}

TEST_F(SettingsPopupTest, ConfiguringAgainDoesNotDoubleAStep) {
    ASSERT_TRUE(localization.SetCurrentLanguage("English"));
    SettingsPopup& popup = Open();
    // With Open this makes three calls. If each one added a handler, a single tap would step back
    // three times through Arabic and Italian to English, and play three sounds.
    popup.Configure();
    popup.Configure();
    popup.prevLanguageButton->onClick.Invoke();
    EXPECT_EQ(localization.CurrentLanguage(), "Arabic");
    EXPECT_EQ(player.played.size(), 1u);
}

TEST_F(SettingsPopupTest, AnUntranslatedLanguageNameShowsEmpty) {
    // The table offers Italian as a language but has a name row for English alone, so the step
    // itself succeeds and its name has no entry.
    engine::Localization partial;
    ContentErrors errors;
    ASSERT_TRUE(partial.LoadFromText(
        "Key,English,Italian\nUI/Settings/Language/English,English,Inglese\n", "L.csv", errors));
    host.localization = &partial;
    SettingsPopup& popup = Open();
    EXPECT_EQ(popup.languageName->Text(), "ENGLISH");
    popup.NextLanguageButtonClicked();
    EXPECT_EQ(host.data.gameLanguage, "Italian");
    // Empty, not the raw key.
    EXPECT_EQ(popup.languageName->Text(), "");
}

TEST(SettingsPopupText, UpperCase) {
    // Letters beyond ASCII take two bytes in UTF-8, so case is changed per letter and not per
    // byte. The division sign sits among the small accented letters in Latin-1, and shifting it
    // like them would turn it into a multiplication sign. A lone first byte must come back
    // unchanged, without reading past the end.
    const std::pair<const char*, const char*> cases[] = {
        {"Italiano", "ITALIANO"},
        {"english", "ENGLISH"},
        {"àèéìòù ç ñ", "ÀÈÉÌÒÙ Ç Ñ"},
        {"÷ ß", "÷ ß"},  // no capital of their own here
        {"العربية", "العربية"},
        {"", ""},
        {"\xC3", "\xC3"},  // cut in the middle of a letter
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(SettingsPopup::ToUpperText(in), out) << in;
}

TEST_F(SettingsPopupTest, OpensAndClosesWithAFadeOnRealTime) {
    SettingsPopup& popup = BuildSettingsPopup(*canvasNode, &host);
    popup.Configure();
    engine.GetTime().SetTimeScale(0);  // a popup that stopped the game still animates
    int shown = 0, hidden = 0;
    popup.Show([&] { ++shown; });
    EXPECT_TRUE(popup.IsAnimating());
    // One frame falls inside the fade, hence an alpha strictly between 0 and 1 and no callback
    // yet; two more complete it.
    Frames(1);
    EXPECT_GT(popup.GetCanvasGroup().Alpha(), 0.0f);
    EXPECT_LT(popup.GetCanvasGroup().Alpha(), 1.0f);
    EXPECT_EQ(shown, 0);
    Frames(2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(popup.GetCanvasGroup().Alpha(), 1.0f);
    EXPECT_FALSE(popup.IsAnimating());

    popup.Hide([&] { ++hidden; });
    Frames(1);
    EXPECT_EQ(hidden, 0);
    // The node must stay active while it fades out, because it is switched off at the end together
    // with the callback.
    EXPECT_TRUE(popup.GetNode().ActiveSelf());
    Frames(2);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(popup.GetNode().ActiveSelf());
}

TEST_F(SettingsPopupTest, WithAnimationsOffOpeningAndClosingEndAtOnce) {
    // Set before the popup is built, so opening, closing and the toggles all run with reduced
    // motion.
    engine.GetTime().SetReduceMotion(true);
    SettingsPopup& popup = BuildSettingsPopup(*canvasNode, &host);
    popup.Configure();
    // Compared again further down to prove that showing and hiding needed no frame at all.
    const auto frame = engine.GetTime().FrameCount();
    std::vector<std::string> told;
    popup.Show([&] { told.push_back("shown"); });
    // The same frame, before Show returns: shown and touchable.
    EXPECT_EQ(told, std::vector<std::string>{"shown"});
    EXPECT_EQ(popup.GetCanvasGroup().Alpha(), 1.0f);
    EXPECT_TRUE(popup.GetCanvasGroup().Interactable());
    EXPECT_FALSE(popup.IsAnimating());

    int closed = 0;
    engine::Connection c = popup.onCloseButtonPressed.Subscribe([&] { ++closed; });
    popup.Hide([&] { told.push_back("hidden"); });
    EXPECT_EQ(told, (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_FALSE(popup.GetNode().ActiveSelf());
    // The close button takes the same way.
    popup.Show();
    // The button both tells its listeners and hides the popup. Hide called directly, as above,
    // does not raise this event, so the count is 1.
    popup.closeButton->onClick.Invoke();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup.GetNode().ActiveSelf());
    EXPECT_EQ(engine.GetTime().FrameCount(), frame);

    // The toggles' slides land at once too.
    popup.Show();
    SettingsToggle* effects = popup.toggles[0].Get();
    ASSERT_NE(effects, nullptr);
    ui::Toggle* toggle = effects->toggleComponent.Get();
    // Flips whatever the toggle was, and the check below reads the new state back, so the test
    // doesn't depend on the stored value.
    toggle->SetIsOn(!toggle->IsOn());
    Frames(1);
    SettingsSwitchView* view = popup.switches[0].Get();
    // The knob's position runs from 0 for off to 1 for on; a slide still under way would be
    // somewhere between.
    EXPECT_EQ(view->Position(), toggle->IsOn() ? 1.0f : 0.0f);
}

}  // namespace
}  // namespace zt::game
