// The card popup rendered offscreen at 1080 x 1920 with the longest card body of
// each language, saved under artifacts/ (card-longest-<Language>.png) and checked:
// the body fits its two boxes, nothing leaves the panel, every text has glyphs,
// and Arabic runs from the right.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VisualTestKit.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Localization.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/cards/CardPicture.hpp"
#include "game/cards/CardPlaces.hpp"
#include "game/cards/PillPopup.hpp"
#include "game/cards/PillPopupBuilder.hpp"
#include "game/cards/PillTextSize.hpp"
#include "rules/content/GeneralSettingsLoader.hpp"
#include "rules/content/TableImport.hpp"
#include "rules/content/WorldMap.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;
using engine::Color;
using namespace visual;

const Color kClear = Color::Rgb(58, 92, 110);  // the map screen the popup opens over

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Everything the popup is filled from, loaded once for all languages.
struct CardContent {
    engine::Localization localization;
    GeneralSettings settings;
    std::vector<PillData> pills;
    std::optional<WorldMap> map;
    CardPlaces places;
    ContentErrors errors;

    bool Load() {
        bool ok = localization.LoadFromFile(DataPath("Localization.csv"), errors);
        ok = LoadGeneralSettings(DataPath("GeneralSettings.json"), settings, errors) && ok;
        ok = ImportPills(ReadText(DataPath("Pills.csv")), "Pills.csv", pills, errors) && ok;
        ok = CardPlaces::Load(DataPath("Pills.csv"), places, errors) && ok;
        map = WorldMap::Load(DataPath("map/italy.json"), errors);
        return ok && map.has_value();
    }

    // The card whose translated body is longest in UTF-16 units (first on ties).
    const PillData* Longest(std::size_t& units) const {
        const PillData* best = nullptr;
        units = 0;
        for (const PillData& pill : pills) {
            const auto text = localization.TryTranslate(pill.BodyKey());
            if (!text) continue;
            const std::size_t n = Utf16Length(*text);
            if (best == nullptr || n > units) {
                best = &pill;
                units = n;
            }
        }
        return best;
    }
};

// The popup on a canvas of its own, drawn by the software renderer.
struct PopupScreen {
    engine::EngineLoop loop;
    visual::Offscreen view;
    ui::UiCanvas* uiCanvas = nullptr;
    PillPopup* popup = nullptr;

    PopupScreen() {
        engine::Node& root = loop.Scenes().CreateScene("Cards").CreateNode("Canvas");
        uiCanvas = &root.AddComponent<ui::UiCanvas>();
        uiCanvas->SetTextShaper(&view.shaper);
        uiCanvas->SetScreenSize(kWidth, kHeight);
        popup = &BuildPillPopup(root);
    }

    void Open(CardContent& content, const PillData& pill) {
        popup->SetPictureSource(content.map ? &*content.map : nullptr, &content.places);
        popup->Configure();
        popup->Configure(pill, content.localization, content.settings);
        popup->SetBodyTextSize();
        popup->SetAlignment();
        popup->SetLinkedText();
        popup->Show();
        // Past the opening fade: the picture is the popup at rest.
        for (int i = 0; i < 3 || (popup->IsAnimating() && i < 90); ++i) loop.Frame(1.0f / 30.0f);
    }

    Picture Shot() { return view.Shot(loop, kClear); }

    std::vector<ui::Label*> Labels() {
        std::vector<ui::Label*> labels;
        popup->GetNode().GetComponentsInChildren(labels);
        return labels;
    }
};

class CardFitVisual : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        content_ = std::make_unique<CardContent>();
        if (!content_->Load()) {
            for (const auto& e : content_->errors) ADD_FAILURE() << e.ToString();
        }
    }
    static void TearDownTestSuite() { content_.reset(); }
    static std::unique_ptr<CardContent> content_;
};
std::unique_ptr<CardContent> CardFitVisual::content_;

