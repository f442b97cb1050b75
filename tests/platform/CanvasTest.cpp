/*
 * Checks the canvas from two sides: by the pixels it leaves on a software screen and by the draw
 * calls it hands to a renderer. Pixel tests use a fixture that clears a 64 by 64 screen to black,
 * begins the canvas, and flushes it before pixels are read back. Batching, clip, text and
 * bad-input tests use a recording renderer that stores each submission together with the clip in
 * force at that moment. Since the canvas holds geometry back until something forces it out,
 * results count only after a flush or End.
 */
#include "engine/render/Canvas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "PlatformTestSupport.hpp"
#include "platform/headless/SoftwareRenderer.hpp"

namespace zt::engine {
namespace {

using platform::SoftwareRenderer;
using platform::test::PixelAt;
using platform::test::Rgba;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr double kPiD = std::numbers::pi;
constexpr Color kWhite{255, 255, 255, 255};

// Records what the canvas submits instead of drawing it.
class RecordingRenderer final : public Renderer {
public:
    // One submission: its sizes, its state and its vertices. When clipped is false, clip is just
    // the last rectangle set, or zeros, and means nothing.
    struct Call {
        std::size_t vertices, indices;
        TextureId texture;
        BlendMode blend;
        bool clipped;
        RectI clip;
        // A copy, so tests can look at vertices after DrawTriangles has returned, whatever the
        // canvas does with its buffer next.
        std::vector<Vertex> data;
    };
    std::int32_t Width() const override { return 100; }
    std::int32_t Height() const override { return 100; }
    void BeginFrame(std::uint8_t, std::uint8_t, std::uint8_t) override {}
    void DrawTriangles(std::span<const Vertex> v, std::span<const std::int32_t> i, TextureId t,
                       BlendMode b) override {
        calls.push_back({v.size(), i.size(), t, b, clipped, clip, {v.begin(), v.end()}});
    }
    // Null means no clip. The old rectangle then stays in clip, so read clipped first. The counter
    // goes up even when the same clip is set again.
    void SetClip(const RectI* c) override {
        clipped = c != nullptr;
        if (c != nullptr) clip = *c;
        ++clipChanges;
    }
    void EndFrame() override {}
    TextureId CreateTexture(std::int32_t, std::int32_t, std::span<const std::uint8_t>) override {
        return 1;
    }
    void UpdateTexture(TextureId, const RectI&, std::span<const std::uint8_t>) override {}
    void DestroyTexture(TextureId) override {}
    TextureId CreateRenderTarget(std::int32_t, std::int32_t) override { return 2; }
    void SetRenderTarget(TextureId t) override { target = t; }
    bool ReadPixels(std::vector<std::uint8_t>&, std::int32_t&, std::int32_t&) override {
        return false;
    }

