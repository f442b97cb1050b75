// The orb's walk over real shipped levels: the secondary path first, then the
// primary one, through cell centres and side middles, at its speeds, ending on
// the PrimaryEnd with the victory particles; the PATH_MOVE loop; reduce motion.

#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <string>
#include <vector>

#include "OrbKit.hpp"
#include "engine/Scene.hpp"
#include "game/level/OrbRoute.hpp"

namespace zt::game {
namespace {

using engine::Vec3;
using level_test::Find;
using level_test::kDt;
using level_test::OrbStage;
using level_test::ShippedLevel;

constexpr float kH = Orb::kCharacterHeight;

float Gap(Vec3 a, Vec3 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}

// Distance from `p` to the nearest segment of the route.
float OffRoute(const OrbRoute& route, Vec3 p) {
    const auto& pts = route.Points();
    float best = pts.empty() ? 1e9f : Gap(p, pts.front());
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const Vec3 a = pts[i - 1], b = pts[i];
        const Vec3 ab{b.x - a.x, b.y - a.y, b.z - a.z};
        const float len2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
        float t =
            len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y + (p.z - a.z) * ab.z) / len2 : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        best = std::min(best, Gap(p, {a.x + ab.x * t, a.y + ab.y * t, a.z + ab.z * t}));
    }
    return best;
}

TEST(OrbRoute, PassesThroughCellCentresAndTheMiddlesOfSharedSides) {
    const BoardGeometry board{{3, 3}, 1.0f};  // cell (1, 1) is the origin
    struct Case {
        const char* name;
        std::vector<Int2> cells;
        std::vector<Vec3> points;
        float length;
    };
    const Case cases[] = {
        {"one cell", {{2, 2}}, {{1, kH, 1}}, 0.0f},
        {"straight east",
         {{0, 0}, {1, 0}, {2, 0}},
         {{-1, kH, -1}, {-0.5f, kH, -1}, {0, kH, -1}, {0.5f, kH, -1}, {1, kH, -1}},
         2.0f},
        {"a curve turning north",
         {{0, 1}, {1, 1}, {1, 2}},
         {{-1, kH, 0}, {-0.5f, kH, 0}, {0, kH, 0}, {0, kH, 0.5f}, {0, kH, 1}},
         2.0f},
        {"going south and west",
         {{2, 2}, {2, 1}, {1, 1}},
         {{1, kH, 1}, {1, kH, 0.5f}, {1, kH, 0}, {0.5f, kH, 0}, {0, kH, 0}},
         2.0f},
    };
    for (const Case& c : cases) {
        const OrbRoute route(board, c.cells, kH);
        ASSERT_EQ(route.Points().size(), c.points.size()) << c.name;
        for (std::size_t i = 0; i < c.points.size(); ++i)
            EXPECT_LT(Gap(route.Points()[i], c.points[i]), 1e-5f) << c.name << " point " << i;
        EXPECT_NEAR(route.Length(), c.length, 1e-5f) << c.name;
        EXPECT_LT(Gap(route.At(0), c.points.front()), 1e-5f) << c.name;
        EXPECT_LT(Gap(route.At(1), c.points.back()), 1e-5f) << c.name;
    }
    // Sampled by length: halfway round the curve is the centre of its corner cell.
    const OrbRoute curve(board, cases[2].cells, kH);
    EXPECT_LT(Gap(curve.At(0.5f), {0, kH, 0}), 1e-5f);
    EXPECT_LT(Gap(curve.At(0.25f), {-0.5f, kH, 0}), 1e-5f);
}

// Particles simulated on the ground are drawn through GroundToCanvas; the orb
// and the creature through Ground and ToCanvas. All three must agree, with north
// up the screen and height shown as a lift.
TEST(WorldView, GroundPointsAndGroundParticlesLandOnTheSamePixels) {
    engine::EngineLoop loop;
    engine::Scene& scene = loop.Scenes().CreateScene("View");
    level_test::Sight sight(scene);
    sight.camera->GetNode().GetTransform().position = {1.5f, 20, -2};
    sight.view.rect = {40, 60, 1000, 1800};
    sight.camera->screenSize = {1000, 1800};
    const WorldView& v = sight.view;
    const engine::Affine2D ground = v.GroundToCanvas();
    for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{1.5f, 0, -2}, Vec3{-3, 0, 4.5f}, Vec3{2, 0, 7}}) {
        const engine::PointF a = v.Ground(p), b = ground.Apply({p.x, p.z});
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
    }
    const engine::PointF centre = v.Ground({1.5f, 0, -2});
    EXPECT_NEAR(centre.x, 40 + 500, 1e-3f) << "the camera's spot is the rectangle's middle";
    EXPECT_NEAR(centre.y, 60 + 900, 1e-3f);
    EXPECT_LT(v.Ground({1.5f, 0, 0}).y, centre.y) << "north is up";
    EXPECT_GT(v.Ground({3, 0, -2}).x, centre.x) << "east is right";
    EXPECT_NEAR(v.Ground({2.5f, 0, -2}).x - centre.x, v.PixelsPerUnit(), 1e-3f);
    EXPECT_LT(v.ToCanvas({1.5f, 1, -2}).y, centre.y) << "height lifts up the screen";
    EXPECT_NEAR(v.ToCanvas({1.5f, 1, -2}).x, centre.x, 1e-3f);
}