TEST_P(CardFitVisual, LongestBodyFitsThePanel) {
    const std::string language = GetParam();
    CardContent& content = *content_;
    ASSERT_TRUE(content.localization.SetCurrentLanguage(language)) << language;
    std::size_t units = 0;
    const PillData* pill = content.Longest(units);
    ASSERT_NE(pill, nullptr) << "no card body in " << language;

    PopupScreen screen;
    screen.Open(content, *pill);
    const Picture p = screen.Shot();
    visual::SavePicture(p, "card-longest-" + language + ".png");

    PillPopup& popup = *screen.popup;
    ui::Label& body = *popup.bodyTexts.at(0).Get();
    ui::Label& linked = *popup.bodyLinkedText.Get();
    const float size = body.FontSize();
    std::printf("[ card ] %s: longest body %s, %zu UTF-16 units, size %.0f, %zu + %zu lines\n",
                language.c_str(), pill->id.c_str(), units, static_cast<double>(size),
                body.LineCount(), linked.LineCount());
    EXPECT_EQ(size, static_cast<float>(PillBodyTextSize(units, content.settings)));

    // Body: what the first box cannot hold continues in the linked one, and that one
    // keeps every remaining line.
    EXPECT_EQ(body.Text(), content.localization.Translate(pill->BodyKey()));
    EXPECT_FALSE(linked.IsOverflowing())
        << language << " card " << pill->id << " at size " << size << ": "
        << linked.Layout().totalLines - linked.LineCount() << " line(s) left over";
    EXPECT_GT(linked.LineCount(), 0u) << "the linked box is not needed: it can be smaller";

    // Header texts fit their boxes at the sizes they chose.
    for (auto* label :
         {popup.regionNameText.Get(), popup.guardianNameText.Get(), popup.titleText.Get(),
          popup.dateText.Get(), popup.locationNameText.Get()}) {
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->IsOverflowing()) << label->GetNode().Name() << ": " << label->Text();
        EXPECT_FALSE(label->Text().empty()) << label->GetNode().Name();
    }

    // Every text has glyphs, and ink where it stands.
    for (ui::Label* label : screen.Labels()) {
        if (label->Text().empty() && label->OverflowSource() == nullptr) continue;
        EXPECT_TRUE(screen.view.HasGlyphs(*label))
            << label->GetNode().Name() << ": " << label->Text();
        EXPECT_GT(InkIn(p, label->GetRectTransform().CanvasBounds()), 50)
            << language << ": no ink in " << label->GetNode().Name();
    }

    // Outside the panel only the dimmed screen shows, the same colour everywhere.
    const engine::Rect panel = PillPopupLayout::kPanel;
    EXPECT_EQ(visual::DrawnOutside(p, panel), 0) << language << ": pixels drawn outside the panel";
    // And every element lies inside it.
    for (ui::Label* label : screen.Labels()) {
        const engine::Rect b = label->GetRectTransform().CanvasBounds();
        EXPECT_TRUE(visual::Inside(b, panel)) << label->GetNode().Name();
    }

    // The guardian's colours: the header band is the primary colour.
    const Color primary = ToEngineColor(content.settings.guardianPrimaryColors.at(pill->guardian));
    EXPECT_LT(Distance(p.At(static_cast<std::int32_t>(panel.x + 60),
                            static_cast<std::int32_t>(panel.y + 130)),
                       primary),
              6);
}

