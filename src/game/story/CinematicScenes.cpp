/*
 * Paints the cinematics from shapes and gradients. CinematicCast::From gathers what the scenes
 * need from the content, and a CinematicPicture keeps a scene, its progress from 0 to 1 and an
 * idle time; Draw turns these into a frame, painting from back to front. Progress tells the story,
 * while idle time only drives small motions such as bobbing and twinkling. The map shapes in the
 * cast remember their last fit and the cast can be shared between pictures, so a frame must fit
 * the map before it asks for a region's centre.
 */
#include "game/story/CinematicScenes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Canvas.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/maps/MapLook.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/content/GeneralSettingsLoader.hpp"

namespace zt::game {
namespace {

using EColor = engine::Color;
using engine::PointF;
using engine::RectF;

constexpr float kPi = std::numbers::pi_v<float>;
const EColor kNightTop = EColor::Rgb(8, 10, 24);
const EColor kNightBottom = EColor::Rgb(26, 32, 64);
const EColor kDawnBottom = EColor::Rgb(96, 120, 168);
const EColor kWarm = EColor::Rgb(255, 214, 140);
const EColor kStone = EColor::Rgb(62, 58, 70);
const EColor kCrystal = EColor::Rgb(190, 236, 255);
const EColor kPaper = EColor::Rgb(246, 238, 218);

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Eases in and out with no speed at either end: 0.25 gives about 0.16, 0.5 gives 0.5. The clamp
// lets callers pass times before or after their window and get a plain 0 or 1.
float Smooth(float v) {
    v = Clamp01(v);
    return v * v * (3 - 2 * v);
}

Drawing Parsed(const ImageRef& text) {
    Drawing drawing;
    std::string problem;
    // A failed parse may have filled part of the drawing; clearing it makes a broken picture the
    // same as a missing one.
    if (!ParseDrawing(text, drawing, problem)) drawing.clear();
    return drawing;
}

// Where a scene's subject stands while a dialogue takes the lower half.
RectF Stage(const RectF& box) {
    // In a box 1000 high the stage runs from 70 to 470, which leaves the lower half free.
    return {box.x, box.y + box.h * 0.07f, box.w, box.h * 0.4f};
}

// When region `index` of `count` lights as `progress` runs 0..1: each takes a
// short window, one after another.
float LitAt(std::size_t index, std::size_t count, float progress) {
    // Without regions there is no order to follow, and the division below would have a zero
    // divisor.
    if (count == 0) return progress;
    // With 20 regions, number 10 starts at 0.425 and is fully lit at 0.575; the last starts at
    // 0.8075 and is done before 0.96. An index equal to `count` is allowed too: it starts at 0.85
    // and finishes as progress reaches 1.
    const float start = static_cast<float>(index) / static_cast<float>(count) * 0.85f;
    return Smooth((progress - start) / 0.15f);
}

// `r` is half the height, and the width is 0.6 of the height: r = 10 gives a shape 20 high and 12
// wide.
void Diamond(engine::Canvas& canvas, PointF at, float r, EColor color) {
    const PointF points[4] = {
        {at.x, at.y - r}, {at.x + r * 0.6f, at.y}, {at.x, at.y + r}, {at.x - r * 0.6f, at.y}};
    canvas.FillPolygon(points, color);
}

}  // namespace

// Without content the cast is empty but not null, and the painters then leave out what they have
// no data for.
std::shared_ptr<CinematicCast> CinematicCast::From(const GameContent* content) {
    auto cast = std::make_shared<CinematicCast>();
    if (content == nullptr) return cast;
    cast->italy.Setup(content->worldMap ? &*content->worldMap : nullptr);
    // Sorts pointers, so the authored list keeps its own order. The stable sort leaves regions
    // with an equal sortOrder as they were authored, which keeps the journey the same on every
    // run.
    std::vector<const RegionData*> regions;
    for (const RegionData& r : content->regions.regionsList) regions.push_back(&r);
    std::stable_sort(regions.begin(), regions.end(), [](const RegionData* a, const RegionData* b) {
        return a->sortOrder < b->sortOrder;
    });
    for (const RegionData* r : regions) cast->route.push_back(r->region);
    const GeneralSettings& s = content->settings;
    // The order here is the order round the ring. Each turn pushes one picture and one colour,
    // found or not, so an index means the same guardian in both lists.
    for (const EGuardian g : {EGuardian::Art, EGuardian::Design, EGuardian::Drama, EGuardian::Food,
                              EGuardian::Nature}) {
        const auto icon = s.guardianIcons.find(g);
        cast->guardians.push_back(icon != s.guardianIcons.end() ? Parsed(icon->second) : Drawing{});
        const auto colour = s.guardianPrimaryColors.find(g);
        cast->guardianColors.push_back(colour != s.guardianPrimaryColors.end()
                                           ? ToEngineColor(colour->second)
                                           : EColor::Rgb(240, 236, 226));
    }
    const auto picture = [&s](EActorType actor) {
        const auto it = s.actorSilhouettes.find(actor);
        return it != s.actorSilhouettes.end() ? Parsed(it->second) : Drawing{};
    };
    cast->elio = picture(EActorType::Elio);
    cast->lantern = picture(EActorType::ElioTorch);
    return cast;
}

void CinematicPicture::SetCast(std::shared_ptr<CinematicCast> cast) {
    cast_ = std::move(cast);
    Changed();
}

void CinematicPicture::SetScene(CinematicScene scene, float progress) {
    // Clamped before the comparison, so a progress that overshoots, say 1.2 after 1.0, counts as
    // no change and causes no new drawing.
    progress = Clamp01(progress);
    if (scene == scene_ && progress == progress_) return;
    scene_ = scene;
    progress_ = progress;
    Changed();
}

// Kept apart from the progress, so a scene whose progress stands still can go on moving.
void CinematicPicture::SetIdle(float seconds) {
    if (seconds == idle_) return;
    idle_ = seconds;
    Changed();
}

void CinematicPicture::DrawSky(engine::Canvas& canvas, const RectF& box, EColor top,
                               EColor bottom) const {
    const engine::GradientStop stops[2] = {{0, top}, {1, bottom}};
    canvas.LinearGradientRect(box, stops, engine::GradientDirection::Vertical);
}

// `lit` 0..1 lights the regions in the journey's order; `palette` 0..1 is the
// light of the land around them (night to day, as on the world map).
void CinematicPicture::DrawItaly(engine::Canvas& canvas, const RectF& box, float lit,
                                 float palette) {
    if (cast_ == nullptr || cast_->italy.Empty()) return;
    ItalyShapes& italy = cast_->italy;
    // Fitted anew on each draw, because another picture with the same cast may have used a
    // different box. DrawCrystals and DrawRoute read the centres this leaves behind, so they must
    // come after it in the same frame.
    italy.FitInto(box, std::min(box.w, box.h) * 0.06f);
    // Halved so the unlit land gets at most half way along the palette, and a region that lights
    // still stands out from it. At `palette` 0.3 the land uses 0.15, while the sea goes the full
    // 30 percent towards day.
    const MapPalette dark = PaletteAt(palette * 0.5f);
    const MapPalette day = DayPalette();
    const auto& route = cast_->route;
    italy.Draw(
        canvas,
        [&](ERegionType region) {
            // A region that is not on the route gives the end position, that is an index equal to
            // the route's size, and so lights last.
            const auto at = std::find(route.begin(), route.end(), region);
            const float t = LitAt(static_cast<std::size_t>(at - route.begin()), route.size(), lit);
            return engine::Lerp(dark.land, day.land, t);
        },
        engine::Lerp(dark.border, day.border, lit), engine::Lerp(dark.sea, day.sea, palette),
        std::min(box.w, box.h) * 0.003f);
}

// A crystal on every region: `lit` as above, `glow` how bright the lit ones are.
void CinematicPicture::DrawCrystals(engine::Canvas& canvas, float unit, float lit,
                                    float glow) const {
    if (cast_ == nullptr) return;
    const auto& route = cast_->route;
    for (std::size_t i = 0; i < route.size(); ++i) {
        // The two multiply: `lit` decides which crystals are on, `glow` dims them all alike.
        const float t = LitAt(i, route.size(), lit) * glow;
        if (t <= 0.01f) continue;
        const PointF at = cast_->italy.Centre(route[i]);
        // Swings between 0.7 and 1.0. Adding the index shifts each crystal's phase, so they do not
        // pulse in step. Only the halo uses it; the diamond keeps its size.
        const float twinkle = 0.85f + 0.15f * std::sin(idle_ * 2.0f + static_cast<float>(i));
        canvas.FillCircle(at, unit * 0.03f * twinkle, kCrystal.Faded(0.25f * t));
        Diamond(canvas, at, unit * 0.016f, kCrystal.Faded(t));
    }
}

void CinematicPicture::DrawStairs(engine::Canvas& canvas, const RectF& box, float climb) const {
    DrawSky(canvas, box, EColor::Rgb(4, 4, 8), EColor::Rgb(20, 18, 26));
    const float cx = box.x + box.w * 0.5f;
    // Climbing brings the doorway nearer: the stairs grow under the viewer.
    const float near = 1.0f + 0.35f * Smooth(climb);
    // The top of the door stays fixed, so it grows sideways and down: in a box 1000 by 1000 it
    // goes from 200 by 240 to 270 by 324, and the stairs below start lower.
    const float doorW = box.w * 0.2f * near, doorH = box.h * 0.24f * near;
    const float doorTop = box.y + box.h * 0.2f;
    const float doorBottom = doorTop + doorH;
    const float light = 0.35f + 0.65f * Smooth(climb);
    canvas.FillCircle({cx, doorTop + doorH * 0.5f}, doorW * 1.6f, kWarm.Faded(0.07f * light));
    canvas.FillCircle({cx, doorTop + doorH * 0.5f}, doorW * 1.05f, kWarm.Faded(0.08f * light));
    constexpr int kSteps = 10;
    for (int i = 0; i < kSteps; ++i) {
        const float a = static_cast<float>(i) / kSteps, b = static_cast<float>(i + 1) / kSteps;
        // Squaring the fraction gives depth: the farthest of the ten steps takes 1 percent of the
        // height below the door, the nearest 19 percent (from 0.81 to 1).
        const float y0 = doorBottom + (box.Bottom() - doorBottom) * a * a;
        const float y1 = doorBottom + (box.Bottom() - doorBottom) * b * b;
        // Half widths, measured from the centre line. One step's w1 is the next one's w0, so the
        // treads join without gaps.
        const float w0 = doorW * (0.55f + 1.5f * a), w1 = doorW * (0.55f + 1.5f * b);
        const float ym = y0 + (y1 - y0) * 0.4f;
        // A riser in shadow, then the tread the doorway lights less further down.
        const float reach = light * (1.0f - 0.7f * a);
        const PointF riser[4] = {{cx - w0, y0}, {cx + w0, y0}, {cx + w0, ym}, {cx - w0, ym}};
        canvas.FillPolygon(riser, engine::Lerp(EColor::Rgb(30, 28, 36), kStone, 0.5f * reach));
        const PointF tread[4] = {{cx - w0, ym}, {cx + w0, ym}, {cx + w1, y1}, {cx - w1, y1}};
        canvas.FillPolygon(tread, engine::Lerp(kStone, kWarm, 0.35f * reach));
        // The lit edge of the tread, at least 2 units thick so it does not vanish on the thin far
        // steps.
        canvas.FillRect({cx - w0, ym, 2 * w0, std::max(2.0f, (y1 - ym) * 0.08f)},
                        kWarm.Faded(0.4f * reach));
    }
    // The doorway: an arch of warm light in a dark wall.
    canvas.FillRoundedRect(
        {cx - doorW * 0.62f, doorTop - doorW * 0.12f, doorW * 1.24f, doorH + doorW * 0.12f},
        {doorW * 0.62f, doorW * 0.62f, 0, 0}, kStone);
    // Corner radii of half the width turn the top into a half circle; the lower corners stay
    // square where the door meets the stairs.
    canvas.FillRoundedRect({cx - doorW * 0.5f, doorTop, doorW, doorH},
                           {doorW * 0.5f, doorW * 0.5f, 0, 0},
                           engine::Lerp(EColor::Rgb(120, 96, 70), kWarm, light));
}

void CinematicPicture::DrawDoorway(engine::Canvas& canvas, const RectF& box) const {
    DrawSky(canvas, box, EColor::Rgb(40, 30, 26), EColor::Rgb(12, 10, 14));
    const RectF stage = Stage(box);
    const float cx = stage.x + stage.w * 0.5f, unit = stage.h;
    // Bounded by both sides of the stage, so the door keeps its tall shape in a wide box: a stage
    // 1000 by 800 gives 496, not 800.
    const float doorW = std::min(stage.w * 0.8f, stage.h * 0.62f), doorH = stage.h;
    const float top = stage.y;
    canvas.FillRoundedRect({cx - doorW * 0.5f, top, doorW, doorH},
                           {doorW * 0.5f, doorW * 0.5f, 0, 0}, kWarm.Faded(0.9f));
    // Light spilling from the foot of the door, gone by the bottom of the box.
    const engine::GradientStop floor[2] = {{0, kWarm.Faded(0.35f)}, {1, EColor{0, 0, 0, 0}}};
    canvas.LinearGradientRect({box.x, top + doorH, box.w, box.Bottom() - top - doorH}, floor,
                              engine::GradientDirection::Vertical);
    if (cast_ == nullptr) return;
    const float bob = std::sin(idle_ * 1.6f) * unit * 0.012f;
    const float size = unit * 0.55f;
    DrawEmblem(canvas, cast_->elio,
               {cx - size * 0.5f, top + doorH * 0.52f - size * 0.5f + bob, size, size});
}

// `arrive` runs the entrance from 0 to 1, and `size` is a guardian's disc as a share of the ring's
// radius. Both callers use it: one animates the arrival, the other passes 1 to show everyone in
// place.
void CinematicPicture::DrawGuardians(engine::Canvas& canvas, PointF centre, float radius,
                                     float arrive, float size) const {
    if (cast_ == nullptr) return;
    const std::size_t n = cast_->guardians.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Each rises in turn from below into its place on the ring.
        const float t = Smooth((arrive - 0.12f * static_cast<float>(i)) / 0.52f);
        // Starts at the top of the ring, since y grows downwards, and goes round clockwise; five
        // guardians stand 72 degrees apart.
        const float angle = -kPi * 0.5f + 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        const float bob = std::sin(idle_ * 1.3f + static_cast<float>(i) * 1.1f) * radius * 0.03f;
        const PointF place{centre.x + std::cos(angle) * radius,
                           centre.y + std::sin(angle) * radius + bob};
        // Straight below the final place, so a guardian only moves upwards. It also fades in with
        // the same `t`, which hides the starting point.
        const PointF from{place.x, centre.y + radius * 2.6f};
        const PointF at{from.x + (place.x - from.x) * t, from.y + (place.y - from.y) * t};
        const float r = radius * size;
        const EColor ring = i < cast_->guardianColors.size() ? cast_->guardianColors[i] : kWarm;
        canvas.FillCircle(at, r * 1.5f, ring.Faded(0.18f * t));
        canvas.FillCircle(at, r, EColor{255, 255, 255, 235}.Faded(t));
        canvas.StrokeCircle(at, r, r * 0.12f, ring.Faded(t));
        // The square's side is 1.24 of the disc's radius, so even its corners, at about 0.88 of
        // the radius, stay inside the ring.
        DrawEmblem(canvas, cast_->guardians[i],
                   {at.x - r * 0.62f, at.y - r * 0.62f, r * 1.24f, r * 1.24f}, t);
    }
}

