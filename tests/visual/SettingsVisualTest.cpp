// The settings popup rendered offscreen at 1080 x 1920 in each language, saved
// under artifacts/ (settings-<Language>.png) and checked: every text has glyphs
// and ink where it stands, nothing leaves the panel, and Arabic is mirrored.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/save/SaveRecords.hpp"
#include "game/ui/SettingsHost.hpp"
#include "game/ui/SettingsPopup.hpp"
#include "game/ui/SettingsPopupBuilder.hpp"
#include "platform/headless/PngWriter.hpp"
#include "platform/headless/SoftwareRenderer.hpp"
#include "platform/text/FontShaper.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;
using engine::Color;

constexpr std::int32_t kWidth = 1080, kHeight = 1920;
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

struct Picture {
    std::vector<std::uint8_t> rgba;
    std::int32_t w = 0, h = 0;
    Color At(std::int32_t x, std::int32_t y) const {
        const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                        static_cast<std::size_t>(x)) *
                       4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

int Distance(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Pixels in the box that differ clearly from the colour at its top-left corner.
int InkIn(const Picture& p, engine::Rect box) {
    const auto x0 = std::max(0, static_cast<std::int32_t>(box.x));
    const auto y0 = std::max(0, static_cast<std::int32_t>(box.y));
    const auto x1 = std::min(p.w, static_cast<std::int32_t>(box.x + box.w));
    const auto y1 = std::min(p.h, static_cast<std::int32_t>(box.y + box.h));
    if (x1 <= x0 || y1 <= y0) return 0;
    const Color bg = p.At(x0, y0);
    int ink = 0;
    for (auto y = y0; y < y1; ++y) {
        for (auto x = x0; x < x1; ++x) ink += Distance(p.At(x, y), bg) > 90 ? 1 : 0;
    }
    return ink;
}

// Mean x of the ink in the box (its horizontal centre of mass).
float InkCentre(const Picture& p, engine::Rect box) {
    const auto x0 = static_cast<std::int32_t>(box.x), y0 = static_cast<std::int32_t>(box.y);
    const auto x1 = static_cast<std::int32_t>(box.x + box.w);
    const auto y1 = static_cast<std::int32_t>(box.y + box.h);
    const Color bg = p.At(x0, y0);
    double sum = 0;
    int n = 0;
    for (auto y = y0; y < y1; ++y) {
        for (auto x = x0; x < x1; ++x) {
            if (Distance(p.At(x, y), bg) > 90) {
                sum += x;
                ++n;
            }
        }
    }
    return n > 0 ? static_cast<float>(sum / n) : -1.0f;
}

struct SettingsScreen {
    engine::EngineLoop loop;
    platform::SoftwareRenderer renderer{kWidth, kHeight};
    platform::FontShaper shaper{&renderer};
    engine::Canvas canvas{renderer};
    engine::Localization localization;
    Host host;
    SettingsPopup* popup = nullptr;

    explicit SettingsScreen(const std::string& language) {
        ContentErrors errors;
        EXPECT_TRUE(localization.LoadFromFile(std::string(ZT_SOURCE_DIR) + "/data/Localization.csv",
                                              errors));
        EXPECT_TRUE(localization.SetCurrentLanguage(language));
        host.localization = &localization;
        host.data.gameLanguage = language;
        host.data.bgmSettings = false;  // one switch off, to show both looks
        engine::Node& root = loop.Scenes().CreateScene("Settings").CreateNode("Canvas");
        auto& c = root.AddComponent<ui::UiCanvas>();
        c.SetTextShaper(&shaper);
        c.SetScreenSize(kWidth, kHeight);
        popup = &BuildSettingsPopup(root, &host);
        popup->Configure();
        popup->Show();
        for (int i = 0; i < 3; ++i) loop.Frame(1.0f / 30.0f);
    }

    Picture Shot() {
        renderer.BeginFrame(kClear.r, kClear.g, kClear.b);
        canvas.Begin();
        ui::UiCanvas::DrawAll(loop, canvas);
        canvas.End();
        renderer.EndFrame();
        Picture p;
        EXPECT_TRUE(renderer.ReadPixels(p.rgba, p.w, p.h));
        return p;
    }
};

class SettingsVisual : public ::testing::TestWithParam<const char*> {};

TEST_P(SettingsVisual, EveryTextIsDrawnInsideThePanel) {
    const std::string language = GetParam();
    SettingsScreen screen(language);
    const Picture p = screen.Shot();
    std::filesystem::create_directories(ZT_ARTIFACTS_DIR);
    std::string error;
    EXPECT_TRUE(platform::WritePng(std::string(ZT_ARTIFACTS_DIR) + "/settings-" + language + ".png",
                                   p.rgba, p.w, p.h, error))
        << error;

    std::vector<ui::Label*> labels;
    screen.popup->GetNode().GetComponentsInChildren(labels);
    ASSERT_EQ(labels.size(), 13u);
    const engine::Rect panel = SettingsPopupLayout::kPanel;
    for (ui::Label* label : labels) {
        const std::string& name = label->GetNode().Name();
        ASSERT_FALSE(label->Text().empty()) << name;
        const auto shaped = screen.shaper.Shape(label->Text(), label->UsedFontSize(),
                                                label->BaseStyle(), label->IsRightToLeft());
        EXPECT_FALSE(shaped.missingGlyphs) << language << " " << name << ": " << label->Text();
        EXPECT_FALSE(label->IsOverflowing()) << language << " " << name << ": " << label->Text();
        const engine::Rect b = label->GetRectTransform().CanvasBounds();
        EXPECT_GT(InkIn(p, b), 40) << language << ": no ink in " << name;
        EXPECT_TRUE(b.x >= panel.x && b.y >= panel.y && b.x + b.w <= panel.x + panel.w &&
                    b.y + b.h <= panel.y + panel.h)
            << name;
        EXPECT_EQ(label->IsRightToLeft(), language == "Arabic") << name;
    }

    // Outside the panel only the dimmed screen shows.
    const Color dim = p.At(2, 2);
    int outside = 0;
    for (std::int32_t y = 0; y < p.h; y += 2) {
        for (std::int32_t x = 0; x < p.w; x += 2) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            if (fx >= panel.x - 3 && fx < panel.x + panel.w + 3 && fy >= panel.y - 3 &&
                fy < panel.y + panel.h + 3) {
                continue;
            }
            outside += Distance(p.At(x, y), dim) > 3 ? 1 : 0;
        }
    }
    EXPECT_EQ(outside, 0) << language;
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
