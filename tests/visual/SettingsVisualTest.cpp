// The settings popup rendered offscreen at 1080 x 1920 in each language, saved
// under artifacts/ (settings-<Language>.png) and checked: every text has glyphs
// and ink where it stands, nothing leaves the panel, and Arabic is mirrored.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VisualTestKit.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/ui/SettingsHost.hpp"
#include "game/ui/SettingsPopup.hpp"
#include "game/ui/SettingsPopupBuilder.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using namespace visual;

const Color kClear = Color::Rgb(58, 92, 110);

class Host final : public SettingsHost {
public:
    PersistentData data{std::string(SaveLoadId::PersistentDataId), "English"};
    engine::Localization* localization = nullptr;
    engine::Event<bool> animation;
    PersistentData& GetPersistentData() override { return data; }
    bool Save() override { return true; }
    engine::Localization* GetLocalization() override { return localization; }
    AudioManager* GetAudioManager() override { return nullptr; }
    void SetQualityLevel(int) override {}
    engine::Event<bool>& AnimationSettingChanged() override { return animation; }
};

struct SettingsScreen {
    engine::EngineLoop loop;
    visual::Offscreen view;
    engine::Localization localization;
    Host host;
    SettingsPopup* popup = nullptr;

    explicit SettingsScreen(const std::string& language) {
        ContentErrors errors;
        EXPECT_TRUE(localization.LoadFromFile(visual::DataPath("Localization.csv"), errors));
        EXPECT_TRUE(localization.SetCurrentLanguage(language));
        host.localization = &localization;
        host.data.gameLanguage = language;
        host.data.bgmSettings = false;  // one switch off, to show both looks
        engine::Node& root = loop.Scenes().CreateScene("Settings").CreateNode("Canvas");
        auto& c = root.AddComponent<ui::UiCanvas>();
        c.SetTextShaper(&view.shaper);
        c.SetScreenSize(kWidth, kHeight);
        popup = &BuildSettingsPopup(root, &host);
        popup->Configure();
        popup->Show();
        // Past the opening fade: the picture is the popup at rest.
        for (int i = 0; i < 3 || (popup->IsAnimating() && i < 90); ++i) loop.Frame(1.0f / 30.0f);
    }

    Picture Shot() { return view.Shot(loop, kClear); }
};

class SettingsVisual : public ::testing::TestWithParam<const char*> {};

TEST_P(SettingsVisual, EveryTextIsDrawnInsideThePanel) {
    const std::string language = GetParam();
    SettingsScreen screen(language);
    const Picture p = screen.Shot();
    visual::SavePicture(p, "settings-" + language + ".png");

    std::vector<ui::Label*> labels;
    screen.popup->GetNode().GetComponentsInChildren(labels);
    ASSERT_EQ(labels.size(), 13u);
    const engine::Rect panel = SettingsPopupLayout::kPanel;
    for (ui::Label* label : labels) {
        const std::string& name = label->GetNode().Name();
        ASSERT_FALSE(label->Text().empty()) << name;
        EXPECT_TRUE(screen.view.HasGlyphs(*label))
            << language << " " << name << ": " << label->Text();
        EXPECT_FALSE(label->IsOverflowing()) << language << " " << name << ": " << label->Text();
        const engine::Rect b = label->GetRectTransform().CanvasBounds();
        EXPECT_GT(InkIn(p, b), 40) << language << ": no ink in " << name;
        EXPECT_TRUE(visual::Inside(b, panel)) << name;
        EXPECT_EQ(label->IsRightToLeft(), language == "Arabic") << name;
    }

    // Outside the panel only the dimmed screen shows.
    EXPECT_EQ(visual::DrawnOutside(p, panel, 2), 0) << language;
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsVisual,
                         ::testing::Values("English", "Italian", "Arabic"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param);
                         });

// Arabic reads from the right: the option names hug the right side of their
// rows, the switches sit on the left, and the close button is at the top left.
TEST(SettingsVisualArabic, TheLayoutIsMirrored) {
    SettingsScreen english("English");
    SettingsScreen arabic("Arabic");
    const Picture pe = english.Shot();
    const Picture pa = arabic.Shot();
    const engine::Rect panel = SettingsPopupLayout::kPanel;
    const float mid = panel.x + panel.w * 0.5f;
    auto box = [](engine::Node& node) { return ui::RectTransform::Of(node).CanvasBounds(); };
    auto centre = [](engine::Rect r) { return r.x + r.w * 0.5f; };
    for (std::size_t row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        ui::Label& nameE = *english.popup->texts.at(1 + row).label.Get();
        ui::Label& nameA = *arabic.popup->texts.at(1 + row).label.Get();
        // The names' ink: at the start of the line, left in English, right in Arabic.
        const engine::Rect be = box(nameE.GetNode()), ba = box(nameA.GetNode());
        EXPECT_LT(InkCentre(pe, be), mid);
        EXPECT_GT(InkCentre(pa, ba), mid);
        EXPECT_GT(InkCentre(pa, ba), centre(ba)) << "Arabic name not at the right of its box";
        // The switch at the other end.
        engine::Node& switchE = *nameE.GetNode().Parent()->FindChild("Switch");
        engine::Node& switchA = *nameA.GetNode().Parent()->FindChild("Switch");
        EXPECT_GT(centre(box(switchE)), mid);
        EXPECT_LT(centre(box(switchA)), mid);
    }
    EXPECT_LT(centre(box(arabic.popup->closeButton->GetNode())), mid);
    EXPECT_GT(centre(box(english.popup->closeButton->GetNode())), mid);
}

}  // namespace
}  // namespace zt::game
