// Renders the gallery offscreen at phone sizes and checks the pictures for
// real breakage: missing glyphs, empty or ink-less labels, Arabic set the wrong
// way round, drawing outside the canvas, sizes that do not agree.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "VisualTestKit.hpp"
#include "app/FrameLoop.hpp"
#include "app/HeadlessBackend.hpp"
#include "app/gallery/Gallery.hpp"
#include "app/gallery/GalleryKit.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"

namespace zt::app {
namespace {

using engine::Color;

using game::visual::Distance;
using game::visual::Picture;
using game::visual::SavePicture;

// The whole program minus main(): headless backend, engine, gallery, loop.
class GalleryRun {
public:
    GalleryRun(std::int32_t w, std::int32_t h) {
        HeadlessOptions options;
        options.width = w;
        options.height = h;
        options.frames = 1000000;
        zt::ContentErrors errors;
        EXPECT_TRUE(backend.Open(options, errors));
        // The hook captures this and reads the flag anew at each call, so it answers false for the
        // 20 warm-up steps and true from then on. A run must therefore stay at the address where
        // it was built.
        backend.Get().shouldRender = [this](const FrameFacts&) { return drawing; };
        loop = std::make_unique<FrameLoop>(backend.Get(), engine, touch);
        gallery = std::make_unique<gallery::Gallery>(
            gallery::GalleryContext{engine, touch, backend.Get().shaper});
        gallery->Build();
        loop->SetClearColor(gallery->BackgroundColor());
        // Two thirds of a second in: bursts have spread, the dissolve has begun.
        for (int i = 0; i < 20; ++i) loop->Step();
        drawing = true;
    }
    // Moves the page, steps the loop and reads the pixels back. Scroll and animation time carry
    // over from one shot to the next, so two runs compare fairly only after the same number of
    // steps: with the default of 3, the second shot of a run is taken after 20 + 3 + 3 = 26.
    Picture Shot(float scroll, int frames = 3) {
        gallery->Page()->ScrollTo(scroll);
        for (int i = 0; i < frames; ++i) loop->Step();
        Picture p;
        EXPECT_TRUE(backend.Renderer().ReadPixels(p.rgba, p.w, p.h));
        return p;
    }
    std::vector<engine::ui::Label*> Labels() {
        return engine.Scenes().FindObjectsOfType<engine::ui::Label>();
    }

