// The second half of the page: easing curves, dissolve and cut-out, particles,
// a 200-item list and the camera field.

#include <string>

#include "app/gallery/CameraFieldView.hpp"
#include "app/gallery/EffectViews.hpp"
#include "app/gallery/GalleryBuilder.hpp"
#include "app/gallery/GalleryKit.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace zt::app::gallery {

using engine::Color;
using engine::FontStyle;
using engine::Vec2;
using engine::ui::HorizontalAlign;
using engine::ui::ImageShape;
using engine::ui::VerticalAlign;

// Lays 22 curves out in two columns of 11, filling the first from top to bottom before the second.
// With kInner at 912 a column is 436 wide, so curve 13 lands at x = 476 and y = 2 * 52 = 104.
void BuildEasing(GalleryBuilder& b) {
    constexpr int kCurves = 22, kRows = 11;
    constexpr float kRow = 52, kTrack = 200, kDot = 28;
    engine::Node& body =
        b.Section("Easing curves", "Each curve moves its dot there and back.", kRows * kRow);
    const float colW = (GalleryBuilder::kInner - 40) / 2;
    const Color colors[] = {palette::kTeal, palette::kCoral, palette::kSand, palette::kLavender,
                            palette::kSky};
    for (int i = 0; i < kCurves; ++i) {
        // The loop index is used as the enum value, so kCurves must not run past the curves in
        // engine::Ease, and reordering that enum reorders the page.
        const auto ease = static_cast<engine::Ease>(i);
        const float x = static_cast<float>(i / kRows) * (colW + 40);
        const float y = static_cast<float>(i % kRows) * kRow;
        Text(body, "Name", {x, y + 6}, {colW - kTrack - 50, 40},
             std::string(engine::EaseName(ease)), 27, palette::kMuted);
        // The track ends 40 units short of its column's right edge, which gives an overshooting
        // dot somewhere to go. In the first column tx = 436 - 200 - 40 = 196, 10 units clear of
        // the name, which is 186 wide.
        const float tx = x + colW - kTrack - 40;
        AddImage(Element(body, "Track", {tx, y + 22}, {kTrack, 6}), palette::kInset, 3);
        // The track's middle is y + 22 + 3 = y + 25; taking off half a dot puts the dot's top at y
        // + 11.
        engine::Node& dotNode = Element(body, "Dot", {tx, y + 25 - kDot / 2}, {kDot, kDot});
        auto& dot = AddImage(dotNode, colors[i % 5]);
        dot.SetShape(ImageShape::Circle);
        // The tween's setter keeps this reference, so it must not run once dotNode is gone; that
        // is why the tween is linked to the node.
        auto& rt = engine::ui::RectTransform::Of(dotNode);
        const float y0 = y + 25 - kDot / 2;
        // The tween drives a 0..1 progress; the dot may overshoot with back and elastic.
        b.Engine()
            .Tweens()
            .Float([] { return 0.0f; },
                   [&rt, tx, y0](const float& t) {
                       // At t = 1 the dot has moved 200 - 28 = 172 and its right side meets the
                       // track's end; t = 1.1 carries it 189.2, about 17 past.
                       rt.SetAnchoredPosition({tx + t * (kTrack - kDot), y0});
                   },
                   1.0f, 1.6f)
            .SetEase(ease)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetLink(dotNode);
    }
}

void BuildEffects(GalleryBuilder& b) {
    engine::Node& body =
        b.Section("Dissolve and cut-out",
                  "A noise threshold burns a shape away; a fixed cut-off punches holes.", 470);
    const float w = (GalleryBuilder::kInner - 40) / 2;
    for (int i = 0; i < 2; ++i) {
        const float x = static_cast<float>(i) * (w + 40);
        AddImage(Element(body, "Stage", {x, 0}, {w, 410}), palette::kInset, 20);
        // Centres the 360 square on its 436 by 410 stage: (436 - 360) / 2 = 38 from the side and
        // (410 - 360) / 2 = 25 from the top.
        engine::Node& n =
            Element(body, i == 0 ? "Dissolve" : "CutOut", {x + (w - 360) / 2, 25}, {360, 360});
        auto& view = n.AddComponent<DissolveView>();
        // The view has no pointer handlers, so it stays out of hit testing and a drag over it
        // reaches the page.
        view.SetRaycastTarget(false);
        view.SetMode(i == 0 ? DissolveView::Mode::Dissolve : DissolveView::Mode::CutOut);
        // Only the cut-out is given colours here; the dissolve keeps the ones its view starts
        // with.
        if (i == 1) view.SetColors(palette::kCoral, palette::kSand);
        Text(body, "EffectName", {x, 424}, {w, 40}, i == 0 ? "Dissolve" : "Cut-out", 28,
             palette::kMuted)
            .SetAlignment(HorizontalAlign::Center, VerticalAlign::Top);
    }
}

