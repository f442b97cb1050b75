/*
 * Recolours and re-pictures UI elements for a guardian and checks the result against the tables in
 * the shipped general settings. Each test builds a node on the canvas, wires the element's handles
 * to real images or labels, calls Reskin or ReskinLock and reads the graphic back. Elements read
 * their tables through a settings pointer or, when started by themselves, through a host. Missing
 * handles, table entries or settings must leave the graphics as they were, and a missing table
 * entry is also logged.
 */
#include "game/ui/ReskinnableElement.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsTestKit.hpp"
#include "UiFrameworkFixture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/ui/DrawingImage.hpp"
#include "game/ui/ReskinnableColor.hpp"
#include "game/ui/ReskinnableOutline.hpp"
#include "game/ui/ReskinnableSprite.hpp"
#include "game/ui/ReskinnableSpriteRenderer.hpp"
#include "game/ui/ReskinnableTextPro.hpp"
#include "rules/content/GeneralSettingsLoader.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;

// The settings are loaded anew for each test, so a test may erase entries without affecting the
// next one.
class ReskinnableTest : public test::UiFrameworkFixture {
protected:
    ReskinnableTest() {
        ContentErrors errors;
        // Not fatal, because gtest's fatal assertions can't be used in a constructor.
        EXPECT_TRUE(LoadGeneralSettings(test::DataPath("GeneralSettings.json"), settings, errors));
    }
    // Creates a node holding one T. The settings pointer is set before fill runs, so fill can
    // replace it, and fill must wire the handles because no other code here does. The node owns
    // the component; the returned reference lasts as long as that node.
    template <typename T, typename Fill>
    T& Make(Fill fill) {
        T* made = nullptr;
        canvasNode->Instantiate(
            [&](engine::Node& n) {
                made = &n.AddComponent<T>();
                made->settings = &settings;
                fill(n, *made);
            },
            "Reskinnable");
        return *made;
    }
    // The tables hold the rules' colour type while graphics return the engine's, so expected
    // values are converted before comparing.
    engine::Color C(const Color& c) const { return ToEngineColor(c); }

    GeneralSettings settings;
};

// The secondary handle is left unset on purpose: painting must skip it and still reach the glow.
TEST_F(ReskinnableTest, ColorPaintsEachPresentImageAndLockedUsesThePinColours) {
    ui::Image *primary = nullptr, *glow = nullptr;
    auto& element = Make<ReskinnableColor>([&](engine::Node& n, ReskinnableColor& r) {
        primary = &n.AddChild("P").AddComponent<ui::Image>();
        glow = &n.AddChild("G").AddComponent<ui::Image>();
        r.imageComponentPrimary = engine::MakeHandle(primary);
        r.imageComponentGlow = engine::MakeHandle(glow);  // no secondary
    });
    for (EGuardian g : {EGuardian::Art, EGuardian::Food, EGuardian::Nature}) {
        element.ReskinElement(g);
        EXPECT_EQ(primary->GetColor(), C(settings.guardianPrimaryColors.at(g)));
        EXPECT_EQ(glow->GetColor(), C(settings.guardianGlowColors.at(g)));
    }
    // Locking repaints the primary image alone. The glow keeps the colour of the last guardian in
    // the loop, which is Nature.
    element.ReskinLock();
    EXPECT_EQ(primary->GetColor(), C(settings.lockedPinPrimaryColor));
    EXPECT_EQ(glow->GetColor(), C(settings.guardianGlowColors.at(EGuardian::Nature)));  // kept
}

// The fill {1, 2, 3} and the width 5 are marker values: if a reskin touched more than the
// outline's colour, one of them would change.
TEST_F(ReskinnableTest, OutlineTakesThePrimaryColourAndKeepsItsWidth) {
    ui::Image* image = nullptr;
    auto& element = Make<ReskinnableOutline>([&](engine::Node& n, ReskinnableOutline& r) {
        image = &n.AddComponent<ui::Image>();
        image->SetOutline(5, {0, 0, 0, 255});
        image->SetColor({1, 2, 3, 255});
        r.outlineComponent = engine::MakeHandle(image);
    });
    element.Reskin(EGuardian::Design);
    EXPECT_EQ(image->OutlineColor(), C(settings.guardianPrimaryColors.at(EGuardian::Design)));
    EXPECT_FLOAT_EQ(image->OutlineWidth(), 5);
    EXPECT_EQ(image->GetColor(), (engine::Color{1, 2, 3, 255}));
    element.ReskinLock();  // nothing
    EXPECT_EQ(image->OutlineColor(), C(settings.guardianPrimaryColors.at(EGuardian::Design)));
}

TEST_F(ReskinnableTest, SpriteTakesTheIconOrTheSilhouette) {
    // The element's type picks the table: Portrait reads guardianIcons and Silhouette reads
    // guardianSilhouettes.
    for (auto type : {ReskinnableSpriteType::Portrait, ReskinnableSpriteType::Silhouette}) {
        DrawingImage* image = nullptr;
        auto& element = Make<ReskinnableSprite>([&](engine::Node& n, ReskinnableSprite& r) {
            image = &n.AddComponent<DrawingImage>();
            r.imageComponent = engine::MakeHandle(image);
            r.type = type;
        });
        element.Reskin(EGuardian::Drama);
        const auto& table = type == ReskinnableSpriteType::Portrait ? settings.guardianIcons
                                                                    : settings.guardianSilhouettes;
        EXPECT_EQ(image->Picture(), table.at(EGuardian::Drama));
        // The name alone would match even if no picture stood behind it; a drawing with content
        // shows that the name was resolved.
        EXPECT_FALSE(image->GetDrawing().empty());
    }
}