// Every card, not only the longest: a shorter body set in a bigger size can need
// more lines than the longest one.
TEST_P(CardFitVisual, EveryBodyFitsAtItsSize) {
    const std::string language = GetParam();
    CardContent& content = *content_;
    ASSERT_TRUE(content.localization.SetCurrentLanguage(language)) << language;
    PopupScreen screen;
    ui::Label& linked = *screen.popup->bodyLinkedText.Get();
    const float room =
        PillPopupLayout::kBodyLinked.y + PillPopupLayout::kBodyLinked.h - PillPopupLayout::kBody.y;
    float worst = 0;
    std::string worstId;
    for (const PillData& pill : content.pills) {
        screen.Open(content, pill);
        // The translated place, date and region fit their header boxes too.
        for (ui::Label* label : {screen.popup->locationNameText.Get(), screen.popup->dateText.Get(),
                                 screen.popup->regionNameText.Get()}) {
            EXPECT_FALSE(label->IsOverflowing())
                << language << " card " << pill.id << " " << label->GetNode().Name() << ": "
                << label->Text();
            EXPECT_TRUE(screen.view.HasGlyphs(*label)) << label->Text();
        }
        const auto& rest = linked.Layout();
        EXPECT_FALSE(rest.overflowing)
            << language << " card " << pill.id << " ("
            << Utf16Length(content.localization.Translate(pill.BodyKey())) << " units, size "
            << linked.FontSize() << "): " << rest.totalLines - rest.lines.size()
            << " line(s) left over";
        const float used =
            linked.GetRectTransform().AnchoredPosition().y +
            (rest.lines.empty() ? 0 : rest.lines.back().top + rest.lines.back().height) -
            PillPopupLayout::kBody.y;
        if (used > worst) {
            worst = used;
            worstId = pill.id;
        }
    }
    std::printf("[ card ] %s: fullest body %s uses %.0f of %.0f units of height\n",
                language.c_str(), worstId.c_str(), static_cast<double>(worst),
                static_cast<double>(room));
}

INSTANTIATE_TEST_SUITE_P(Languages, CardFitVisual,
                         ::testing::Values("English", "Italian", "Arabic"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param);
                         });

// Arabic body text starts at the right: the first word is the rightmost piece of
// the first line, and a short last line hugs the right edge.
TEST(CardFitVisualArabic, BodyRunsRightToLeft) {
    CardContent content;
    ASSERT_TRUE(content.Load());
    ASSERT_TRUE(content.localization.SetCurrentLanguage("Arabic"));
    std::size_t units = 0;
    const PillData* pill = content.Longest(units);
    ASSERT_NE(pill, nullptr);
    PopupScreen screen;
    screen.Open(content, *pill);
    const Picture p = screen.Shot();

    ui::Label& body = *screen.popup->bodyTexts.at(0).Get();
    ui::Label& linked = *screen.popup->bodyLinkedText.Get();
    EXPECT_TRUE(body.IsRightToLeft());
    EXPECT_TRUE(linked.IsRightToLeft());
    EXPECT_EQ(body.Horizontal(), ui::HorizontalAlign::Right);

    const auto& layout = body.Layout();
    ASSERT_FALSE(layout.lines.empty());
    const ui::TextLine& first = layout.lines.front();
    float firstWordX = 0, rightmost = -1e9f;
    for (std::size_t i = first.firstPiece; i < first.firstPiece + first.pieceCount; ++i) {
        const ui::TextPiece& piece = layout.pieces[i];
        if (piece.word == 0) firstWordX = piece.x + piece.width;
        rightmost = std::max(rightmost, piece.x + piece.width);
    }
    EXPECT_NEAR(firstWordX, rightmost, 1.0f) << "the first word is not at the right end";

    // On screen: the linked box's last line is short and sits at the right.
    const auto& rest = linked.Layout();
    ASSERT_FALSE(rest.lines.empty());
    const ui::TextLine& last = rest.lines.back();
    const engine::Rect box = linked.GetRectTransform().CanvasBounds();
    const engine::Rect lastLine{box.x, box.y + last.top, box.w, last.height};
    const float w = box.w;
    if (last.width < w * 0.6f) {
        EXPECT_GT(InkIn(p, {box.x + w * 0.85f, lastLine.y, w * 0.15f, lastLine.h}), 50);
        EXPECT_EQ(InkIn(p, {box.x, lastLine.y, w * 0.3f, lastLine.h}), 0);
    }
}

}  // namespace
}  // namespace zt::game
