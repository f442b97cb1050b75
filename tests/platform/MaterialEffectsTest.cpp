/*
 * Draws dissolve and cut-out effects into a 96 x 96 software-rendered image and judges them by the
 * pixels that come out. Each pixel test sets properties on the shared material, calls Draw, then
 * reads single pixels with At or a whole channel with Sum. Because every Draw starts from a black
 * frame, a test can change one property and draw again without traces of the last picture. The
 * first test needs no image and covers the material's own storage.
 */
#include "engine/effects/MaterialEffects.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "PlatformTestSupport.hpp"
#include "engine/render/Canvas.hpp"
#include "platform/headless/SoftwareRenderer.hpp"

namespace zt::engine {
namespace {

using platform::SoftwareRenderer;
using platform::test::PixelAt;
using platform::test::Rgba;

TEST(Material, PropertiesFallBackUntilSetAndEveryChangeBumpsTheVersion) {
    Material m;
    EXPECT_EQ(m.GetFloat("_Dissolve", 0.25f), 0.25f);
    EXPECT_FALSE(m.HasColor("_Color"));
    const auto v0 = m.Version();
    m.SetFloat("_Dissolve", 0.5f);
    m.SetColor("_Color", {1, 2, 3, 4});
    EXPECT_EQ(m.GetFloat("_Dissolve", 0.25f), 0.5f);
    EXPECT_EQ(m.GetColor("_Color"), (Color{1, 2, 3, 4}));
    // Two setters ran since v0 was taken, one float and one colour, and each adds one to the
    // version.
    EXPECT_EQ(m.Version(), v0 + 2);

    m.SetCutOutCount(9);  // at most four boxes
    EXPECT_EQ(m.CutOutCount(), Material::kMaxCutOutBoxes);
    m.SetCutOutBox(7, {1, 1, 1, 1});  // out of range: ignored, not a crash
    EXPECT_EQ(m.CutOutBox(7), Rect{});
}

class EffectPixels : public ::testing::Test {
protected:
    // Renders one complete frame, either the dissolved disc or the cut-out square, with whatever
    // the material holds at that moment.
    void Draw(bool dissolve) {
        screen.BeginFrame(0, 0, 0);
        canvas.Begin();
        if (dissolve) {
            DrawDissolved(canvas, disc, material, noise);
        } else {
            DrawCutOut(canvas, square, material, noise);
        }
        canvas.End();
    }
    Rgba At(int x, int y) { return PixelAt(screen.CurrentPixels(), screen.Width(), x, y); }
    double Sum(int channel) {
        double sum = 0;
        for (int y = 0; y < 96; ++y) {
            for (int x = 0; x < 96; ++x) sum += At(x, y)[static_cast<std::size_t>(channel)];
        }
        // Dividing by 255 turns the sum into a count of fully lit pixels, so it can be compared
        // directly with an area in pixels.
        return sum / 255.0;
    }