// A level left while the view still draws: the orb is gone, the list skips it.
TEST(WorldPieceList, APieceDestroyedBeforeTheViewIsSkipped) {
    OrbStage stage(ShippedLevel(true), true);  // the creature is off: only the orb draws
    level_test::Sight sight(*stage.scene);
    WorldPieceList pieces;
    pieces.Add(*stage.orb);
    pieces.Add(*stage.creature);
    stage.Complete();
    stage.Frames(2);
    EXPECT_TRUE(pieces.NeedsRedraw()) << "the orb walks";
    sight.canvas.Begin();
    pieces.DrawWorld(sight.canvas, sight.view);
    sight.canvas.End();
    EXPECT_GT(sight.renderer.vertices, 0u);
    stage.orb->GetNode().Destroy();
    stage.Frames(1);
    sight.renderer.vertices = 0;
    sight.canvas.Begin();
    pieces.DrawWorld(sight.canvas, sight.view);
    pieces.DrawOverlay(sight.canvas, sight.view);
    sight.canvas.End();
    EXPECT_EQ(sight.renderer.vertices, 0u);
    EXPECT_FALSE(pieces.NeedsRedraw());
}

struct Arrival {
    Int2 cell;
    float time;
    Vec3 at;
};

class OrbWalk : public ::testing::TestWithParam<bool> {};

// Both kinds of shipped level: the orb leaves the Start, follows the secondary
// path (if any) at 3 cells a second, then the primary one over 5 s, never off
// its route, and stops on the PrimaryEnd.
TEST_P(OrbWalk, SecondaryPathThenPrimaryPathEndingOnThePrimaryEnd) {
    const bool twoEnded = GetParam();
    const LevelData& level = ShippedLevel(twoEnded);
    OrbStage stage(level, /*completedBefore=*/true);  // the orb alone
    const auto& secondary = stage.attempt->SecondaryPath();
    const auto& primary = stage.attempt->PrimaryPath();
    const Int2 start = Find(level.Tiles(), ETile::Start);
    const Int2 end1 = Find(level.Tiles(), ETile::PrimaryEnd);
    const Int2 end2 = Find(level.Tiles(), ETile::SecondaryEnd);
    ASSERT_EQ(secondary.empty(), !twoEnded) << level.id;
    EXPECT_LT(Gap(stage.orb->Position(), stage.board.CellCenter(start) + Vec3{0, kH, 0}), 1e-5f)
        << "it waits above the Start";

    std::vector<Arrival> arrivals;
    float clock = 0;
    stage.orb->Reached.SubscribeForever([&](Int2 cell) {
        arrivals.push_back({cell, clock, stage.orb->Position()});
    });
    stage.Complete();
    EXPECT_TRUE(stage.orb->IsWalking());
    EXPECT_STREQ(stage.orb->Activity(), "orb walking");

    const OrbRoute first(stage.board, twoEnded ? secondary : primary, kH);
    const OrbRoute second(stage.board, primary, kH);
    float worst = 0;
    constexpr float dt = 1.0f / 60.0f;  // small frames: each leg ends within one
    while (stage.orb->IsWalking() && clock < 30) {
        stage.device.Update(dt);
        stage.engine.Frame(dt);
        clock += dt;
        const OrbRoute& on = arrivals.empty() ? first : second;
        worst = std::max(worst, OffRoute(on, stage.orb->Position()));
    }
    EXPECT_LT(worst, 1e-4f) << "the orb left its route";
    EXPECT_FALSE(stage.orb->IsWalking());
    EXPECT_EQ(stage.orb->Activity(), nullptr);
    EXPECT_EQ(stage.walkEnds, 1);

    const float secondaryTime = static_cast<float>(secondary.size()) / 3.0f;  // cells a second
    if (twoEnded) {
        EXPECT_EQ(secondary.front(), start);
        EXPECT_EQ(secondary.back(), end2);
        EXPECT_EQ(primary.front(), end2) << "the primary path goes on from the SecondaryEnd";
        ASSERT_EQ(arrivals.size(), 2u);
        EXPECT_EQ(arrivals[0].cell, end2);
        EXPECT_NEAR(arrivals[0].time, secondaryTime, 2 * dt);
        EXPECT_LT(Gap(arrivals[0].at, stage.board.CellCenter(end2) + Vec3{0, kH, 0}), 1e-5f);
    } else {
        EXPECT_EQ(primary.front(), start);
        ASSERT_EQ(arrivals.size(), 1u);
    }
    EXPECT_EQ(arrivals.back().cell, end1);
    EXPECT_NEAR(arrivals.back().time, (twoEnded ? secondaryTime : 0.0f) + 5.0f, 3 * dt);
    EXPECT_LT(Gap(stage.orb->Position(), stage.board.CellCenter(end1) + Vec3{0, kH, 0}), 1e-5f);
    EXPECT_GT(stage.orb->ParticleCount(), 0) << "victory particles at the end";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, OrbWalk, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "TwoEnded" : "OneEnded";
                         });

