/*
 * Gives a UI test an engine whose text measurements and drawing are predictable numbers. The
 * fixture builds one scene with one canvas and hands that canvas the fake shaper, so text widths
 * follow from simple arithmetic. Tests then add elements under the canvas node, send pointer
 * events through an EventSystem of their own, and step the loop by hand. The shaper and the
 * renderer record what was asked of them, and tests assert on those records.
 */
#pragma once
// Helpers of the UI toolkit tests: a text shaper with a fixed advance per
// character, a renderer that only counts, and a fixture with a canvas in a
// fresh engine.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/platform/Renderer.hpp"
#include "engine/platform/TextShaper.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"

namespace zt::engine::ui::test {

// Every character (code point) is `advance` times the size wide; ascent 0.8,
// descent 0.2 and line height 1.25 times the size. Right to left, the first
// character's glyph lies at the right end of the run.
class FakeTextShaper final : public TextShaper {
public:
    float advance = 0.5f;
    // Nothing here resets the count, so a test interested in one phase notes the value before it
    // and compares afterwards.
    int calls = 0;
    std::vector<std::string> shaped;  // texts, in the order asked for
    std::vector<float> sizes;         // and their pixel sizes

    ShapedRun Shape(std::string_view utf8, float pixelSize, FontStyle, bool rtl) override {
        ++calls;
        shaped.emplace_back(utf8);
        sizes.push_back(pixelSize);
        std::vector<std::uint32_t> starts;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            // UTF-8 continuation bytes look like 10xxxxxx and are skipped, leaving the byte offset
            // where each character begins. For "é" (C3 A9), C3 masks to C0 and counts, while A9
            // masks to 80 and doesn't.
            if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
                starts.push_back(static_cast<std::uint32_t>(i));
            }
        }
        const float w = advance * pixelSize;
        ShapedRun run;
        // Three characters at size 20 with the default advance give 3 * 10 = 30. Empty text gives
        // 0 and no quads, but still has an ascent and descent.
        run.advance = w * static_cast<float>(starts.size());
        run.ascent = 0.8f * pixelSize;
        run.descent = 0.2f * pixelSize;
        for (std::size_t k = 0; k < starts.size(); ++k) {
            // Right to left mirrors only the position: of three characters, the first (k = 0) gets
            // slot 2. Quads and clusters stay in text order, so the same index in both means the
            // same character.
            const std::size_t slot = rtl ? starts.size() - 1 - k : k;
            const float x = w * static_cast<float>(slot);
            run.quads.push_back({x, -run.ascent, x + w, run.descent, 0, 0, 1, 1, kNoTexture});
            run.clusters.push_back(starts[k]);
        }
        return run;
    }
    float LineHeight(float pixelSize) const override { return 1.25f * pixelSize; }
};

// Draws nothing; keeps the bounding box of every triangle batch.
class CountingRenderer final : public Renderer {
public:
    CountingRenderer(std::int32_t w, std::int32_t h) : w_(w), h_(h) {}
    std::int32_t Width() const override { return w_; }
    std::int32_t Height() const override { return h_; }
    // Only the triangle count starts over with a frame; draw calls, points and colors pile up over
    // the renderer's life.
    void BeginFrame(std::uint8_t, std::uint8_t, std::uint8_t) override { triangles = 0; }
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const std::int32_t> indices,
                       TextureId, BlendMode) override {
        ++drawCalls;
        triangles += static_cast<std::int64_t>(indices.size() / 3);
        // Both lists grow together, so points[i] is the position of the vertex in colors[i].
        for (const Vertex& v : vertices) points.push_back({v.x, v.y});
        for (const Vertex& v : vertices) colors.push_back(v);
    }
    void SetClip(const RectI*) override {}
    void EndFrame() override {}
    TextureId CreateTexture(std::int32_t, std::int32_t, std::span<const std::uint8_t>) override {
        // Render targets draw from the same counter, so no id is handed out twice; the first is 1.
        return ++nextTexture;
    }
    void UpdateTexture(TextureId, const RectI&, std::span<const std::uint8_t>) override {}
    void DestroyTexture(TextureId) override {}
    TextureId CreateRenderTarget(std::int32_t, std::int32_t) override { return ++nextTexture; }
    void SetRenderTarget(TextureId) override {}
    bool ReadPixels(std::vector<std::uint8_t>&, std::int32_t&, std::int32_t&) override {
        return false;
    }

    std::int64_t drawCalls = 0;
    std::int64_t triangles = 0;
    std::vector<PointF> points;
    std::vector<Vertex> colors;
    TextureId nextTexture = 0;

private:
    std::int32_t w_, h_;
};

// Tests fill this by position in braces, so reordering the fields would silently change their
// layouts.
struct Placement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};
    Vec2 position{};
};

// Base members are built first, which lets a derived fixture construct its EventSystem from
// `loop`.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        scene = &loop.Scenes().CreateScene("UI");
        Node& node = scene->CreateNode("Canvas");
        canvas = &node.AddComponent<UiCanvas>();
        canvas->SetTextShaper(&shaper);
        canvas->SetScreenSize(1080, 1920);
    }

    Node& CanvasNode() { return canvas->GetNode(); }

    Node& Element(Node& parent, const std::string& name, const Placement& p) {
        Node& n = parent.AddChild(name);
        RectTransform& rt = RectTransform::Of(n);
        rt.SetAnchors(p.anchorMin, p.anchorMax);
        rt.SetPivot(p.pivot);
        rt.SetSizeDelta(p.size);
        rt.SetAnchoredPosition(p.position);
        return n;
    }
    // A box pinned by its centre at `centre` (canvas units from the top-left).
    Node& Box(Node& parent, const std::string& name, Vec2 centre, Vec2 size) {
        // The offset counts from the parent's corner. In a 600 x 400 box centred at (540, 960),
        // whose corner is (240, 760), a child at {300, 200} is centred on (540, 960) too.
        return Element(parent, name, {{0, 0}, {0, 0}, {0.5f, 0.5f}, size, centre});
    }
    Image& ImageOn(Node& n, Color color = {}) {
        Image& image = n.AddComponent<Image>();
        image.SetColor(color);
        return image;
    }
    Rect Bounds(Node& n) { return RectTransform::Of(n).CanvasBounds(); }

    // Pointer events in screen pixels (the canvas is 1080 x 1920 on screen unless resized).
    void Press(EventSystem& events, Vec2 p, std::int32_t finger = 0) {
        events.ProcessPointer({PointerEvent::Kind::Down, finger, p.x, p.y, 0});
    }
    void MoveTo(EventSystem& events, Vec2 p, std::int32_t finger = 0) {
        events.ProcessPointer({PointerEvent::Kind::Move, finger, p.x, p.y, 0});
    }
    void Release(EventSystem& events, Vec2 p, std::int32_t finger = 0) {
        events.ProcessPointer({PointerEvent::Kind::Up, finger, p.x, p.y, 0});
    }
    // No frame runs between the two events, so the loop's clock doesn't advance during a tap.
    void Tap(EventSystem& events, Vec2 p) {
        Press(events, p);
        Release(events, p);
    }

    EngineLoop loop;
    Scene* scene = nullptr;
    UiCanvas* canvas = nullptr;
    FakeTextShaper shaper;
};

inline void RunFrames(EngineLoop& loop, int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) loop.Frame(dt);
}

// The tolerance applies to each field separately, so a right edge may be off by up to twice as
// much.
inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
    EXPECT_NEAR(actual.h, expected.h, tolerance);
}

}  // namespace zt::engine::ui::test
