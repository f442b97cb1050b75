/*
 * Puts a label and a BoldAvoider under a test canvas, switches the language and reads back the
 * label's base style. The rule checked is that a label authored exactly bold turns regular in
 * Chinese, Japanese and Korean and is bold again elsewhere. The avoider is given the fixture's
 * localization while its node is being built, and later language changes must reach it without a
 * frame being stepped.
 */
#include "game/ui/BoldAvoider.hpp"

#include <gtest/gtest.h>

#include "UiFrameworkFixture.hpp"
#include "engine/Localization.hpp"
#include "engine/ui/Label.hpp"

namespace zt::game {
namespace {

using engine::FontStyle;

class BoldAvoiderTest : public test::UiFrameworkFixture {
protected:
    BoldAvoiderTest() {
        // One row is enough: the header supplies the languages that SetCurrentLanguage has to
        // accept, and the cell texts are never looked at.
        ContentErrors errors;
        EXPECT_TRUE(localization.LoadFromText(
            "Key,English,Italian,Japanese,Chinese,Korean,Arabic\nK,a,b,c,d,e,f\n", "L.csv",
            errors));
    }
    // The avoider on the label's node, or on its parent when `onParent`.
    engine::ui::Label& Make(FontStyle authored, bool onParent = false) {
        engine::ui::Label* made = nullptr;
        canvasNode->Instantiate(
            [&](engine::Node& n) {
                // With onParent the label sits one level below the avoider, which then has to find
                // it among its children instead of on its own node.
                engine::Node& labelNode = onParent ? n.AddChild("Text") : n;
                made = &labelNode.AddComponent<engine::ui::Label>();
                // Set before the avoider is added, so the style it first meets is the authored
                // one.
                made->SetFontStyle(authored);
                n.AddComponent<BoldAvoider>().localization = &localization;
            },
            "Labelled");
        return *made;
    }
    engine::Localization localization;
};

TEST_F(BoldAvoiderTest, BoldStaysBoldExceptInChineseJapaneseAndKorean) {
    struct Case {
        FontStyle authored;
        const char* language;
        FontStyle expected;
    };
    const Case cases[] = {
        {FontStyle::Bold, "Italian", FontStyle::Bold},
        {FontStyle::Bold, "Arabic", FontStyle::Bold},
        {FontStyle::Bold, "Japanese", FontStyle::Regular},
        {FontStyle::Bold, "Chinese", FontStyle::Regular},
        {FontStyle::Bold, "Korean", FontStyle::Regular},
        {FontStyle::Regular, "Japanese", FontStyle::Regular},
        {FontStyle::Italic, "Japanese", FontStyle::Italic},          // not authored bold
        {FontStyle::BoldItalic, "Japanese", FontStyle::BoldItalic},  // not exactly bold
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.language);
        // The language is chosen before the label exists, so these cases cover the style a label
        // starts with; the next test covers a change on a living label.
        ASSERT_TRUE(localization.SetCurrentLanguage(k.language));
        for (bool onParent : {false, true}) {
            engine::ui::Label& label = Make(k.authored, onParent);
            EXPECT_EQ(label.BaseStyle(), k.expected) << "on parent: " << onParent;
        }
    }
}

TEST_F(BoldAvoiderTest, FollowsALanguageChangeBackToBold) {
    ASSERT_TRUE(localization.SetCurrentLanguage("Italian"));
    engine::ui::Label& label = Make(FontStyle::Bold);
    ASSERT_TRUE(localization.SetCurrentLanguage("Korean"));
    EXPECT_EQ(label.BaseStyle(), FontStyle::Regular);
    ASSERT_TRUE(localization.SetCurrentLanguage("English"));
    // The label is regular at this point, so getting bold back requires the avoider to have
    // remembered the authored style and not to judge by the current one.
    EXPECT_EQ(label.BaseStyle(), FontStyle::Bold);
}

TEST_F(BoldAvoiderTest, NotTranslatedMeansBoldWhateverWasAuthored) {
    engine::ui::Label& label = Make(FontStyle::Regular);
    BoldAvoider& avoider = *label.GetNode().GetComponent<BoldAvoider>();
    // The argument overrides both language and authored style: true forces bold on a label
    // authored regular, and false returns to the authored style.
    avoider.CheckBold(true);
    EXPECT_EQ(label.BaseStyle(), FontStyle::Bold);
    avoider.CheckBold(false);
    EXPECT_EQ(label.BaseStyle(), FontStyle::Regular);
}

TEST_F(BoldAvoiderTest, NoLabelAnywhereIsHarmless) {
    engine::Node& n = canvasNode->Instantiate(
        [&](engine::Node& node) { node.AddComponent<BoldAvoider>().localization = &localization; },
        "Empty");
    BoldAvoider& avoider = *n.GetComponent<BoldAvoider>();
    EXPECT_EQ(avoider.TextComponent(), nullptr);
    avoider.CheckBold();
    avoider.CheckBold(true);
    // The avoider still hears of the change with no label to restyle. Getting past this line
    // without a crash is the check.
    ASSERT_TRUE(localization.SetCurrentLanguage("Japanese"));
}

}  // namespace
}  // namespace zt::game