    // Declared before the backend, whose hook reads it, so it is destroyed later. The loop and the
    // gallery come last and go first, while the backend, engine and touch they were built with
    // still exist.
    bool drawing = false;
    HeadlessBackend backend;
    engine::EngineLoop engine;
    engine::TouchInput touch;
    std::unique_ptr<FrameLoop> loop;
    std::unique_ptr<gallery::Gallery> gallery;
};

TEST(GalleryVisual, EveryLabelHasGlyphsForItsText) {
    GalleryRun run(540, 960);
    auto& shaper = run.backend.Get().shaper;
    const auto labels = run.Labels();
    // Without a floor on the count, a gallery that built nothing would pass, since the loop below
    // would have no label to test.
    ASSERT_GT(labels.size(), 200u);
    for (auto* label : labels) {
        if (label->Text().empty()) continue;
        const auto shaped =
            shaper.Shape(label->Text(), 30, engine::FontStyle::Regular, label->IsRightToLeft());
        EXPECT_FALSE(shaped.missingGlyphs) << label->GetNode().Name() << ": " << label->Text();
    }
}

// The colour most pixels of the box have: what the text is set on.
Color Commonest(const Picture& p, engine::Vec2 a, engine::Vec2 b) {
    // Counts pixels by colour, packed as 0xRRGGBB with alpha left out: (88, 132, 120) becomes
    // 0x588478. The map is ordered and max_element returns the first of equals, so a tie goes to
    // the lowest packed value.
    std::map<std::uint32_t, int> count;
    for (auto y = static_cast<std::int32_t>(a.y); y < static_cast<std::int32_t>(b.y); ++y) {
        for (auto x = static_cast<std::int32_t>(a.x); x < static_cast<std::int32_t>(b.x); ++x) {
            const Color c = p.At(x, y);
            ++count[(std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b];
        }
    }
    const auto best =
        std::max_element(count.begin(), count.end(),
                         [](const auto& l, const auto& r) { return l.second < r.second; });
    // A box that covers no whole pixel leaves the map empty, and best must not be dereferenced
    // then.
    if (best == count.end()) return {};
    return Color::Rgb(static_cast<std::uint8_t>(best->first >> 16),
                      static_cast<std::uint8_t>(best->first >> 8),
                      static_cast<std::uint8_t>(best->first));
}

// Every label on screen at this scroll has both ink and background in its box.
void ExpectLabelsInked(GalleryRun& run, const Picture& p, const std::string& name) {
    const auto* canvas = engine::ui::UiCanvas::CanvasesOf(run.engine).front();
    int checked = 0;
    for (auto* label : run.Labels()) {
        if (label->Text().empty() || !label->GetNode().ActiveInHierarchy()) continue;
        auto& rt = label->GetRectTransform();
        const engine::Rect box = rt.CanvasBounds();
        const engine::Vec2 a = canvas->CanvasToScreen(box.Min()),
                           b = canvas->CanvasToScreen(box.Max());
        // Only labels wholly in view, and not inside the scrolled list.
        if (a.y < 0 || b.y > static_cast<float>(p.h) || a.x < 0 || b.x > static_cast<float>(p.w))
            continue;
        // With position 0, rfind can match only at the start, so this is a prefix test on the
        // parent's name. A list row may lie within the picture and yet be clipped by the list's
        // own viewport, where no ink would show.
        if (label->GetNode().Parent() != nullptr &&
            label->GetNode().Parent()->Name().rfind("Item", 0) == 0)
            continue;
        const Color bg = Commonest(p, a, b);
        int ink = 0, plain = 0;
        for (auto y = static_cast<std::int32_t>(a.y); y < static_cast<std::int32_t>(b.y); ++y) {
            for (auto x = static_cast<std::int32_t>(a.x); x < static_cast<std::int32_t>(b.x); ++x) {
                (Distance(p.At(x, y), bg) > 60 ? ink : plain)++;
            }
        }
        EXPECT_GT(ink, 0) << name << ": no ink in label " << label->GetNode().Name() << " '"
                          << label->Text() << "'";
        // Integer division: 400 ink pixels need more than 100 plain ones, so ink may fill just
        // under four fifths of the box.
        EXPECT_GT(plain, ink / 4) << name << ": label " << label->GetNode().Name()
                                  << " is a solid block";
        ++checked;
    }
    // The filters above can skip labels, so there is a floor on how many were really tested; three
    // or fewer fails the page.
    EXPECT_GT(checked, 3) << name;
}

TEST(GalleryVisual, PagesAtBothSizesAreInkedAndAgree) {
    // The big picture is exactly twice the small one each way, which the pixel halving below
    // depends on. Both runs take one shot per page, so their animations stand at the same step.
    GalleryRun big(1080, 1920), small(540, 960);
    const float pageHeight = big.gallery->Page()->PageHeight();
    int page = 0;
    for (float y = 0; y < pageHeight; y += 1920, ++page) {
        const Picture pb = big.Shot(y), ps = small.Shot(y);
        SavePicture(pb, "gallery-1080x1920-" + std::to_string(page) + ".png");
        SavePicture(ps, "gallery-540x960-" + std::to_string(page) + ".png");
        ExpectLabelsInked(big, pb, "1080 page " + std::to_string(page));
        ExpectLabelsInked(small, ps, "540 page " + std::to_string(page));
        // Halving the big picture should give the small one, up to edges and glyph hinting.
        double diff = 0;
        for (std::int32_t yy = 0; yy < ps.h; ++yy) {
            for (std::int32_t xx = 0; xx < ps.w; ++xx) {
                int r = 0, g = 0, bl = 0;
                // k walks the two-by-two block (0,0), (1,0), (0,1), (1,1). Small pixel (10,20) is
                // thus compared with the mean of big pixels (20,40), (21,40), (20,41) and (21,41).
                for (int k = 0; k < 4; ++k) {
                    const Color c = pb.At(xx * 2 + k % 2, yy * 2 + k / 2);
                    r += c.r;
                    g += c.g;
                    bl += c.b;
                }
                diff += Distance(
                    Color::Rgb(static_cast<std::uint8_t>(r / 4), static_cast<std::uint8_t>(g / 4),
                               static_cast<std::uint8_t>(bl / 4)),
                    ps.At(xx, yy));
            }
        }
        // Averages over the pixels and then over three channels: a distance of 18 at each pixel
        // gives 6.0, which already fails.
        const double mean = diff / (static_cast<double>(ps.w) * ps.h * 3);
        EXPECT_LT(mean, 6.0) << "page " << page << " differs between sizes";
    }
    // Pages start at 0, 1920 and 3840, so counting three needs a page taller than 3840 units; a
    // gallery that lost much of its content fails here.
    EXPECT_GE(page, 3);
}

TEST(GalleryVisual, ArabicRunsRightToLeft) {
    GalleryRun run(1080, 1920);
    engine::ui::Label* arabic = nullptr;
    for (auto* label : run.Labels()) {
        if (label->GetNode().Name() == "LineAR") arabic = label;
    }
    ASSERT_NE(arabic, nullptr);
    auto& shaper = run.backend.Get().shaper;
    // The direction is forced to right-to-left here, so this half tests the shaper apart from the
    // label's own setting; the pixel check further down covers the label as drawn.
    const auto shaped = shaper.Shape(arabic->Text(), 40, engine::FontStyle::Regular, true);
    ASSERT_FALSE(shaped.quads.empty());
    ASSERT_EQ(shaped.clusters.size(), shaped.quads.size());
    float firstX = 0, maxX = -1e9f;
    for (std::size_t i = 0; i < shaped.quads.size(); ++i) {
        // Cluster 0 is the start of the source text. In a line that runs right to left, the right
        // edge of its quad must also be the rightmost edge found.
        if (shaped.clusters[i] == 0) firstX = shaped.quads[i].x1;
        maxX = std::max(maxX, shaped.quads[i].x1);
    }
    EXPECT_NEAR(firstX, maxX, 2.0f) << "the first letter is not at the right end";

    // On screen: right-aligned, so its ink reaches the box's right edge, not its left.
    const float top = run.gallery->SectionTop("Languages");
    const Picture p = run.Shot(top - 200);
    SavePicture(p, "gallery-languages-1080x1920.png");
    const auto* canvas = engine::ui::UiCanvas::CanvasesOf(run.engine).front();
    const engine::Rect box = arabic->GetRectTransform().CanvasBounds();
    const engine::Vec2 a = canvas->CanvasToScreen(box.Min()), b = canvas->CanvasToScreen(box.Max());
    const Color bg = p.At(static_cast<std::int32_t>(a.x) + 1, static_cast<std::int32_t>(a.y) + 1);
    auto inkIn = [&](float x0, float x1) {
        int ink = 0;
        for (auto y = static_cast<std::int32_t>(a.y); y < static_cast<std::int32_t>(b.y); ++y) {
            for (auto x = static_cast<std::int32_t>(x0); x < static_cast<std::int32_t>(x1); ++x) {
                ink += Distance(p.At(x, y), bg) > 60 ? 1 : 0;
            }
        }
        return ink;
    };
    const float w = b.x - a.x;
    // For a box 1000 pixels wide, columns 850 to 999 must hold more than 50 ink pixels and columns
    // 0 to 299 none. A text longer than about 70 % of the box would fail the second check even
    // when set correctly.
    EXPECT_GT(inkIn(b.x - w * 0.15f, b.x), 50);
    EXPECT_EQ(inkIn(a.x, a.x + w * 0.3f), 0);
}

TEST(GalleryVisual, NothingIsDrawnOnTheLetterboxBars) {
    struct Case {
        std::int32_t w, h;
    };
    // The square is wider than 9:16 and 720x1600 is narrower, so the bars stand at the sides in
    // the first case and above and below in the second.
    for (const Case c : {Case{1000, 1000}, Case{720, 1600}}) {
        GalleryRun run(c.w, c.h);
        const Picture p = run.Shot(0);
        SavePicture(p, "gallery-bars-" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png");
        const auto* canvas = engine::ui::UiCanvas::CanvasesOf(run.engine).front();
        engine::Rect bars[2];
        // The bars come in screen pixels and index the picture directly. The assertion below stops
        // the test unless both entries were filled in.
        const std::size_t n = canvas->Scaler().LetterboxBars(bars);
        ASSERT_EQ(n, 2u) << c.w << "x" << c.h;
        for (std::size_t i = 0; i < n; ++i) {
            int wrong = 0;
            // Inset by a pixel: the canvas's own edge may blend into the bar's first column.
            for (auto y = static_cast<std::int32_t>(bars[i].y) + 1;
                 y < static_cast<std::int32_t>(bars[i].y + bars[i].h) - 1; ++y) {
                for (auto x = static_cast<std::int32_t>(bars[i].x) + 1;
                     x < static_cast<std::int32_t>(bars[i].x + bars[i].w) - 1; ++x) {
                    const Color px = p.At(x, y);
                    wrong += px == gallery::palette::kBars ? 0 : 1;
                }
            }
            EXPECT_EQ(wrong, 0) << c.w << "x" << c.h << " bar " << i;
        }
    }
}

}  // namespace
}  // namespace zt::app
