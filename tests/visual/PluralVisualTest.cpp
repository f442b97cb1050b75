// Counted texts in Arabic drawn through the real label and shaper, for 1, 2, 5 and
// 11 moves (plural-Arabic.png under artifacts/): each form is shaped with every
// glyph, fits its box, reads right to left, and spells or shows the number as its
// form wants. The level and completed popups will show these same texts.

#include <gtest/gtest.h>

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
#include "game/flow/SceneBuilders.hpp"
#include "game/util/EngineUtils.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;
using namespace visual;

TEST(PluralVisual, ArabicMovesForOneTwoFiveAndEleven) {
    engine::EngineLoop loop;
    Offscreen view;
    engine::Localization localization;
    ContentErrors errors;
    ASSERT_TRUE(localization.LoadFromFile(DataPath("Localization.csv"), errors));
    ASSERT_TRUE(localization.SetCurrentLanguage("Arabic"));
    engine::Node& root = loop.Scenes().CreateScene("Plurals").CreateNode("Canvas");
    auto& canvas = root.AddComponent<ui::UiCanvas>();
    canvas.SetTextShaper(&view.shaper);
    canvas.SetScreenSize(kWidth, kHeight);

    const std::string preview =
        LocalizationKey::Format(LocalizationKey::LevelPreviewText, ELimit::Moves);
    struct Row {
        int moves;
        bool showsNumber;  // one and two are spelled out in the noun
        ui::Label* preview = nullptr;
        ui::Label* limit = nullptr;
    };
    std::vector<Row> rows = {{1, false, nullptr, nullptr},
                             {2, false, nullptr, nullptr},
                             {5, true, nullptr, nullptr},
                             {11, true, nullptr, nullptr}};
    float y = -600;
    for (Row& row : rows) {
        const std::string n = std::to_string(row.moves);
        row.preview = &CenteredLabel(root, "Preview" + n, y, {1000, 110}, 56, {240, 236, 226, 255});
        row.preview->SetText(localization.TranslatePlural(preview, row.moves));
        row.limit =
            &CenteredLabel(root, "Limit" + n, y + 130, {1000, 110}, 56, {240, 236, 226, 255});
        row.limit->SetText(Utils::GetLocalizedLimit(localization, ELimit::Moves, row.moves));
        for (ui::Label* label : {row.preview, row.limit}) label->SetRightToLeft(true);
        y += 320;
    }
    for (int i = 0; i < 2; ++i) loop.Frame(1.0f / 30.0f);
    const Picture p = view.Shot(loop, engine::Color::Rgb(58, 92, 110));
    SavePicture(p, "plural-Arabic.png");

    std::vector<std::string> seen;
    for (const Row& row : rows) {
        for (ui::Label* label : {row.preview, row.limit}) {
            SCOPED_TRACE(label->Text());
            EXPECT_TRUE(view.HasGlyphs(*label));
            EXPECT_FALSE(label->IsOverflowing());
            EXPECT_GT(InkIn(p, label->GetRectTransform().CanvasBounds()), 50);
            EXPECT_EQ(label->Text().find(std::to_string(row.moves)) != std::string::npos,
                      row.showsNumber);
            EXPECT_EQ(label->Text().find('{'), std::string::npos);
            seen.push_back(label->Text());
        }
    }
    // Four counts, four different forms of each text (5 takes few, 11 many).
    for (std::size_t i = 0; i < seen.size(); ++i) {
        for (std::size_t j = i + 1; j < seen.size(); ++j) EXPECT_NE(seen[i], seen[j]);
    }
}

}  // namespace
}  // namespace zt::game