void CinematicPicture::DrawRoute(engine::Canvas& canvas, float unit, float drawn) const {
    if (cast_ == nullptr || cast_->route.empty()) return;
    std::vector<PointF> path;
    const std::size_t count = cast_->route.size();
    // Progress counted in legs between regions: with 20 regions, 0.5 gives 9.5, so the line passes
    // regions 0 to 9 and ends half way to number 10. The early return for an empty route keeps
    // count - 1 from wrapping round.
    const float reach = drawn * static_cast<float>(count - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const PointF at = cast_->italy.Centre(cast_->route[i]);
        if (static_cast<float>(i) <= reach) {
            path.push_back(at);
        } else {
            // The path's head, part way to the next region.
            const PointF last = path.empty() ? at : path.back();
            // The fraction of the current leg already covered; one head point is added and the
            // loop stops, as later regions are not reached yet.
            const float f = reach - std::floor(reach);
            if (!path.empty())
                path.push_back({last.x + (at.x - last.x) * f, last.y + (at.y - last.y) * f});
            break;
        }
    }
    engine::StrokeStyle style;
    style.width = unit * 0.008f;
    if (path.size() >= 2) canvas.StrokePolyline(path, style, kWarm.Faded(0.9f));
    // The same test as for the line, so a region gets its dot just when the line arrives there.
    for (std::size_t i = 0; i < count && static_cast<float>(i) <= reach; ++i)
        canvas.FillCircle(cast_->italy.Centre(cast_->route[i]), unit * 0.01f, kWarm);
    // The start is marked from the first frame, before any line can be seen.
    const PointF start = cast_->italy.Centre(cast_->route.front());
    const float pulse = 1.0f + 0.15f * std::sin(idle_ * 3.0f);
    canvas.StrokeCircle(start, unit * 0.03f * pulse, unit * 0.006f, kWarm);
}