// Each emitter covers its whole stage, so a press anywhere on the inset panel reaches it. Canvas y
// grows downwards, so the burst's gravity of 320 pulls its particles down while the sparkle's -30
// lets them drift up.
void BuildParticles(GalleryBuilder& b) {
    engine::Node& body = b.Section(
        "Particles", "A burst every second and a half, and a steady sparkle. Tap to burst.", 430);
    const float w = (GalleryBuilder::kInner - 40) / 2;
    for (int i = 0; i < 2; ++i) {
        const float x = static_cast<float>(i) * (w + 40);
        AddImage(Element(body, "Stage", {x, 0}, {w, 380}), palette::kInset, 20);
        engine::Node& n = Element(body, i == 0 ? "Burst" : "Sparkle", {x, 0}, {w, 380});
        auto& view = n.AddComponent<ParticleView>();
        engine::ParticleSettings s;
        if (i == 0) {
            s.lifetimeMin = 0.7f;
            // The longest life is shorter than the 1.5 s between bursts, so one timed burst has
            // gone before the next. The cap of 240 holds three bursts of 70, which leaves room for
            // taps.
            s.lifetimeMax = 1.3f;
            s.speedMin = 120;
            s.speedMax = 380;
            s.gravity = {0, 320};
            s.drag = 1.2f;
            s.sizeStart = 18;
            s.sizeEnd = 4;
            s.colorStart = palette::kSand;
            s.colorMid = palette::kCoral;
            // The same coral at zero alpha, so a particle fades out without changing hue.
            s.colorEnd = palette::kCoral.WithAlpha(0);
            s.maxParticles = 240;
            s.seed = 11;
            view.Setup(s, 1.5f, 70);
        } else {
            // At 45 a second and at most 2 s of life, about 90 are alive at once, so the cap of
            // 160 still has room for two tapped bursts of 30.
            s.rate = 45;
            s.lifetimeMin = 1.0f;
            s.lifetimeMax = 2.0f;
            s.speedMin = 30;
            s.speedMax = 110;
            s.spread = 1.2f;
            s.gravity = {0, -30};
            s.sizeStart = 12;
            s.sizeEnd = 0;
            s.emitterSize = {240, 20};
            s.colorStart = palette::kSky;
            s.colorMid = palette::kTeal;
            s.colorEnd = palette::kLavender.WithAlpha(0);
            s.maxParticles = 160;
            s.seed = 5;
            // The settings must be in place before the warm-up below. Its 60 steps of 1/30 s make
            // 2 s, the longest lifetime, so births and deaths already balance when the page opens.
            view.Setup(s, 0, 30);
            // Let the sparkle fill its stage before anyone looks.
            for (int k = 0; k < 60; ++k) view.System().Simulate(1.0f / 30.0f);
        }
        // Takes presses (a tap bursts) but not drags: the page still scrolls over it.
        view.SetRaycastTarget(true);
        Text(body, "ParticleName", {x, 390}, {w, 40}, i == 0 ? "Burst" : "Sparkle", 28,
             palette::kMuted)
            .SetAlignment(HorizontalAlign::Center, VerticalAlign::Top);
    }
}

