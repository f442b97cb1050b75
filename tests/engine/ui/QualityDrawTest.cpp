// The engine's quality changes what is drawn: soft edges on every shape a
// canvas draws, the share of particles a burst or a rate gives, and the detail
// of the noise in the material effects. High is the authored picture.

#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestSupport.hpp"
#include "engine/effects/Material.hpp"
#include "engine/effects/MaterialEffects.hpp"
#include "engine/effects/NoiseField.hpp"
#include "engine/effects/ParticleSystem.hpp"
#include "engine/ui/UiMath.hpp"

namespace zt::engine::ui::test {
namespace {

// Compares what High and Low quality draw by counting the output instead of looking at pixels. The
// canvas tests draw one round disc through a counting renderer and compare triangles and fully
// transparent vertices. The effect tests need no canvas scene: they count live particles after a
// burst or a second of steady emission, and the cells that the dissolve and cut-out effects visit
// at each quality.
struct Drawn {
    std::int64_t triangles = 0;
    std::size_t clearVertices = 0;  // alpha 0: the outer ring of a soft edge
};

// The disc's colour is fully opaque, so a vertex with alpha 0 can only come from a soft edge.
class QualityDraw : public UiFixture {
protected:
    QualityDraw() {
        Image& disc =
            ImageOn(Box(CanvasNode(), "Disc", {540, 960}, {300, 300}), {90, 160, 60, 255});
        disc.SetShape(ImageShape::Circle);
        loop.Frame(0.1f);
    }
    // Sets the quality on the loop and leaves it there, so later draws in the same test start from
    // it. The renderer is new on each call, which keeps the counts of one draw out of the next.
    Drawn DrawAt(Quality quality) {
        loop.SetQuality(quality);
        CountingRenderer renderer(1080, 1920);
        Canvas drawing(renderer);
        drawing.Begin();
        UiCanvas::DrawAll(loop, drawing);
        drawing.End();
        Drawn d;
        d.triangles = renderer.triangles;
        d.clearVertices =
            static_cast<std::size_t>(std::count_if(renderer.colors.begin(), renderer.colors.end(),
                                                   [](const Vertex& v) { return v.a == 0; }));
        return d;
    }
};

TEST_F(QualityDraw, LowDrawsHardEdgesWithFewerTrianglesAndHighSoftOnes) {
    const Drawn high = DrawAt(Quality::High);
    const Drawn low = DrawAt(Quality::Low);
    EXPECT_GT(high.clearVertices, 0u);
    EXPECT_EQ(low.clearVertices, 0u);
    EXPECT_LT(low.triangles, high.triangles);
    // And back: the canvas keeps no trace of the other setting.
    const Drawn again = DrawAt(Quality::High);
    EXPECT_EQ(again.triangles, high.triangles);
    EXPECT_EQ(again.clearVertices, high.clearVertices);
}

TEST_F(QualityDraw, AQualityChangeAsksForARedraw) {
    const std::uint64_t before = UiChangeStamp(loop);
    // A change of quality alters no node, yet it must change the stamp, or a screen that redraws
    // only on a new stamp would keep the old picture. Setting the same quality again must leave
    // the stamp alone.
    loop.SetQuality(Quality::Low);
    EXPECT_NE(UiChangeStamp(loop), before);
    const std::uint64_t low = UiChangeStamp(loop);
    loop.SetQuality(Quality::Low);
    EXPECT_EQ(UiChangeStamp(loop), low);
}

TEST(QualityEffects, LowGivesASmallerShareOfParticles) {
    struct Case {
        Quality quality;
        std::int32_t burst;  // of 100
        std::int32_t rated;  // after one second at 60 a second
    };
    // Read from the profile, so the expected counts follow if the share is tuned. A share of 0.5,
    // for example, would give 50 of 100 for the burst and 30 for the second at rate 60.
    const auto share = ProfileOf(Quality::Low).particleShare;
    for (const Case k : {Case{Quality::High, 100, 60},
                         Case{Quality::Low, static_cast<std::int32_t>(std::lround(100 * share)),
                              static_cast<std::int32_t>(60 * share)}}) {
        ParticleSettings settings;
        // Well above the 100 particles asked for, and the 10 second lifetime outlasts the one
        // second simulated, so neither the cap nor dying particles can lower the counts.
        settings.maxParticles = 512;
        settings.lifetimeMin = settings.lifetimeMax = 10;
        ParticleSystem bursts(settings);
        bursts.SetQuality(k.quality);
        bursts.Burst(100);
        EXPECT_EQ(bursts.AliveCount(), k.burst);

        settings.rate = 60;
        ParticleSystem steady(settings);
        steady.SetQuality(k.quality);
        for (int i = 0; i < 10; ++i) steady.Simulate(0.1f);
        // Ten steps of 0.1 may not add up to exactly one second in floating point, so one particle
        // either way is allowed.
        EXPECT_NEAR(steady.AliveCount(), k.rated, 1);
    }
    ParticleSystem one;
    one.SetQuality(Quality::Low);
    one.Burst(1);
    EXPECT_EQ(one.AliveCount(), 1) << "a burst asked for shows at least one spark";
}

TEST(QualityEffects, LowReadsTheNoiseInCoarserCells) {
    const NoiseField noise(40, 7);
    Material dissolve;
    dissolve.SetFloat(material::kDissolve, 0.01f);  // nearly whole: almost every cell drawn
    Material cutOut;
    cutOut.SetCutOutCount(1);
    cutOut.SetCutOutBox(0, {0, 0, 50, 50});
    const auto square = RoundedRectOutline({0, 0, 400, 400}, 0);
    CountingRenderer renderer(400, 400);
    Canvas canvas(renderer);
    canvas.Begin();
    const EffectStats highD = DrawDissolved(canvas, square, dissolve, noise, Quality::High);
    const EffectStats lowD = DrawDissolved(canvas, square, dissolve, noise, Quality::Low);
    const EffectStats highC = DrawCutOut(canvas, square, cutOut, noise, Quality::High);
    const EffectStats lowC = DrawCutOut(canvas, square, cutOut, noise, Quality::Low);
    canvas.End();
    EXPECT_GT(highD.cells, 1000);
    // Cells twice as wide and twice as high leave a quarter as many. The tenth allows for cells at
    // the border: with 1600 at High, Low may have 360 to 440.
    EXPECT_NEAR(lowD.cells * 4, highD.cells, highD.cells / 10);
    EXPECT_GT(highC.cells, 1000);
    EXPECT_NEAR(lowC.cells * 4, highC.cells, highC.cells / 10);
}

}  // namespace
}  // namespace zt::engine::ui::test