TEST_F(ReskinnableTest, SpriteRendererAndTextTakeTheSecondaryColour) {
    ui::Image* shape = nullptr;
    auto& renderer =
        Make<ReskinnableSpriteRenderer>([&](engine::Node& n, ReskinnableSpriteRenderer& r) {
            shape = &n.AddComponent<ui::Image>();
            // The handle is made for the base class Graphic, so this element can colour graphics
            // other than images.
            r.spriteRenderer = engine::MakeHandle<ui::Graphic>(shape);
        });
    ui::Label* label = nullptr;
    auto& text = Make<ReskinnableTextPro>([&](engine::Node& n, ReskinnableTextPro& r) {
        label = &n.AddComponent<ui::Label>();
        r.tmpTextComponent = engine::MakeHandle(label);
    });
    renderer.Reskin(EGuardian::Food);
    text.Reskin(EGuardian::Food);
    const engine::Color secondary = C(settings.guardianSecondaryColors.at(EGuardian::Food));
    EXPECT_EQ(shape->GetColor(), secondary);
    EXPECT_EQ(label->GetColor(), secondary);
}

TEST_F(ReskinnableTest, AGuardianMissingFromATableIsReportedAndLeavesTheColour) {
    // The element holds a pointer to these settings, so it sees the gap when it looks Art up.
    settings.guardianPrimaryColors.erase(EGuardian::Art);
    ui::Image* image = nullptr;
    auto& element = Make<ReskinnableColor>([&](engine::Node& n, ReskinnableColor& r) {
        image = &n.AddComponent<ui::Image>();
        image->SetColor({9, 9, 9, 255});
        r.imageComponentPrimary = engine::MakeHandle(image);
    });
    element.Reskin(EGuardian::Art);
    EXPECT_EQ(image->GetColor(), (engine::Color{9, 9, 9, 255}));
    EXPECT_TRUE(Logged("Art missing from guardianPrimaryColors"));
}

// These elements get no settings pointer of their own; the tables and the guardian both come from
// the host.
TEST_F(ReskinnableTest, ReskinOnStartTakesThePlayedLevelsGuardian) {
    test::FakeSettingsHost host;
    host.settings = &settings;
    // Builds a new label each time, so one result can't leak into the next. The colour is read as
    // soon as Instantiate returns, without running a frame, so the reskin on start must already
    // have happened by then.
    auto make = [&](bool onStart) {
        ui::Label* label = nullptr;
        canvasNode->Instantiate(
            [&](engine::Node& n) {
                label = &n.AddComponent<ui::Label>();
                label->SetColor({9, 9, 9, 255});
                auto& r = n.AddComponent<ReskinnableTextPro>();
                r.tmpTextComponent = engine::MakeHandle(label);
                r.reskinOnStart = onStart;
                r.host = &host;
            },
            "OnStart");
        return label->GetColor();
    };
    const engine::Color untouched{9, 9, 9, 255};
    EXPECT_EQ(make(true), untouched);  // no level being played
    host.levelGuardian = EGuardian::Nature;
    // A level is being played now, so the flag alone keeps the label untouched.
    EXPECT_EQ(make(false), untouched);
    EXPECT_EQ(make(true), C(settings.guardianSecondaryColors.at(EGuardian::Nature)));
}

TEST_F(ReskinnableTest, MissingPartsAndMissingEntriesLeaveTheElementAsItWas) {
    // No image at all: nothing painted, nothing to warn about.
    auto& bare = Make<ReskinnableColor>([](engine::Node&, ReskinnableColor&) {});
    bare.Reskin(EGuardian::Art);
    bare.ReskinLock();
    // A handle that was never set counts as a normal layout, unlike a guardian missing from a
    // table, which is logged.
    EXPECT_TRUE(logged.empty());

    // An image destroyed since: the handle reads null and the rest still paints.
    ui::Image *gone = nullptr, *kept = nullptr;
    auto& partial = Make<ReskinnableColor>([&](engine::Node& n, ReskinnableColor& r) {
        gone = &n.AddChild("Gone").AddComponent<ui::Image>();
        kept = &n.AddChild("Kept").AddComponent<ui::Image>();
        r.imageComponentPrimary = engine::MakeHandle(gone);
        r.imageComponentGlow = engine::MakeHandle(kept);
    });
    gone->GetNode().Destroy();
    // Lets the destruction finish before the element is used again.
    Frames(1);
    partial.Reskin(EGuardian::Food);
    EXPECT_EQ(kept->GetColor(), C(settings.guardianGlowColors.at(EGuardian::Food)));

    // A table without the guardian: the colour stays and the gap is named.
    GeneralSettings holes = settings;
    // Erased from a copy, so the fixture's own tables stay whole. The copy must outlive the
    // element's use of it, and the pointer is cleared further down.
    holes.guardianGlowColors.erase(EGuardian::Drama);
    partial.settings = &holes;
    // Still Food's glow from the reskin above, a real colour that a wrong repaint would visibly
    // replace.
    const engine::Color before = kept->GetColor();
    partial.Reskin(EGuardian::Drama);
    EXPECT_EQ(kept->GetColor(), before);
    EXPECT_TRUE(Logged("Reskinnable: Drama missing from guardianGlowColors"));

    // No tables at all (and no host to ask): nothing happens.
    partial.settings = nullptr;
    partial.Reskin(EGuardian::Art);
    EXPECT_EQ(kept->GetColor(), before);
}

}  // namespace
}  // namespace zt::game