    std::vector<Call> calls;
    bool clipped = false;
    RectI clip{};
    int clipChanges = 0;
    TextureId target = kNoTexture;
};

// A canvas on a small software screen with black background.
class CanvasPixels : public ::testing::Test {
protected:
    // The screen is cleared before the canvas begins, so anything a test draws lands on opaque
    // black.
    void SetUp() override {
        screen.BeginFrame(0, 0, 0);
        canvas.Begin();
    }
    // Flushing first lets a test draw, read, and draw again without ending the frame.
    Rgba At(std::int32_t x, std::int32_t y) {
        canvas.Flush();
        return PixelAt(screen.CurrentPixels(), screen.Width(), x, y);
    }
    // Sum of red over the screen / 255: the covered area in pixels.
    double Coverage() {
        canvas.Flush();
        // This equals an area only for white on black, where red is the covered fraction: a
        // half-covered pixel adds about 127, which is 0.5 after the division.
        double sum = 0;
        for (std::int32_t y = 0; y < screen.Height(); ++y) {
            for (std::int32_t x = 0; x < screen.Width(); ++x) sum += At(x, y)[0];
        }
        return sum / 255.0;
    }
    // The screen is declared before the canvas because members are built in this order and the
    // canvas is constructed from the screen.
    SoftwareRenderer screen{64, 64};
    Canvas canvas{screen};
};

TEST_F(CanvasPixels, PixelAlignedRectangleCoversExactlyItsPixelsDespiteTheFeather) {
    canvas.FillRect({10, 20, 12, 7}, kWhite);
    for (std::int32_t y = 0; y < 64; ++y) {
        for (std::int32_t x = 0; x < 64; ++x) {
            // Ranges are half-open: x = 10 with width 12 fills columns 10 to 21, and column 22
            // must stay pure black.
            const bool inside = x >= 10 && x < 22 && y >= 20 && y < 27;
            ASSERT_EQ(At(x, y), inside ? (Rgba{255, 255, 255, 255}) : (Rgba{0, 0, 0, 255}))
                << x << "," << y;
        }
    }
}

TEST_F(CanvasPixels, SubPixelEdgesCoverTheirFraction) {
    // Pixel 10 spans 10 to 11, of which the rectangle covers 10.25 to 11, hence 0.75. The right
    // edge is 10.25 + 20 = 30.25, so pixel 30 gets a quarter.
    canvas.FillRect({10.25f, 10, 20, 20.5f}, kWhite);
    EXPECT_NEAR(At(10, 15)[0], 0.75 * 255, 2);  // left edge at 10.25
    EXPECT_NEAR(At(30, 15)[0], 0.25 * 255, 2);  // right edge at 30.25
    EXPECT_NEAR(At(20, 30)[0], 0.5 * 255, 2);   // bottom edge at 30.5
    EXPECT_EQ(At(20, 20)[0], 255);
    EXPECT_EQ(At(9, 15)[0], 0);
}

TEST_F(CanvasPixels, CircleHasSoftEdgesAndItsArea) {
    canvas.FillCircle({32, 32}, 20, kWhite);
    // The area is pi * 20 * 20, about 1257 pixels, and may be off by about 12.
    EXPECT_NEAR(Coverage(), kPiD * 400, 0.01 * kPiD * 400);
    EXPECT_EQ(At(32, 32)[0], 255);
    EXPECT_EQ(At(2, 2)[0], 0);
    int partial = 0;
    for (std::int32_t x = 0; x < 64; ++x) {
        for (std::int32_t y = 0; y < 64; ++y) {
            const int v = At(x, y)[0];
            partial += v > 0 && v < 255 ? 1 : 0;
        }
    }
    // Roughly one partial pixel per pixel of circumference.
    EXPECT_GT(partial, 60);
    // The circumference is about 126 pixels, so the bounds allow roughly half to twice that. Hard
    // edges would fall below the lower one, a wide blur above the upper.
    EXPECT_LT(partial, 260);
}

TEST_F(CanvasPixels, TransformStackMovesScalesAndRotates) {
    canvas.PushTransform();
    canvas.Translate(5, 5);
    // The later call acts on the point first: the corner at 5 is scaled to 10, then moved to 15.
    // The other order would give 10 to 20.
    canvas.Scale(2, 2);
    canvas.FillRect({0, 0, 5, 5}, Color{255, 0, 0, 255});  // lands on 5..15
    canvas.PopTransform();
    EXPECT_EQ(At(5, 5)[0], 255);
    EXPECT_EQ(At(14, 14)[0], 255);
    EXPECT_EQ(At(15, 15)[0], 0);
    EXPECT_EQ(At(4, 4)[0], 0);

    // After the pop the identity is back; a quarter turn maps +x to +y.
    canvas.PushTransform();
    canvas.Translate(40, 20);
    canvas.Rotate(kPi / 2);
    // The turn takes (x, y) to (-y, x) before the move by (40, 20), so the height of 4 ends up
    // left of x = 40.
    canvas.FillRect({0, 0, 20, 4}, Color{0, 255, 0, 255});  // becomes x 36..40, y 20..40
    canvas.PopTransform();
    EXPECT_EQ(At(38, 30)[1], 255);
    EXPECT_EQ(At(45, 22)[1], 0);
    EXPECT_EQ(At(41, 30)[1], 0);
    // Landing at the origin shows that the second pop also brought the identity back.
    canvas.FillRect({0, 0, 2, 2}, Color{0, 0, 255, 255});
    EXPECT_EQ(At(0, 0)[2], 255);
}

TEST_F(CanvasPixels, ClipStackIntersects) {
    canvas.PushClip({10, 10, 30, 30});
    canvas.PushClip({20, 0, 40, 20});  // intersection: x 20..40, y 10..20
    canvas.FillRect({0, 0, 64, 64}, kWhite);
    canvas.PopClip();
    canvas.FillRect({0, 50, 64, 5}, kWhite);  // under the outer clip only: nothing at y 50
    canvas.PopClip();
    canvas.FillRect({0, 60, 64, 4}, kWhite);  // no clip
    EXPECT_EQ(At(25, 15)[0], 255);
    // This pixel is inside the outer clip but left of the inner one, so it fails if the inner clip
    // replaces nothing or is applied too late.
    EXPECT_EQ(At(15, 15)[0], 0);
    EXPECT_EQ(At(25, 25)[0], 0);
    EXPECT_EQ(At(39, 19)[0], 255);
    EXPECT_EQ(At(40, 19)[0], 0);
    // Column 20 is within the outer clip, which ends at y = 40, so only the vertical limit keeps
    // this pixel black.
    EXPECT_EQ(At(20, 52)[0], 0);
    EXPECT_EQ(At(20, 62)[0], 255);
}

TEST_F(CanvasPixels, OpacityStackMultipliesAlpha) {
    // Nested values multiply: 0.5 * 0.5 * 255 is about 64. After one pop 0.5 remains, giving about
    // 128, and after the second the white is full again.
    canvas.PushOpacity(0.5f);
    canvas.PushOpacity(0.5f);
    canvas.FillRect({0, 0, 10, 10}, kWhite);
    canvas.PopOpacity();
    canvas.FillRect({20, 0, 10, 10}, kWhite);
    canvas.PopOpacity();
    canvas.FillRect({40, 0, 10, 10}, kWhite);
    EXPECT_NEAR(At(5, 5)[0], 64, 1);
    EXPECT_NEAR(At(25, 5)[0], 128, 1);
    EXPECT_EQ(At(45, 5)[0], 255);
}

TEST_F(CanvasPixels, LinearGradientFollowsItsStops) {
    const GradientStop stops[] = {{1.0f, Color{0, 0, 255, 255}},
                                  {0.0f, Color{255, 0, 0, 255}},
                                  {0.5f, Color{0, 255, 0, 255}}};  // unsorted on purpose
    // Pixels are sampled at their centres, so even row 0 is slightly mixed: 0.5 / 64 is about 1.6%
    // of the way from red to green, leaving red near 251. That is why the limits are 245 and not
    // 255.
    canvas.LinearGradientRect({0, 0, 64, 64}, stops, GradientDirection::Vertical);
    EXPECT_GT(At(30, 0)[0], 245);
    EXPECT_GT(At(30, 32)[1], 245);
    EXPECT_GT(At(30, 63)[2], 245);
    // Row 16 has its centre at 16.5 / 64 = 0.258, just past halfway from red to green: red is
    // about 123 and green about 131, both within 6 of 127.
    const Rgba quarter = At(30, 16);
    EXPECT_NEAR(quarter[0], 127, 6);
    EXPECT_NEAR(quarter[1], 127, 6);
    EXPECT_EQ(quarter[2], 0);
    // Rows are uniform in a vertical gradient.
    for (std::int32_t x = 1; x < 63; ++x) {
        for (std::size_t ch = 0; ch < 3; ++ch) EXPECT_NEAR(At(x, 40)[ch], At(30, 40)[ch], 1) << x;
    }

    // A hard stop: two stops at the same place.
    const GradientStop hard[] = {
        {0, kWhite}, {0.5f, kWhite}, {0.5f, Color{0, 0, 0, 255}}, {1, Color{0, 0, 0, 255}}};
    canvas.LinearGradientRect({0, 0, 64, 64}, hard, GradientDirection::Horizontal);
    // The stops meet at x = 32, exactly between two columns, so neither neighbour may show a
    // blend.
    EXPECT_EQ(At(31, 10)[0], 255);
    EXPECT_EQ(At(32, 10)[0], 0);
}

TEST_F(CanvasPixels, RoundedRectCornersFollowTheirRadii) {
    // Radii go clockwise from the top-left: 12, 0, 14, 6. The rectangle spans x 4 to 44 and y 4 to
    // 34, so its last pixels are column 43 and row 33.
    canvas.FillRoundedRect({4, 4, 40, 30}, CornerRadii{12, 0, 14, 6}, kWhite);
    EXPECT_EQ(At(4, 4)[0], 0);     // rounded top-left
    EXPECT_EQ(At(43, 4)[0], 255);  // square top-right
    EXPECT_EQ(At(24, 20)[0], 255);
    EXPECT_EQ(At(43, 33)[0], 0);    // rounded bottom-right
    // The arc's centre is (16, 16). This pixel's centre is about 7.8 away, inside the radius of
    // 12, while that of (4, 4) is about 16.3 away.
    EXPECT_EQ(At(10, 10)[0], 255);  // inside the 12 px arc
    EXPECT_EQ(At(4, 33)[0], 0);
}

TEST_F(CanvasPixels, RoundedRectRadiiTooLargeAreScaledToFit) {
    // The right side is 20 high but its radii add up to 200, so they shrink by a factor of ten.
    // The arc is then centred at (24, 40).
    canvas.FillRoundedRect({4, 40, 40, 20}, CornerRadii{0, 0, 200, 0}, kWhite);  // becomes 20
    EXPECT_EQ(At(4, 40)[0], 255);
    EXPECT_EQ(At(42, 40)[0], 255);
    EXPECT_EQ(At(43, 59)[0], 0);
    // This is just left of the arc's centre, where the bottom edge is still straight.
    EXPECT_EQ(At(23, 59)[0], 255);
    // Nothing outside the rectangle.
    EXPECT_EQ(At(44, 50)[0], 0);
    EXPECT_EQ(At(20, 60)[0], 0);
}

TEST_F(CanvasPixels, RadialFillCoversItsShareOfTheTurn) {
    // A quarter clockwise from the top: the top-right quadrant.
    canvas.FillRadial({32, 32}, 24, 0.25f, -kPi / 2, true, kWhite);
    // With y pointing down, clockwise from -pi / 2 runs through the top-right towards +x. The
    // three probes sit ten pixels off the centre in three quadrants.
    EXPECT_EQ(At(42, 22)[0], 255);
    EXPECT_EQ(At(22, 22)[0], 0);
    EXPECT_EQ(At(42, 42)[0], 0);
    EXPECT_NEAR(Coverage(), kPiD * 576 / 4, 0.02 * kPiD * 576 / 4);
}

TEST_F(CanvasPixels, RadialFillPastHalfATurnIsStillSolid) {
    // Beyond half a turn the sector is no longer convex, so triangles that do not all start from
    // the centre could spill into the empty quadrant.
    canvas.FillRadial({32, 32}, 24, 0.75f, -kPi / 2, false,
                      kWhite);  // anticlockwise: all but top-right
    EXPECT_EQ(At(22, 22)[0], 255);
    EXPECT_EQ(At(22, 42)[0], 255);
    EXPECT_EQ(At(42, 42)[0], 255);
    EXPECT_EQ(At(42, 22)[0], 0);
    EXPECT_NEAR(Coverage(), kPiD * 576 * 0.75, 0.02 * kPiD * 576 * 0.75);
}

TEST_F(CanvasPixels, ThickArcIsARingSegment) {
    canvas.StrokeArc({32, 32}, 20, 0, kPi, 6, kWhite);  // lower half, clockwise on screen
    EXPECT_EQ(At(32, 52)[0], 255);
    EXPECT_EQ(At(32, 32)[0], 0);
    EXPECT_EQ(At(32, 12)[0], 0);
    // A ring segment's area is sweep * radius * width, about 377 pixels here; the ends are flat
    // and add nothing.
    EXPECT_NEAR(Coverage(), kPiD * 20 * 6, 0.02 * kPiD * 20 * 6);
}

TEST(CanvasCoverage, ThickRoundCappedArcsHaveNoHoles) {
    // Every pixel well inside the stroke must be solid: a crack where two
    // triangles fail to meet shows up as one dark pixel. The first case once
    // cracked next to its end cap; the others vary the end angles.
    struct Arc {
        PointF centre;
        float radius, start, sweep;
    };
    std::vector<Arc> arcs = {{{160, 420}, 80, -kPi / 2, kPi * 1.4f}};
    // Radii grow from 40 to 71.5 and sweeps from 0.3 to about 5.97, which stays below a full turn,
    // so the angle test below is never ambiguous.
    for (int k = 0; k < 64; ++k) {
        arcs.push_back({{100.2f + 0.13f * static_cast<float>(k), 300.7f},
                        40 + 0.5f * static_cast<float>(k),
                        -kPi / 2 + 0.37f * static_cast<float>(k),
                        0.3f + 0.09f * static_cast<float>(k)});
    }
    constexpr float kWidth = 18;
    constexpr std::int32_t kSize = 512;
    SoftwareRenderer screen(kSize, kSize);
    Canvas canvas(screen);
    for (std::size_t k = 0; k < arcs.size(); ++k) {
        const Arc& arc = arcs[k];
        screen.BeginFrame(0, 0, 0);
        canvas.Begin();
        canvas.StrokeArc(arc.centre, arc.radius, arc.start, arc.sweep, kWidth, kWhite,
                         LineCap::Round);
        canvas.End();
        const float end = arc.start + arc.sweep;
        // The two end points of the centre line, which are also the centres of the round caps.
        const PointF a = arc.centre + PointF{std::cos(arc.start), std::sin(arc.start)} * arc.radius;
        const PointF b = arc.centre + PointF{std::cos(end), std::sin(end)} * arc.radius;
        const auto px = screen.CurrentPixels();
        for (std::int32_t y = 0; y < kSize; ++y) {
            for (std::int32_t x = 0; x < kSize; ++x) {
                const PointF p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const PointF d = p - arc.centre;
                // A shortcut that loses nothing: a pixel's distance to the stroke's centre line or
                // end points is at least this difference, so anything skipped is far outside the
                // half width of 9.
                if (std::fabs(Length(d) - arc.radius) > kWidth) continue;
                // Makes the angle relative to the start. The start is never below -pi / 2, so the
                // result is at most 1.5 pi and only negative values need wrapping.
                float angle = std::atan2(d.y, d.x) - arc.start;
                while (angle < 0) angle += 2 * kPi;
                // Outside the sweep only the caps can cover a pixel; within it the centre line may
                // be nearer than either cap.
                float dist = std::min(Length(p - a), Length(p - b));
                if (angle <= arc.sweep) dist = std::min(dist, std::fabs(Length(d) - arc.radius));
                // The 1.5 pixel margin keeps the check off the soft edge: only pixels within 7.5
                // of the centre line must be solid.
                if (dist < kWidth / 2 - 1.5f) {
                    ASSERT_EQ(PixelAt(px, kSize, x, y)[0], 255)
                        << "arc " << k << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(CanvasPixels, ConcaveStarLeavesItsNotchesEmpty) {
    std::vector<PointF> star;
    for (int k = 0; k < 10; ++k) {
        const float r = k % 2 == 0 ? 30.0f : 12.0f;
        // Subtracting pi / 2 puts the first outer point at the top, (32, 2).
        const float t = kPi * static_cast<float>(k) / 5 - kPi / 2;
        star.push_back({32 + r * std::cos(t), 32 + r * std::sin(t)});
    }
    canvas.FillPolygon(star, kWhite);
    EXPECT_EQ(At(32, 32)[0], 255);
    EXPECT_EQ(At(32, 5)[0], 255);  // top point
    // Between the top and the upper-right point, outside the inner radius.
    const float t = -kPi / 2 + kPi / 5;
    // Radius 22 lies between the inner 12 and the outer 30, in the direction of an inner point.
    // That is pixel (44, 14), which a convex hull fill would have covered.
    EXPECT_EQ(At(static_cast<std::int32_t>(32 + 22 * std::cos(t)),
                 static_cast<std::int32_t>(32 + 22 * std::sin(t)))[0],
              0);
}

TEST(CanvasPolygon, PrecomputedTrianglesDrawTheSamePixels) {
    std::vector<PointF> star;
    for (int k = 0; k < 10; ++k) {
        const float r = k % 2 == 0 ? 30.0f : 12.0f;
        const float t = kPi * static_cast<float>(k) / 5 - kPi / 2;
        // The fractional centre puts edges between pixels, so the comparison covers the soft edges
        // as well as the solid interior.
        star.push_back({32.3f + r * std::cos(t), 31.8f + r * std::sin(t)});
    }
    std::vector<std::int32_t> triangles, scratch;
    ASSERT_TRUE(EarClip(star, triangles, scratch));
    SoftwareRenderer a(64, 64), b(64, 64);
    Canvas ca(a), cb(b);
    for (SoftwareRenderer* r : {&a, &b}) r->BeginFrame(0, 0, 0);
    ca.Begin();
    cb.Begin();
    ca.FillPolygon(star, kWhite);
    cb.FillPolygon(star, triangles, kWhite);
    ca.End();
    cb.End();
    // Only the first range is bounded by its own end; the screens are equally large, so the second
    // is long enough.
    EXPECT_TRUE(
        std::equal(a.CurrentPixels().begin(), a.CurrentPixels().end(), b.CurrentPixels().begin()));
    // Two blank screens would also match, so one pixel must be white.
    EXPECT_EQ(PixelAt(b.CurrentPixels(), 64, 32, 32)[0], 255);
}

TEST(CanvasBatching, OneDrawCallPerTextureOrBlendChange) {
    RecordingRenderer r;
    Canvas canvas(r);
    canvas.Begin();
    // The ten rectangles and the circle share texture and blend mode and form call 0. The two
    // quads form call 1 with 2 * 6 = 12 indices, the additive quad is call 2 and the last
    // rectangle call 3.
    for (int i = 0; i < 10; ++i) canvas.FillRect({static_cast<float>(i), 0, 1, 1}, kWhite);
    canvas.FillCircle({50, 50}, 10, kWhite);
    canvas.TexturedQuad(7, {0, 0, 10, 10});
    canvas.TexturedQuad(7, {10, 0, 10, 10});
    canvas.SetBlendMode(BlendMode::Additive);
    canvas.TexturedQuad(7, {20, 0, 10, 10});
    canvas.SetBlendMode(BlendMode::Alpha);
    canvas.FillRect({0, 0, 5, 5}, kWhite);
    canvas.End();
    ASSERT_EQ(r.calls.size(), 4u);
    EXPECT_EQ(r.calls[0].texture, kNoTexture);
    EXPECT_EQ(r.calls[1].texture, 7u);
    EXPECT_EQ(r.calls[1].indices, 12u);
    EXPECT_EQ(r.calls[2].blend, BlendMode::Additive);
    EXPECT_EQ(r.calls[3].texture, kNoTexture);
    EXPECT_EQ(canvas.Stats().drawCalls, 4);
}

TEST(CanvasBatching, ClipChangesFlushAndReachTheRenderer) {
    RecordingRenderer r;
    Canvas canvas(r);
    canvas.Begin();
    canvas.FillRect({0, 0, 5, 5}, kWhite);
    canvas.Translate(10, 20);
    canvas.Scale(2, 2);
    // In screen pixels x runs from 10 + 1.2 * 2 = 12.4 to 32.4. Both ends round to the nearest
    // whole, 12 and 32, so the width stays 20; rounding outwards would give 21.
    canvas.PushClip({1.2f, 1, 10, 5});
    canvas.FillRect({0, 0, 5, 5}, kWhite);
    canvas.PopClip();
    canvas.PopClip();  // unbalanced pop is ignored
    canvas.End();
    ASSERT_EQ(r.calls.size(), 2u);
    // The first rectangle has to be sent before the clip is set, or it would be cut by a clip
    // pushed after it.
    EXPECT_FALSE(r.calls[0].clipped);
    EXPECT_TRUE(r.calls[1].clipped);
    EXPECT_EQ(r.calls[1].clip.x, 12);
    EXPECT_EQ(r.calls[1].clip.y, 22);
    EXPECT_EQ(r.calls[1].clip.w, 20);
    EXPECT_EQ(r.calls[1].clip.h, 10);
    EXPECT_FALSE(r.clipped);
}

TEST(CanvasBatching, AnEmptyClipDrawsNothing) {
    // The clips do not overlap: whatever a backend makes of an empty rectangle,
    // nothing is submitted.
    RecordingRenderer r;
    Canvas canvas(r);
    canvas.Begin();
    canvas.PushClip({0, 0, 10, 10});
    canvas.PushClip({20, 20, 10, 10});
    canvas.FillRect({0, 0, 50, 50}, kWhite);
    canvas.TexturedQuad(3, {0, 0, 50, 50});
    canvas.PopClip();
    canvas.PopClip();
    canvas.End();
    EXPECT_EQ(r.calls.size(), 0u);
    // A second frame shows that the empty clip does not linger once popped. The earlier count was
    // zero, so the one call comes from here.
    canvas.Begin();
    canvas.PushClip({0, 0, 10, 10});
    canvas.FillRect({0, 0, 50, 50}, kWhite);
    canvas.PopClip();
    canvas.End();
    EXPECT_EQ(r.calls.size(), 1u);
}

TEST(CanvasBatching, RenderTargetSwitchFlushesAndResetsTheClip) {
    RecordingRenderer r;
    Canvas canvas(r);
    canvas.Begin();
    canvas.PushClip({0, 0, 10, 10});
    canvas.FillRect({0, 0, 5, 5}, kWhite);
    // The pending rectangle goes to the old target first, still clipped. The pushed clip is then
    // dropped although nothing popped it.
    canvas.SetRenderTarget(2);
    EXPECT_EQ(r.target, 2u);
    EXPECT_FALSE(r.clipped);
    canvas.FillRect({0, 0, 5, 5}, kWhite);
    canvas.SetRenderTarget(kNoTexture);
    canvas.End();
    EXPECT_EQ(r.calls.size(), 2u);
}

TEST(CanvasText, ShapedRunQuadsLandOnWholePixelsAndSwitchPages) {
    RecordingRenderer r;
    Canvas canvas(r);
    ShapedRun run;
    run.atlas = 3;
    run.quads.push_back(GlyphQuad{0, -10, 6, 2, 0, 0, 0.5f, 0.5f});
    // This quad names page 4 itself, which wins over the run's atlas 3; the first quad leaves its
    // page out and falls back to the atlas.
    run.quads.push_back(GlyphQuad{7, -8, 12, 0, 0.5f, 0, 1, 0.5f, 4});
    canvas.Begin();
    // The origin rounds to (10, 31), and the first quad's top of -10 then gives y = 21. The first
    // vertex is the top-left corner.
    canvas.DrawShapedRun(run, {10.4f, 30.6f}, Color{255, 0, 0, 255});
    canvas.End();
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[0].texture, 3u);
    EXPECT_EQ(r.calls[1].texture, 4u);
    const Vertex& v = r.calls[0].data[0];
    EXPECT_FLOAT_EQ(v.x, 10);
    EXPECT_FLOAT_EQ(v.y, 21);
    EXPECT_EQ(v.r, 255);
    EXPECT_EQ(v.g, 0);
    EXPECT_FLOAT_EQ(r.calls[1].data[2].u, 1);
}

TEST(CanvasInput, BadShapesDrawNothing) {
    RecordingRenderer r;
    Canvas canvas(r);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    canvas.Begin();
    // NaN needs its own cases because each ordered comparison with it is false, so a test like
    // "width <= 0" lets it through. A single NaN point must reject the whole polygon, or it would
    // spread into the vertices.
    canvas.FillRect({0, 0, -5, 5}, kWhite);
    canvas.FillRect({nan, 0, 5, 5}, kWhite);
    canvas.FillCircle({0, 0}, 0, kWhite);
    canvas.FillCircle({0, 0}, nan, kWhite);
    canvas.FillPolygon(std::vector<PointF>{{0, 0}, {1, 1}}, kWhite);
    canvas.FillPolygon(std::vector<PointF>{{0, 0}, {nan, 1}, {3, 3}}, kWhite);
    canvas.FillPie({0, 0}, 5, 0, 0, kWhite);
    canvas.StrokeArc({0, 0}, 5, 0, nan, 2, kWhite);
    canvas.LinearGradientRect({0, 0, 5, 5}, {}, GradientDirection::Vertical);
    canvas.FillRadial({0, 0}, 5, -1, 0, true, kWhite);
    canvas.End();
    EXPECT_TRUE(r.calls.empty());
}

}  // namespace
}  // namespace zt::engine
