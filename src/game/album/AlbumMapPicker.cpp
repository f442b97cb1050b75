/*
 * Draws the regions of a map as filled shapes and lets the player pan, zoom and tap them. The view
 * is kept as a world centre and a half-height; drawing, picking and listing each build a MapFrame
 * from those two and the current rectangle, so they agree on where a region lies. Pans and wheel
 * steps change the centre or the size, pass through KeepInBounds and then call Changed. Setup
 * comes first, because it builds the region list that SetOpen works on.
 */
#include "game/album/AlbumMapPicker.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"

namespace zt::game {

namespace ui = engine::ui;
using EColor = engine::Color;

namespace {

const EColor kSea = EColor::Rgb(214, 232, 240);
const EColor kLand = EColor::Rgb(241, 236, 226);
const EColor kLocked = EColor::Rgb(190, 186, 178);
const EColor kBorder = EColor::Rgb(38, 50, 56);
constexpr float kMargin = 1.05f;   // Italy's box with a little sea around it
constexpr float kMostZoom = 4.0f;  // a quarter of Italy's height at the closest
constexpr float kNotch = 1.25f;    // one wheel notch
constexpr float kTapHalf = 14.0f;  // canvas units around a region's anchor, a fingertip

}  // namespace

void AlbumMapPicker::Setup(const WorldMap* map) {
    map_ = map;
    regions_.clear();
    if (map_ == nullptr) return;
    // The entries point into the map's own regions, so the map must outlive them and its region
    // list must stay put. Each entry starts locked, so SetOpen has to be called again after a
    // Setup.
    for (const MapRegion& r : map_->regions) regions_.push_back({&r, MapShape::FromRegion(r)});
    ResetView();
}

MapFrame AlbumMapPicker::Frame() {
    return Frame(GetRectTransform().CanvasBounds());
}

// Half the world height needed to show the whole box; the side that needs more room decides. A box
// 10 wide and 12 high in a 200 by 400 view has aspect 0.5, so halfH is 6, halfW is 5 / 0.5 = 10
// and the result is 10.5. The 0.01 floors keep the divisor and the result above zero.
float AlbumMapPicker::FullSize() const {
    if (map_ == nullptr) return 1;
    const MapBounds& b = map_->bounds;
    const engine::Rect view = const_cast<AlbumMapPicker&>(*this).GetRectTransform().CanvasBounds();
    const float aspect = view.h > 0 ? view.w / view.h : 1;
    const float halfH = (b.max.y - b.min.y) * 0.5f;
    const float halfW = (b.max.x - b.min.x) * 0.5f / std::max(0.01f, aspect);
    return std::max(0.01f, std::max(halfH, halfW) * kMargin);
}

void AlbumMapPicker::ResetView() {
    if (map_ == nullptr) return;
    const MapBounds& b = map_->bounds;
    centre_ = {(b.min.x + b.max.x) * 0.5f, (b.min.y + b.max.y) * 0.5f};
    size_ = FullSize();
    Changed();
}

void AlbumMapPicker::KeepInBounds() {
    if (map_ == nullptr) return;
    const float full = FullSize();
    // FullSize is worked out afresh, as the view's shape may have changed since the last call. It
    // is at least 0.01, which keeps the lower bound under the upper one, as std::clamp needs.
    size_ = std::clamp(size_, full / kMostZoom, full);
    // The centre stays over Italy: no panning off into empty sea.
    const MapBounds& b = map_->bounds;
    centre_.x = std::clamp(centre_.x, b.min.x, b.max.x);
    centre_.y = std::clamp(centre_.y, b.min.y, b.max.y);
}

void AlbumMapPicker::SetOpen(ERegionType region, bool open) {
    for (Region& r : regions_) {
        if (r.data->region == region && r.open != open) {
            r.open = open;
            Changed();
        }
    }
}

void AlbumMapPicker::SetChoice(ERegionType region, EColor colour) {
    if (choice_ == region && choiceColour_ == colour) return;
    choice_ = region;
    choiceColour_ = colour;
    Changed();
}

std::optional<ERegionType> AlbumMapPicker::PickAt(engine::Vec2 canvas) {
    const engine::Rect view = GetRectTransform().CanvasBounds();
    // A map zoomed in runs on past the view, and regions out there must not be picked. Locked
    // regions are returned too; OnPointerClick filters them.
    if (!view.Contains(canvas)) return std::nullopt;
    const Vec2 world = Frame(view).ToWorld({canvas.x, canvas.y});
    for (const Region& r : regions_) {
        if (PointInRegion(*r.data, world)) return r.data->region;
    }
    return std::nullopt;
}

void AlbumMapPicker::Draw(ui::UiDrawContext& context, const engine::Rect& rect) {
    engine::Canvas& canvas = context.canvas;
    canvas.PushClip({rect.x, rect.y, rect.w, rect.h});
    canvas.FillRoundedRect({rect.x, rect.y, rect.w, rect.h}, engine::CornerRadii::All(16), kSea);
    const MapFrame frame = Frame(rect);
    const float border = std::max(1.0f, frame.Scale() * 0.004f);
    for (const Region& r : regions_) {
        const bool chosen = choice_ == r.data->region;
        FillShape(canvas, r.shape, frame,
                  chosen   ? choiceColour_
                  : r.open ? kLand
                           : kLocked,
                  kSea, scratch_);
        OutlineShape(canvas, r.shape, frame, border, kBorder.Faded(0.5f), scratch_);
    }
    // A second pass, so that neighbours drawn later can't cover the thick outline of the chosen
    // region.
    for (const Region& r : regions_) {
        if (choice_ == r.data->region)
            OutlineShape(canvas, r.shape, frame, border * 3, kBorder, scratch_);
    }
    canvas.PopClip();
}

void AlbumMapPicker::OnPointerClick(ui::PointerEventData& data) {
    // A press that became a drag has panned the map, so it picks nothing.
    if (data.dragging) return;
    const auto region = PickAt(data.position);
    if (!region) return;
    for (const Region& r : regions_) {
        if (r.data->region == *region && r.open) OnRegionPicked.Invoke(*region);
    }
}

void AlbumMapPicker::OnBeginDrag(ui::PointerEventData& data) {
    // The first finger pressed on the map moves it; others (and drags that
    // began elsewhere) do not.
    if (dragPointer_ == -2) dragPointer_ = data.pointerId;
}

void AlbumMapPicker::OnDrag(ui::PointerEventData& data) {
    if (data.pointerId != dragPointer_) return;
    const float scale = Frame().Scale();
    if (scale <= 0) return;
    // Dividing by the scale turns canvas units into world units: at a scale of 50, a drag of 100
    // to the right lowers the centre's x by 2, and the land follows the finger.
    centre_.x -= data.delta.x / scale;
    centre_.y += data.delta.y / scale;  // y runs north in the world, down on the canvas
    KeepInBounds();
    Changed();
}

void AlbumMapPicker::OnEndDrag(ui::PointerEventData& data) {
    if (data.pointerId == dragPointer_) dragPointer_ = -2;
}

void AlbumMapPicker::OnScroll(ui::PointerEventData& data) {
    const float notches = data.scrollDelta.y;
    // A NaN would not be put right by the clamp and would stay in size_.
    if (notches == 0 || !std::isfinite(notches)) return;
    // One notch up divides the size by 1.25, one down multiplies it. Seven notches take the full
    // view to the closest, since 1.25 to the seventh is about 4.8, past the limit of 4.
    size_ /= std::pow(kNotch, notches);
    KeepInBounds();
    Changed();
}

void AlbumMapPicker::AppendElements(std::vector<ScreenElement>& out,
                                    const ScreenSpace& space) const {
    auto& self = const_cast<AlbumMapPicker&>(*this);
    ui::UiCanvas* canvas = self.OwnerCanvas();
    if (canvas == nullptr) return;
    const engine::Rect view = self.GetRectTransform().CanvasBounds();
    const MapFrame frame = Frame(view);
    for (const Region& r : regions_) {
        const engine::PointF c = frame.ToCanvas(r.data->labelAnchor);
        // Only regions whose anchor is in sight: a tap there lands on them.
        if (!view.Contains({c.x, c.y})) continue;
        const engine::Vec2 a = canvas->CanvasToScreen({c.x - kTapHalf, c.y - kTapHalf});
        const engine::Vec2 b = canvas->CanvasToScreen({c.x + kTapHalf, c.y + kTapHalf});
        const std::string name(ToString(r.data->region));
        ScreenElement e;
        e.id = "albumregion:" + name;
        e.kind = "albumregion";
        e.name = name;
        e.rect = {a.x, a.y, b.x - a.x, b.y - a.y};
        // Locked regions are listed as well, but disabled; during a transition all of them are.
        e.enabled = r.open && !space.transition;
        e.fields["region"] = name;
        e.fields["state"] = r.open ? "unlocked" : "locked";
        e.fields["selected"] = choice_ == r.data->region;
        out.push_back(std::move(e));
    }
}

}  // namespace zt::game