// Creates all 200 rows up front as real nodes inside a tall content element; scrolling moves that
// element under the viewport's mask, and no row is reused.
void BuildList(GalleryBuilder& b) {
    constexpr int kItems = 200;
    constexpr float kItem = 84, kGap = 10, kHeight = 600;
    engine::Node& body = b.Section(
        "A list of 200", "Drag it: inertia, soft edges; only rows in view are drawn.", kHeight);
    static const char* const regions[] = {"Abruzzo",
                                          "Basilicata",
                                          "Calabria",
                                          "Campania",
                                          "Emilia-Romagna",
                                          "Friuli-Venezia Giulia",
                                          "Lazio",
                                          "Liguria",
                                          "Lombardia",
                                          "Marche",
                                          "Molise",
                                          "Piemonte",
                                          "Puglia",
                                          "Sardegna",
                                          "Sicilia",
                                          "Toscana",
                                          "Trentino-Alto Adige",
                                          "Umbria",
                                          "Valle d'Aosta",
                                          "Veneto"};
    const Color colors[] = {palette::kTeal, palette::kCoral, palette::kSand, palette::kLavender,
                            palette::kSky};
    engine::Node& viewport =
        Element(body, "ListViewport", {0, 0}, {GalleryBuilder::kInner, kHeight});
    // AddImage turns raycasts off, and the rows and their parts leave them off. The viewport needs
    // them on, or a drag over the list would find nothing in it to land on.
    AddImage(viewport, palette::kInset, 20).SetRaycastTarget(true);
    viewport.AddComponent<engine::ui::RectMask>();
    // One gap above each row and one after the last: 200 * 94 + 10 = 18810. Row 200 starts at 10 +
    // 199 * 94 = 18716 and ends at 18800.
    const float contentH = kItems * (kItem + kGap) + kGap;
    engine::Node& content =
        Element(viewport, "Content", {0, 0}, {GalleryBuilder::kInner, contentH});
    for (int i = 0; i < kItems; ++i) {
        const float y = kGap + static_cast<float>(i) * (kItem + kGap);
        engine::Node& row = Element(content, "Item" + std::to_string(i + 1), {14, y},
                                    {GalleryBuilder::kInner - 28, kItem});
        AddImage(row, palette::kCard, 16);
        AddImage(Element(row, "Badge", {16, 14}, {56, 56}), colors[i % 5])
            .SetShape(ImageShape::Circle);
        const std::string number = std::to_string(i + 1);
        Text(row, "Number", {16, 24}, {56, 40}, number, 24, palette::kBars, FontStyle::Bold)
            .SetAlignment(HorizontalAlign::Center, VerticalAlign::Top);
        // The 20 names repeat, so item 21 is Abruzzo again. As 5 divides 20, a region has the same
        // badge colour and level each time it returns.
        Text(row, "Name", {96, 20}, {520, 44}, regions[i % 20], 32, palette::kText);
        // Starts at 912 - 28 - 236 = 648 and ends at 864, 20 units inside the row's right edge;
        // the name column stops at 616.
        Text(row, "Levels", {GalleryBuilder::kInner - 28 - 236, 24}, {216, 40},
             std::to_string(1 + i % 5) + " of 5 levels", 26, palette::kMuted)
            .SetAlignment(HorizontalAlign::Right, VerticalAlign::Top);
    }
    // The nearer scroll rect takes the drag: dragging the list leaves the page still.
    auto& list = viewport.AddComponent<engine::ui::ScrollRect>();
    list.horizontal = false;
    list.SetContent(&engine::ui::RectTransform::Of(content));
    // Lets Gallery::IsAnimating see the list glide, which the page's own scroll rect knows nothing
    // about.
    b.SetList(list);
}

void BuildCamera(GalleryBuilder& b) {
    engine::Node& body =
        b.Section("Camera and colliders",
                  "Drag to pan, pinch or wheel to zoom, tap a shape to light it.", 720);
    engine::Node& n = Element(body, "Field", {0, 0}, {GalleryBuilder::kInner, 720});
    auto& field = n.AddComponent<CameraFieldView>();
    // The field is given the touch input and the scene's World node, which lies outside the
    // canvas, and not just a rectangle to draw in.
    field.Setup(b.Touch(), b.world);
    b.SetField(field);
}

}  // namespace zt::app::gallery