TEST(OrbSound, PathMoveLoopsDuringTheWalkAndFadesAtItsEndOrWhenTheOrbGoes) {
    {
        OrbStage stage(ShippedLevel(true), true);
        stage.Complete();
        stage.Frames(2);
        const auto played = stage.Played();
        EXPECT_EQ(std::count(played.begin(), played.end(), "PATH_MOVE"), 1);
        EXPECT_TRUE(stage.orb->MoveSoundPlaying());
        EXPECT_EQ(stage.device.PlayingCount(), 1u);
        stage.RunUntil([&] { return !stage.orb->IsWalking(); });
        EXPECT_FALSE(stage.orb->MoveSoundPlaying());
        stage.Frames(8);  // past the 0.5 s fade
        EXPECT_EQ(stage.device.PlayingCount(), 0u);
    }
    {
        // The level is left while the orb walks.
        OrbStage stage(ShippedLevel(true), true);
        stage.Complete();
        stage.Frames(4);
        EXPECT_EQ(stage.device.PlayingCount(), 1u);
        stage.orb->GetNode().Destroy();
        stage.Frames(8);
        EXPECT_EQ(stage.device.PlayingCount(), 0u);
    }
}

TEST(OrbReduceMotion, TheWalkIsShortAndStillEndsOnThePrimaryEnd) {
    const LevelData& level = ShippedLevel(true);
    OrbStage stage(level, true);
    stage.engine.GetTime().SetReduceMotion(true);
    stage.Complete();
    const float took = stage.RunUntil([&] { return stage.walkEnds > 0; });
    EXPECT_LE(took, 2 * Orb::kReducedWalk + 2 * kDt);
    EXPECT_EQ(stage.walkEnds, 1);
    EXPECT_LT(Gap(stage.orb->Position(),
                  stage.board.CellCenter(Find(level.Tiles(), ETile::PrimaryEnd)) + Vec3{0, kH, 0}),
              1e-5f);
    // No idle pulse asks for frames once the particles are gone.
    stage.RunUntil([&] { return stage.orb->ParticleCount() == 0; });
    EXPECT_FALSE(stage.orb->NeedsRedraw());
}

// Bobbing and pulsing are not worth a frame each: they ask for about twelve a second.
TEST(OrbIdle, IdleLoopsAskForFramesAtALowRate) {
    OrbStage stage(ShippedLevel(false), false);
    level_test::Sight sight(*stage.scene);
    sight.Draw({stage.orb, stage.creature});
    int orbAsked = 0, creatureAsked = 0;
    for (int i = 0; i < 120; ++i) {  // two seconds
        stage.engine.Frame(1.0f / 60.0f);
        const bool orb = stage.orb->NeedsRedraw(), creature = stage.creature->NeedsRedraw();
        orbAsked += orb;
        creatureAsked += creature;
        if (orb || creature) sight.Draw({stage.orb, stage.creature});
    }
    for (const int asked : {orbAsked, creatureAsked}) {
        EXPECT_GE(asked, 16);
        EXPECT_LE(asked, 30);
    }
}

// Left alone a while, the level stops breathing and lets the window sleep; a
// touch wakes the loops, which then ask for their next redraw.
TEST(OrbIdle, IdleLoopsRestWhenNobodyTouchesAndWakeOnInput) {
    OrbStage stage(ShippedLevel(false), false);
    level_test::Sight sight(*stage.scene);
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            stage.engine.Frame(1.0f / 30.0f);
            if (stage.orb->NeedsRedraw() || stage.creature->NeedsRedraw())
                sight.Draw({stage.orb, stage.creature});
        }
    };
    frames(30 * 10);
    frames(1);
    EXPECT_FALSE(stage.orb->NeedsRedraw());
    EXPECT_FALSE(stage.creature->NeedsRedraw());
    EXPECT_EQ(stage.engine.SecondsUntilDue(), std::numeric_limits<double>::infinity());
    stage.engine.NoteInput();
    frames(1);
    EXPECT_LE(stage.engine.SecondsUntilDue(), 1.0 / 12.0 + 1e-6);
}

TEST(OrbQuality, LowQualityBurstsFewerVictoryParticles) {
    auto burst = [](engine::Quality quality) {
        OrbStage stage(ShippedLevel(false), true);
        stage.engine.SetQuality(quality);
        stage.engine.GetTime().SetReduceMotion(true);  // no trail: the burst alone
        stage.Complete();
        stage.RunUntil([&] { return stage.walkEnds > 0; });
        return stage.orb->ParticleCount();
    };
    const int high = burst(engine::Quality::High), low = burst(engine::Quality::Low);
    EXPECT_GT(high, 150);
    EXPECT_GT(low, 0);
    EXPECT_LT(low, high / 2);
}

}  // namespace
}  // namespace zt::game