void CinematicPicture::DrawMap(engine::Canvas& canvas, const RectF& box, float open) {
    DrawSky(canvas, box, EColor::Rgb(40, 30, 26), EColor::Rgb(18, 14, 16));
    const RectF stage = Stage(box);
    // The sheet opens from 70 percent to full size about the centre of the stage.
    const float s = 0.7f + 0.3f * Smooth(open);
    const float sw = std::min(stage.w * 0.86f, stage.h * 0.8f) * s, sh = stage.h * s;
    const RectF sheet{stage.x + (stage.w - sw) * 0.5f, stage.y + (stage.h - sh) * 0.5f, sw, sh};
    canvas.FillRoundedRect({sheet.x + 10, sheet.y + 14, sheet.w, sheet.h},
                           engine::CornerRadii::All(18), EColor{0, 0, 0, 90});
    canvas.FillRoundedRect(sheet, engine::CornerRadii::All(18), kPaper);
    if (cast_ == nullptr || cast_->italy.Empty()) return;
    ItalyShapes& italy = cast_->italy;
    // Fitted to the sheet as it is now, so the map grows along with the paper, and the ring below
    // finds its region's centre.
    italy.FitInto(sheet, std::min(sheet.w, sheet.h) * 0.08f);
    // The first region of the journey is the highlighted one; an empty route falls back to a fixed
    // region, so there is still one to mark.
    const ERegionType first = cast_->route.empty() ? ERegionType::Veneto : cast_->route.front();
    italy.Draw(
        canvas,
        [first](ERegionType region) {
            return region == first ? EColor::Rgb(240, 200, 80) : EColor::Rgb(226, 214, 188);
        },
        EColor::Rgb(150, 132, 104), kPaper, std::min(sheet.w, sheet.h) * 0.003f);
    // Taken from the box and not from the sheet, so the marker keeps its size while the sheet
    // opens.
    const float unit = std::min(box.w, box.h);
    const float pulse = 1.0f + 0.15f * std::sin(idle_ * 3.0f);
    canvas.StrokeCircle(italy.Centre(first), unit * 0.035f * pulse, unit * 0.006f,
                        EColor::Rgb(213, 94, 0));
}