    // Members are built in the order they are declared, and canvas takes screen in its
    // constructor, so screen must stay first.
    SoftwareRenderer screen{96, 96};
    Canvas canvas{screen};
    NoiseField noise{24, 3};
    Material material;
    std::vector<PointF> disc = CircleOutline({48, 48}, 40, 64);
    std::vector<PointF> square = {{8, 8}, {88, 8}, {88, 88}, {8, 88}};
};

TEST_F(EffectPixels, DissolveBurnsTheShapeAwayAsTheAmountRisesAndNeverDrawsOutsideIt) {
    material.SetColor(material::kColor, {255, 0, 0, 255});
    material.SetColor(material::kEdgeColor, {0, 255, 0, 255});
    const double area = std::numbers::pi * 40 * 40;
    // Twice the disc's area is more than the first drawing can reach, so the falling-red check
    // also passes for amount 0.
    double previous = area * 2;
    for (const float amount : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}) {
        material.SetFloat(material::kDissolve, amount);
        Draw(true);
        const double red = Sum(0);
        if (amount == 0.0f) {
            EXPECT_NEAR(red, area, area * 0.02);
        }
        if (amount == 1.0f) {
            // Red is the fill and green is the edge, so both must be gone once the shape is fully
            // dissolved.
            EXPECT_EQ(red + Sum(1), 0);
        }
        EXPECT_LT(red, previous) << "amount " << amount;
        previous = red;
        if (amount > 0 && amount < 1) {
            // The fill has no green in it, so any green must come from the edge colour.
            EXPECT_GT(Sum(1), 0) << "a glowing front at " << amount;
        }
        for (int y = 0; y < 96; ++y) {
            for (int x = 0; x < 96; ++x) {
                const double d = std::hypot(x + 0.5 - 48, y + 0.5 - 48);
                // Distances are taken from pixel centres. The disc has radius 40, and the extra
                // 1.5 pixels leave room for pixels on the rim.
                if (d > 41.5) {
                    ASSERT_EQ(At(x, y)[0] + At(x, y)[1], 0) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(EffectPixels, TranslucentCellsDoNotOverlapAtTheirSeams) {
    material.SetColor(material::kColor, {255, 255, 255, 128});
    // Fill and edge share one colour, so a pixel's value shows how often it was blended, not which
    // part covered it.
    material.SetColor(material::kEdgeColor, {255, 255, 255, 128});
    material.SetFloat(material::kDissolve, 0.01f);  // cells, nearly all still there
    Draw(true);
    // Inside the disc every pixel is either untouched or blended exactly once.
    for (int y = 20; y < 76; ++y) {
        for (int x = 20; x < 76; ++x) {
            const int v = At(x, y)[0];
            // White at alpha 128 over black gives 128. A second blend on the same pixel would give
            // about 192 and fail.
            ASSERT_TRUE(v == 0 || std::abs(v - 128) <= 1) << x << "," << y << " = " << v;
        }
    }
}

TEST_F(EffectPixels, CutOutRemovesWhatTheBoxesCoverOrKeepsOnlyThatWhenInverted) {
    material.SetColor(material::kColor, {255, 255, 255, 255});
    material.SetFloat(material::kNoise, 0);
    material.SetCutOutCount(1);
    material.SetCutOutBox(0, {0, 0, 48, 96});  // the left half of the screen
    struct Case {
        float invert;
        bool leftDrawn, rightDrawn;
    };
    for (const Case c : {Case{0, false, true}, Case{1, true, false}}) {
        material.SetFloat(material::kInvert, c.invert);
        Draw(false);
        EXPECT_EQ(At(20, 48)[0] == 255, c.leftDrawn) << "invert " << c.invert;
        EXPECT_EQ(At(76, 48)[0] == 255, c.rightDrawn) << "invert " << c.invert;
        // The square starts at 8, so pixel 4,4 must stay black even when the selection is
        // inverted.
        EXPECT_EQ(At(4, 4)[0], 0) << "outside the shape";
    }
    material.SetCutOutCount(0);
    material.SetFloat(material::kInvert, 1);
    Draw(false);
    EXPECT_EQ(Sum(0), 0) << "inverted with no box keeps nothing";
    material.SetFloat(material::kInvert, 0);
    Draw(false);
    // The square runs from 8 to 88 on both axes, which makes 80 x 80 = 6400 lit pixels.
    EXPECT_NEAR(Sum(0), 80 * 80, 1) << "no box cuts nothing";
}

TEST_F(EffectPixels, NoiseMakesTheCutEdgeRagged) {
    material.SetColor(material::kColor, {255, 255, 255, 255});
    material.SetCutOutCount(1);
    material.SetCutOutBox(0, {0, 0, 48, 96});
    // Scans 76 rows that all lie inside the square and counts those whose first lit pixel is more
    // than 2 away from x = 48. A row with nothing drawn stops at 96 and counts as ragged too.
    auto columnsCrossingTheCut = [&] {
        int ragged = 0;  // rows whose first drawn pixel is not at the box edge
        for (int y = 10; y < 86; ++y) {
            int first = 0;
            while (first < 96 && At(first, y)[0] == 0) ++first;
            if (std::abs(first - 48) > 2) ++ragged;
        }
        return ragged;
    };
    material.SetFloat(material::kNoise, 0);
    Draw(false);
    EXPECT_EQ(columnsCrossingTheCut(), 0);
    material.SetFloat(material::kNoise, 1);
    Draw(false);
    EXPECT_GT(columnsCrossingTheCut(), 10);
}

}  // namespace
}  // namespace zt::engine
