// The orb's walk and the crystal catch on a real shipped two-ended level, drawn
// offscreen over a plain board and saved under artifacts/: orb-walk.png (the orb
// on the primary path with its trail), orb-victory.png (the burst in the
// guardian's colours where the walk ends), crystal-catch.png (the crystal in front
// of the darkened view, the row of twenty slots and "2/20") and
// crystal-caught.png (the crystal in its slot, "3/20"); and creature-flee.png
// (the creature fading away on a level with one end). Checked: the orb shows in
// its guardian's colour where it stands, the cover darkens the board, the
// counter the driver reads is drawn where the dump says.

#include <gtest/gtest.h>

#include <string>

#include "../game/level/OrbKit.hpp"
#include "VisualTestKit.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/debug/ScreenReader.hpp"

namespace zt::game {
namespace {

namespace ui = engine::ui;
using namespace visual;
using level_test::BoardStandIn;
using level_test::OrbStage;

struct Stage : OrbStage {
    Offscreen view;
    BoardStandIn* board = nullptr;

    explicit Stage(const LevelData& level) : OrbStage(level, false, CrystalCount{3, 20}) {
        canvasNode->GetComponent<ui::UiCanvas>()->SetTextShaper(&view.shaper);
        engine::Node& node = canvasNode->AddChild("Board");
        ui::RectTransform::Of(node).Stretch();
        board = &node.AddComponent<BoardStandIn>();
        board->Setup(scene->CreateNode("World"), OrbStage::board, &attempt->CurrentTiles(),
                     level.activeDimensions, orb->Colors().particles);
        board->Add(*orb);
        board->Add(*creature);
        Frames(1);
    }
    Picture Shot() { return view.Shot(engine, engine::Color{0, 0, 0, 255}); }
    // Pixels (every 4th) within `tolerance` of the colour.
    static int Near(const Picture& p, engine::Color c, int tolerance) {
        int n = 0;
        for (std::int32_t y = 0; y < p.h; y += 4) {
            for (std::int32_t x = 0; x < p.w; x += 4) n += Distance(p.At(x, y), c) < tolerance;
        }
        return n;
    }
    static double Brightness(const Picture& p) {
        double sum = 0;
        for (std::int32_t y = 0; y < p.h; y += 8) {
            for (std::int32_t x = 0; x < p.w; x += 8) {
                const engine::Color c = p.At(x, y);
                sum += c.r + c.g + c.b;
            }
        }
        return sum / ((p.w / 8) * (p.h / 8));
    }
};

TEST(OrbVisual, TheWalkAndTheCrystalCatchOnAShippedLastLevel) {
    const LevelData& level = level_test::ShippedLevel(true);
    Stage stage(level);
    SCOPED_TRACE(level.id);
    const Picture still = stage.Shot();
    SavePicture(still, "orb-start.png");

    const Int2 end1 = level_test::Find(level.Tiles(), ETile::PrimaryEnd);
    bool onPrimary = false;
    stage.orb->Reached.SubscribeForever([&](Int2 cell) { onPrimary = onPrimary || cell != end1; });
    int firstPart = 0, inserted = 0;
    stage.creature->OnCatchSequenceFirstPartEnd.SubscribeForever([&] { ++firstPart; });
    stage.creature->OnCrystalInventoryInsertion.SubscribeForever([&] { ++inserted; });
    stage.Complete();
    stage.RunUntil([&] { return onPrimary; });
    stage.RunUntil([] { return false; }, 2.0f);  // well along the primary path
    ASSERT_TRUE(stage.orb->IsWalking());
    const Picture walk = stage.Shot();
    SavePicture(walk, "orb-walk.png");
    EXPECT_GT(Stage::Near(walk, stage.orb->Colors().sphere, 40), 20)
        << "the orb's guardian colour shows";
    EXPECT_GT(stage.orb->ParticleCount(), 5) << "a trail follows it";

    stage.RunUntil([&] { return stage.walkEnds > 0; });
    stage.Frames(3);
    const Picture victory = stage.Shot();
    SavePicture(victory, "orb-victory.png");
    EXPECT_GT(stage.orb->ParticleCount(), 100) << "the victory burst";
    EXPECT_GT(Stage::Near(victory, stage.orb->Colors().sphere, 40), 30)
        << "in the guardian's colours";

    stage.RunUntil([&] { return firstPart > 0; });
    ASSERT_EQ(firstPart, 1);
    const Picture front = stage.Shot();
    SavePicture(front, "crystal-catch.png");
    EXPECT_LT(Stage::Brightness(front), Stage::Brightness(walk) * 0.75)
        << "the cover darkens the view";
    ScreenReader reader(stage.engine, nullptr);
    auto counter = [&]() -> ScreenElement {
        for (const ScreenElement& e : reader.Elements(kWidth, kHeight)) {
            if (e.id == "label:CrystalCounter") return e;
        }
        return {};
    };
    const ScreenElement before = counter();
    EXPECT_EQ(before.text, "2/20");
    EXPECT_GT(InkIn(front, before.rect), 30) << "the counter is drawn where the dump says";

    stage.RunUntil([&] { return inserted > 0; });
    stage.Frames(2);
    const Picture caught = stage.Shot();
    SavePicture(caught, "crystal-caught.png");
    EXPECT_EQ(counter().text, "3/20");
}

// On a level with one end the creature drifts away from the orb and fades.
TEST(OrbVisual, TheCreatureFleesOnAShippedLevelWithOneEnd) {
    const LevelData& level = level_test::ShippedLevel(false);
    Stage stage(level);
    SCOPED_TRACE(level.id);
    int fled = 0;
    stage.creature->OnFlee.SubscribeForever([&] { ++fled; });
    stage.Complete();
    stage.RunUntil([&] { return fled > 0; });
    stage.RunUntil([&] { return stage.creature->Dissolve() >= 0.4f; });
    ASSERT_EQ(fled, 1);
    ASSERT_TRUE(stage.creature->IsShown());
    const Picture flee = stage.Shot();
    SavePicture(flee, "creature-flee.png");
    stage.RunUntil([&] { return stage.creature->Phase() == CreaturePhase::Gone; });
    stage.RunUntil([] { return false; }, 2.0f);  // the burst is gone too
    const Picture gone = stage.Shot();
    // The fading wisp is still there to see, and nothing of it is left after
    // (the Start's badge and the orb's highlight stay in both).
    const engine::Color wisp{236, 250, 255, 255};
    EXPECT_GT(Stage::Near(flee, wisp, 60), Stage::Near(gone, wisp, 60) + 20);
}

}  // namespace
}  // namespace zt::game