void CinematicPicture::DrawLantern(engine::Canvas& canvas, const RectF& box, float flame) const {
    DrawSky(canvas, box, kNightTop, kNightBottom);
    const RectF stage = Stage(box);
    const float unit = stage.h;
    const PointF centre{stage.x + stage.w * 0.5f, stage.y + stage.h * 0.5f};
    const float f = Smooth(flame);
    // The two overlapping discs make a soft glow that widens and brightens with the flame: this
    // outer one goes from 0.3 to 0.46 of the stage's height and from 0.03 to 0.12 in opacity.
    canvas.FillCircle(centre, unit * (0.3f + 0.16f * f), kWarm.Faded(0.03f + 0.09f * f));
    canvas.FillCircle(centre, unit * (0.2f + 0.1f * f), kWarm.Faded(0.04f + 0.14f * f));
    if (cast_ != nullptr) {
        // The twenty crystals circle the lantern and are drawn into its light.
        const std::size_t n = std::max<std::size_t>(cast_->route.size(), 1);
        // With an empty route one crystal still circles, since the count is at least 1.
        for (std::size_t i = 0; i < n; ++i) {
            // Spread evenly, then turned by the idle time: at 0.2 radians a second a full round
            // takes about 31 seconds.
            const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n) + idle_ * 0.2f;
            // The orbit shrinks from 0.46 to 0.2 of the stage's height as the flame grows, while
            // the crystals fade to 30 percent. The factor 0.8 on y flattens the circle, as if seen
            // at a slant.
            const float r = unit * (0.46f - 0.26f * f);
            Diamond(canvas, {centre.x + std::cos(a) * r, centre.y + std::sin(a) * r * 0.8f},
                    unit * 0.018f, kCrystal.Faded(1.0f - 0.7f * f));
        }
        const float size = unit * 0.7f;
        DrawEmblem(canvas, cast_->lantern,
                   {centre.x - size * 0.5f, centre.y - size * 0.5f, size, size});
    }
}

