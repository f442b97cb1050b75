/*
 * Draws small shapes into an in-memory image and compares the resulting pixels, covering fill
 * rules, blending, clipping, texture sampling, render targets and rejected input. Most tests begin
 * a frame with a known background, draw through Quad or DrawTriangles, and read the result with
 * At. At looks at whatever is being drawn to right now, whereas ReadPixels returns the last frame
 * closed by EndFrame. Expected values rest on one convention: a pixel is covered, coloured and
 * textured according to its centre, half a pixel in from its corner.
 */
#include "platform/headless/SoftwareRenderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "PlatformTestSupport.hpp"

namespace zt::platform {
namespace {

using engine::BlendMode;
using engine::Vertex;
using test::PixelAt;
using test::Rgba;

// Shortens vertex lists. By default a vertex is opaque and has texture coordinates 0,0.
Vertex V(float x, float y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255,
         float u = 0, float v = 0) {
    return Vertex{x, y, r, g, b, a, u, v};
}

// Two triangles covering [x0,x1) x [y0,y1).
void Quad(SoftwareRenderer& r, float x0, float y0, float x1, float y1, Rgba c,
          BlendMode blend = BlendMode::Alpha, engine::TextureId texture = engine::kNoTexture,
          float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    // Each channel of c must lie in 0 to 255, since the casts would wrap anything else.
    const auto r8 = static_cast<std::uint8_t>(c[0]), g8 = static_cast<std::uint8_t>(c[1]);
    const auto b8 = static_cast<std::uint8_t>(c[2]), a8 = static_cast<std::uint8_t>(c[3]);
    const std::vector<Vertex> vs = {
        V(x0, y0, r8, g8, b8, a8, u0, v0), V(x1, y0, r8, g8, b8, a8, u1, v0),
        V(x1, y1, r8, g8, b8, a8, u1, v1), V(x0, y1, r8, g8, b8, a8, u0, v1)};
    // Both triangles use the diagonal from corner 0 to corner 2, so a translucent quad also
    // depends on shared edges being drawn once.
    const std::vector<std::int32_t> is = {0, 1, 2, 0, 2, 3};
    r.DrawTriangles(vs, is, texture, blend);
}

// Reads the current drawing target, so both the pixels and the width change with SetRenderTarget.
Rgba At(const SoftwareRenderer& r, std::int32_t x, std::int32_t y) {
    return PixelAt(r.CurrentPixels(), r.Width(), x, y);
}

TEST(SoftwareRenderer, FilledSquareCoversExactlyItsPixels) {
    SoftwareRenderer r(40, 30);
    r.BeginFrame(0, 0, 0);
    Quad(r, 10, 5, 20, 15, {255, 0, 0, 255});
    int covered = 0;
    for (std::int32_t y = 0; y < 30; ++y) {
        for (std::int32_t x = 0; x < 40; ++x) {
            // Pixel 10 has its centre at 10.5 and is inside, while pixel 20 has its centre at 20.5
            // and is outside, so the far edges are not included.
            const bool inside = x >= 10 && x < 20 && y >= 5 && y < 15;
            const Rgba expected = inside ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 0, 255};
            ASSERT_EQ(At(r, x, y), expected) << x << "," << y;
            covered += inside ? 1 : 0;
        }
    }
    EXPECT_EQ(covered, 100);
}

TEST(SoftwareRenderer, SharedEdgesAreDrawnOnce) {
    // A translucent fan of triangles around a centre: a pixel drawn twice would be darker.
    SoftwareRenderer r(64, 64);
    r.BeginFrame(0, 0, 0);
    // The hub is slightly off the middle of the ring, so the spokes cross the pixel grid at uneven
    // angles.
    std::vector<Vertex> vs = {V(32.3f, 31.7f, 255, 255, 255, 128)};
    constexpr int kSpokes = 13;
    // Runs one past the last spoke to repeat the first rim point, because the final triangle uses
    // index k + 1 = 14.
    for (int k = 0; k <= kSpokes; ++k) {
        const float t = 6.2831853f * static_cast<float>(k) / kSpokes;
        vs.push_back(V(32 + 25 * std::cos(t), 32 + 25 * std::sin(t), 255, 255, 255, 128));
    }
    std::vector<std::int32_t> is;
    for (int k = 1; k <= kSpokes; ++k) is.insert(is.end(), {0, k, k + 1});
    r.DrawTriangles(vs, is, engine::kNoTexture, BlendMode::Alpha);
    for (std::int32_t y = 0; y < 64; ++y) {
        for (std::int32_t x = 0; x < 64; ++x) {
            const int red = At(r, x, y)[0];
            // One blend of alpha 128 white over black gives 128. A second would give about 192,
            // and a gap along a spoke is caught only where it shows up as something other than
            // these two values.
            ASSERT_TRUE(red == 0 || red == 128) << x << "," << y << " = " << red;
        }
    }
    // A picture left black would pass the loop above, so at least the hub must be drawn.
    EXPECT_EQ(At(r, 32, 32)[0], 128);
}

TEST(SoftwareRenderer, EitherWindingIsDrawn) {
    SoftwareRenderer r(8, 8);
    r.BeginFrame(0, 0, 0);
    // These two triangles are the halves of the 8 x 8 square, listed in opposite turning
    // directions, and neither may be dropped as facing away.
    const std::vector<Vertex> cw = {V(0, 0, 255, 0, 0), V(8, 0, 255, 0, 0), V(0, 8, 255, 0, 0)};
    const std::vector<Vertex> ccw = {V(8, 8, 0, 255, 0), V(8, 0, 0, 255, 0), V(0, 8, 0, 255, 0)};
    // With an empty index list the vertices are taken in order, three to a triangle.
    r.DrawTriangles(cw, {}, engine::kNoTexture, BlendMode::None);
    r.DrawTriangles(ccw, {}, engine::kNoTexture, BlendMode::None);
    EXPECT_EQ(At(r, 1, 1), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(r, 6, 6), (Rgba{0, 255, 0, 255}));
}

TEST(SoftwareRenderer, InterpolatesVertexColours) {
    SoftwareRenderer r(100, 1);
    r.BeginFrame(0, 0, 0);
    const std::vector<Vertex> vs = {V(0, 0, 0, 0, 0), V(100, 0, 255, 255, 255),
                                    V(100, 1, 255, 255, 255), V(0, 1, 0, 0, 0)};
    r.DrawTriangles(vs, std::vector<std::int32_t>{0, 1, 2, 0, 2, 3}, engine::kNoTexture,
                    BlendMode::None);
    // Pixel centres at x + 0.5: value = (x + 0.5) / 100 * 255.
    for (std::int32_t x : {0, 25, 50, 99}) {
        // For x = 25 this is 25.5 / 100 x 255, about 65. The colour must run evenly across the
        // diagonal between the two triangles.
        EXPECT_NEAR(At(r, x, 0)[0], (x + 0.5) / 100.0 * 255.0, 1.0) << x;
    }
}

TEST(SoftwareRenderer, BlendModes) {
    struct Case {
        const char* name;
        BlendMode blend;
        Rgba src;
        Rgba expected;
    };
    // Every row is drawn over opaque blue. In the first, red is 255 x 128 / 255 = 128 and the blue
    // that remains is 255 x 127 / 255 = 127. Additive keeps the blue and adds the source scaled by
    // its alpha, so 200 at alpha 128 adds about 100.
    const Case cases[] = {
        {"alpha half red over blue", BlendMode::Alpha, {255, 0, 0, 128}, {128, 0, 127, 255}},
        {"alpha opaque replaces", BlendMode::Alpha, {10, 20, 30, 255}, {10, 20, 30, 255}},
        {"alpha transparent keeps", BlendMode::Alpha, {255, 255, 255, 0}, {0, 0, 255, 255}},
        {"additive clamps", BlendMode::Additive, {255, 100, 255, 255}, {255, 100, 255, 255}},
        {"additive scales by alpha", BlendMode::Additive, {200, 100, 0, 128}, {100, 50, 255, 255}},
        {"none copies alpha too", BlendMode::None, {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        // A new renderer for each row keeps one blend result from becoming the background of the
        // next.
        SoftwareRenderer r(4, 4);
        r.BeginFrame(0, 0, 255);
        Quad(r, 0, 0, 4, 4, c.src, c.blend);
        const Rgba got = At(r, 2, 2);
        // One step of tolerance allows for either way of rounding the divisions by 255.
        for (std::size_t ch = 0; ch < 4; ++ch)
            EXPECT_NEAR(got[ch], c.expected[ch], 1) << c.name << " channel " << ch;
    }
}

TEST(SoftwareRenderer, ClipRectLimitsDrawing) {
    SoftwareRenderer r(20, 20);
    r.BeginFrame(0, 0, 0);
    // The clip is a position and a size: 4 wide from x = 5 covers 5 to 8, and 3 high from y = 6
    // covers 6 to 8.
    const engine::RectI clip{5, 6, 4, 3};
    r.SetClip(&clip);
    Quad(r, 0, 0, 20, 20, {255, 255, 255, 255});
    for (std::int32_t y = 0; y < 20; ++y) {
        for (std::int32_t x = 0; x < 20; ++x) {
            const bool inside = x >= 5 && x < 9 && y >= 6 && y < 9;
            ASSERT_EQ(At(r, x, y)[0], inside ? 255 : 0) << x << "," << y;
        }
    }
    // A clip of zero width shuts out everything. It does not mean that there is no clip; passing a
    // null pointer does.
    const engine::RectI empty{3, 3, 0, 5};
    r.SetClip(&empty);
    Quad(r, 0, 0, 20, 20, {0, 255, 0, 255});
    EXPECT_EQ(At(r, 3, 3)[1], 0);
    r.SetClip(nullptr);
    Quad(r, 0, 0, 20, 20, {0, 0, 255, 255});
    // This pixel lay outside both clips, so blue here shows that the limit is really gone.
    EXPECT_EQ(At(r, 0, 0), (Rgba{0, 0, 255, 255}));
}

// Gives each test a fresh 8 x 8 black frame and a 2 x 2 texture, so a full-size quad spreads every
// texel over 4 x 4 pixels.
class TexturedQuad : public ::testing::Test {
protected:
    // 2 x 2 texture: red, green / blue, white (half transparent).
    void SetUp() override {
        const std::vector<std::uint8_t> texels = {255, 0, 0,   255, 0,   255, 0,   255,
                                                  0,   0, 255, 255, 255, 255, 255, 128};
        texture = r.CreateTexture(2, 2, texels);
        // A fatal failure in SetUp keeps the test body from running with a texture that does not
        // exist.
        ASSERT_NE(texture, engine::kNoTexture);
        r.BeginFrame(0, 0, 0);
    }
    SoftwareRenderer r{8, 8};
    engine::TextureId texture = engine::kNoTexture;
};

TEST_F(TexturedQuad, NearestSamplingMapsTexelsToBlocks) {
    // The switch between texels falls between pixels 3 and 4: their centres are at 3.5 / 8 =
    // 0.4375 and 4.5 / 8 = 0.5625, on either side of one half.
    r.SetTextureFilter(TextureFilter::Nearest);
    Quad(r, 0, 0, 8, 8, {255, 255, 255, 255}, BlendMode::None, texture);
    EXPECT_EQ(At(r, 0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(r, 3, 3), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(r, 4, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(r, 0, 7), (Rgba{0, 0, 255, 255}));
    // Blend mode None stores the texel's alpha as it is, so the half transparent white arrives as
    // 128.
    EXPECT_EQ(At(r, 7, 7), (Rgba{255, 255, 255, 128}));
}

TEST_F(TexturedQuad, LinearSamplingBlendsNeighboursAndClampsAtEdges) {
    r.SetTextureFilter(TextureFilter::Linear);
    Quad(r, 0, 0, 8, 8, {255, 255, 255, 255}, BlendMode::None, texture);
    // Edges clamp to the outer texels; the middle mixes all four.
    EXPECT_EQ(At(r, 0, 0), (Rgba{255, 0, 0, 255}));
    const Rgba mid = At(r, 4, 4);  // 3/8 of the way from texel centres
    // With plain bilinear weights, white counts 0.625 x 0.625 and red 0.375 x 0.375 here, which
    // puts the red channel at about 135, well above the limit.
    EXPECT_GT(mid[0], 60);
    EXPECT_GT(mid[1], 60);
    EXPECT_GT(mid[2], 60);
    // Row 0 from red to green, no blue in it.
    for (std::int32_t x = 0; x < 8; ++x) {
        EXPECT_EQ(At(r, x, 0)[2], 0) << x;
        // The top row samples above the first texel centres, so only red and green take part, and
        // their weights add up to one.
        EXPECT_NEAR(At(r, x, 0)[0] + At(r, x, 0)[1], 255, 1) << x;
    }
}

TEST_F(TexturedQuad, UvRectAndTintSelectAndModulate) {
    r.SetTextureFilter(TextureFilter::Nearest);
    // The green texel only, tinted half.
    Quad(r, 0, 0, 8, 8, {255, 128, 255, 255}, BlendMode::None, texture, 0.5f, 0, 1, 0.5f);
    // Sampling every third pixel reaches near both edges, where a neighbouring texel would leak in
    // first.
    for (std::int32_t y = 0; y < 8; y += 3) {
        for (std::int32_t x = 0; x < 8; x += 3) {
            const Rgba p = At(r, x, y);
            EXPECT_EQ(p[0], 0);
            // The tint multiplies the texel: 255 x 128 / 255 = 128. Red and blue stay 0 because
            // the texel has none to scale.
            EXPECT_NEAR(p[1], 128, 1);
            EXPECT_EQ(p[2], 0);
        }
    }
}

TEST(SoftwareRenderer, UnknownTextureDrawsUntextured) {
    SoftwareRenderer r(4, 4);
    r.BeginFrame(0, 0, 0);
    // No texture was created under this id, so the quad falls back to its vertex colour instead of
    // vanishing.
    Quad(r, 0, 0, 4, 4, {9, 8, 7, 255}, BlendMode::Alpha, 999);
    EXPECT_EQ(At(r, 1, 1), (Rgba{9, 8, 7, 255}));
}

TEST(SoftwareRenderer, UpdateTextureCopiesOnlyTheInsidePart) {
    SoftwareRenderer r(4, 4);
    // Without data the texture starts as transparent black, which makes untouched texels easy to
    // recognise below.
    const engine::TextureId t = r.CreateTexture(4, 4, {});
    std::vector<std::uint8_t> patch(3 * 3 * 4, 200);
    // Of the 3 x 3 patch placed at 2,2 only the 2 x 2 corner inside the texture is stored.
    r.UpdateTexture(t, {2, 2, 3, 3}, patch);  // hangs over the right and bottom edges
    // A 2 x 2 area needs 16 bytes and gets 3, so even the texels that those bytes could fill stay
    // at zero.
    r.UpdateTexture(t, {0, 0, 2, 2}, std::vector<std::uint8_t>(3, 1));  // too little data: ignored
    std::vector<std::uint8_t> px;
    std::int32_t w = 0, h = 0;
    ASSERT_TRUE(r.ReadTexture(t, px, w, h));
    EXPECT_EQ(PixelAt(px, w, 3, 3), (Rgba{200, 200, 200, 200}));
    EXPECT_EQ(PixelAt(px, w, 2, 2), (Rgba{200, 200, 200, 200}));
    EXPECT_EQ(PixelAt(px, w, 1, 1), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(PixelAt(px, w, 0, 0), (Rgba{0, 0, 0, 0}));
}

TEST(SoftwareRenderer, RenderTargetIsDrawnThenSampled) {
    SoftwareRenderer r(16, 16);
    r.SetTextureFilter(TextureFilter::Nearest);
    const engine::TextureId target = r.CreateRenderTarget(4, 4);
    ASSERT_NE(target, engine::kNoTexture);
    r.SetRenderTarget(target);
    // Width and height now describe the target, not the screen.
    EXPECT_EQ(r.Width(), 4);
    EXPECT_EQ(r.Height(), 4);
    EXPECT_EQ(At(r, 0, 0), (Rgba{0, 0, 0, 0}));  // starts transparent
    // Fills the left two of the four columns and leaves the others transparent.
    Quad(r, 0, 0, 2, 4, {255, 255, 0, 255});
    // Choosing no texture as the target returns to the screen. This has to come before the target
    // is used as a texture below.
    r.SetRenderTarget(engine::kNoTexture);
    EXPECT_EQ(r.Width(), 16);

    r.BeginFrame(0, 0, 50);
    Quad(r, 0, 0, 16, 16, {255, 255, 255, 255}, BlendMode::Alpha, target);
    // Each of the 4 columns is stretched over 4 screen pixels, so x = 2 falls in the first,
    // painted column and x = 12 in the last, empty one.
    EXPECT_EQ(At(r, 2, 2), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(At(r, 12, 2), (Rgba{0, 0, 50, 255}));  // transparent half lets the screen through

    // Choosing the target again clears it.
    r.SetRenderTarget(target);
    EXPECT_EQ(At(r, 0, 0), (Rgba{0, 0, 0, 0}));
    // The target is still selected while it is destroyed, so the renderer has to let go of it and
    // select the screen.
    r.DestroyTexture(target);
    EXPECT_EQ(r.Width(), 16);  // back on the screen
}

TEST(SoftwareRenderer, ReadPixelsReturnsTheLastFinishedFrame) {
    SoftwareRenderer r(3, 2);
    std::vector<std::uint8_t> px;
    std::int32_t w = 0, h = 0;
    // No frame has been finished yet, so there is nothing to return.
    EXPECT_FALSE(r.ReadPixels(px, w, h));
    r.BeginFrame(10, 20, 30);
    r.EndFrame();
    r.BeginFrame(99, 99, 99);  // the next frame, not finished yet
    ASSERT_TRUE(r.ReadPixels(px, w, h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    ASSERT_EQ(px.size(), 3u * 2u * 4u);
    // The colour of the finished frame comes back, although a new one with another colour has
    // already begun.
    EXPECT_EQ(PixelAt(px, w, 2, 1), (Rgba{10, 20, 30, 255}));
}

TEST(SoftwareRenderer, BadGeometryIsSkipped) {
    SoftwareRenderer r(8, 8);
    r.BeginFrame(0, 0, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Vertex> vs = {V(0, 0, 255, 255, 255), V(nan, 0, 255, 255, 255),
                                    V(0, inf, 255, 255, 255), V(1e30f, 1, 255, 255, 255),
                                    V(8, 0, 255, 255, 255)};
    r.DrawTriangles(vs,
                    std::vector<std::int32_t>{0, 1, 4, 0, 2, 4, 0, 3, 4, 0, 4, 17, -1, 0, 4, 0, 4},
                    0, BlendMode::Alpha);
    r.DrawTriangles({}, {}, 0, BlendMode::Alpha);
    for (std::int32_t y = 0; y < 8; ++y) {
        for (std::int32_t x = 0; x < 8; ++x) ASSERT_EQ(At(r, x, y)[0], 0);
    }
    // A texture with no width and one that is far too wide are both refused with the no-texture
    // id.
    EXPECT_EQ(r.CreateTexture(0, 5, {}), engine::kNoTexture);
    EXPECT_EQ(r.CreateTexture(100000, 5, {}), engine::kNoTexture);
}

TEST(SoftwareRenderer, TrianglesOffScreenAndHugeAreClippedToTheImage) {
    SoftwareRenderer r(10, 10);
    r.BeginFrame(0, 0, 0);
    // Twice the area of each of these triangles is 100000 x 100000 = 1e10, more than 32-bit edge
    // arithmetic could hold.
    Quad(r, -50000, -50000, 50000, 50000, {1, 2, 3, 255});
    EXPECT_EQ(At(r, 0, 0), (Rgba{1, 2, 3, 255}));
    EXPECT_EQ(At(r, 9, 9), (Rgba{1, 2, 3, 255}));
    Quad(r, 20, 20, 30, 30, {200, 0, 0, 255});
    // Only pixels inside the image are counted: 10 x 10 from the huge quad and none from the one
    // beyond the edge.
    EXPECT_EQ(r.Stats().pixels, 100);
}

TEST(SoftwareRenderer, WithoutRasterizingOnlyCounts) {
    SoftwareRenderer r(4, 4);
    // With rasterizing off the draw call and its two triangles are still counted, but the image
    // keeps its background.
    r.SetRasterize(false);
    r.BeginFrame(0, 0, 0);
    Quad(r, 0, 0, 4, 4, {255, 0, 0, 255});
    EXPECT_EQ(r.Stats().triangles, 2);
    EXPECT_EQ(r.Stats().drawCalls, 1);
    EXPECT_EQ(At(r, 1, 1)[0], 0);
}

}  // namespace
}  // namespace zt::platform