void CinematicPicture::Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) {
    engine::Canvas& canvas = context.canvas;
    const RectF box{rect.x, rect.y, rect.w, rect.h};
    // The scale for crystals on a map that fills the box. Scenes that fit the map into the stage
    // pass the stage's height instead, so the marks shrink with the map.
    const float unit = std::min(box.w, box.h);
    const RectF stage = Stage(box);
    const PointF middle{stage.x + stage.w * 0.5f, stage.y + stage.h * 0.5f};
    const float p = progress_;
    // Halos and the guardians' starting places can reach beyond the picture. A new scene must
    // leave the switch by break, as a return would skip the matching PopClip.
    canvas.PushClip(box);
    switch (scene_) {
        case CinematicScene::Dusk:
            DrawSky(canvas, box, kNightTop, kNightBottom);
            DrawItaly(canvas, box, 0, 0);
            // The crystals go out one after another.
            DrawCrystals(canvas, unit, 1, 1.0f - p);
            break;
        case CinematicScene::Stairs:
            DrawStairs(canvas, box, p);
            break;
        case CinematicScene::Doorway:
            DrawDoorway(canvas, box);
            break;
        case CinematicScene::Guardians:
            DrawDoorway(canvas, box);
            // Darkens the doorway and the figure in it, so the guardians stand out in front.
            canvas.FillRect(box, EColor{0, 0, 0, 110});
            DrawGuardians(canvas, middle, stage.h * 0.36f, p, 0.3f);
            break;
        case CinematicScene::Crystals:
            DrawSky(canvas, box, kNightTop, engine::Lerp(kNightBottom, kDawnBottom, 0.3f * p));
            // The land stays unlit here (`lit` 0) while the crystals appear one by one, so they
            // are what the eye follows.
            DrawItaly(canvas, stage, 0, 0.3f * p);
            DrawCrystals(canvas, stage.h, p, 0.6f);
            break;
        case CinematicScene::Route:
            DrawSky(canvas, box, kNightTop, engine::Lerp(kNightBottom, kDawnBottom, 0.3f));
            DrawItaly(canvas, stage, 0, 0.3f);
            DrawCrystals(canvas, stage.h, 1, 0.4f);
            DrawRoute(canvas, stage.h, p);
            break;
        case CinematicScene::Map:
            DrawMap(canvas, box, p);
            break;
        case CinematicScene::Lighting:
            DrawSky(canvas, box, kNightTop, engine::Lerp(kNightBottom, kDawnBottom, p));
            // One progress drives the sky, the land and the crystals; the latter two share LitAt,
            // so each crystal comes on together with its region.
            DrawItaly(canvas, box, p, p);
            DrawCrystals(canvas, unit, p, 1);
            break;
        case CinematicScene::Gathered:
            DrawSky(canvas, box, EColor::Rgb(70, 110, 170), EColor::Rgb(190, 214, 236));
            DrawItaly(canvas, stage, 1, 1);
            DrawCrystals(canvas, stage.h, 1, 1);
            // Arrival is fixed at 1 and the discs are smaller on a wider ring, which leaves the
            // lit map visible in the middle.
            DrawGuardians(canvas, middle, stage.h * 0.48f, 1, 0.14f);
            break;
        case CinematicScene::Lantern:
            DrawLantern(canvas, box, p);
            break;
    }
    canvas.PopClip();
}

}  // namespace zt::game
