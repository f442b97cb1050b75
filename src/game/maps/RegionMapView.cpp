/*
 * Draws a region's map under a movable camera and keeps its pins and hotspot labels on their
 * places. Setup has to come first: it keeps the layout's address and derives the shapes, path,
 * colours and camera limits, and without it AddPin and AddHotspots do nothing. Camera moves go
 * through SetCamera, which clamps, places the children again and asks for a redraw, while
 * LateUpdate catches a changed view rectangle. Draw and Place both build their frame from the same
 * centre and size, so the painted path and the pins over it agree. Pins start hidden and without
 * input until RevealPins opens them one after another.
 */
#include "game/maps/RegionMapView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/Wait.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/cards/HandPointer.hpp"
#include "game/maps/LevelPin.hpp"
#include "game/maps/MapIcons.hpp"
#include "rules/core/LevelData.hpp"

namespace zt::game {

using EColor = engine::Color;
using engine::PointF;
namespace ui = engine::ui;

namespace {

// Canvas units. kLabelW is the widest a label may get; AddHotspotLabel picks the actual width from
// the name.
constexpr float kLabelW = 300, kLabelH = 64, kLabelGap = 6;
const EColor kInk = EColor::Rgb(30, 30, 36);
const EColor kPaper{252, 249, 243, 235};

}  // namespace

const char* ToString(HotspotCorner corner) {
    switch (corner) {
        case HotspotCorner::HighLeft:
            return "high-left";
        case HotspotCorner::HighRight:
            return "high-right";
        case HotspotCorner::LowLeft:
            return "low-left";
        case HotspotCorner::LowRight:
            return "low-right";
    }
    // Reached just by a value outside the four corners, so that every path returns a string.
    return "high-left";
}

// The exact middle counts as right and high: in a view at 0,0 of 1000 by 600 the point 500,300
// gives HighRight. The view's own x and y are added, so a view away from the canvas origin splits
// at its own middle.
HotspotCorner CornerFor(PointF at, const engine::Rect& view) {
    const bool left = at.x < view.x + view.w * 0.5f;
    const bool high = at.y <= view.y + view.h * 0.5f;
    if (high) return left ? HotspotCorner::HighLeft : HotspotCorner::HighRight;
    return left ? HotspotCorner::LowLeft : HotspotCorner::LowRight;
}

void HotspotLabel::Draw(ui::UiDrawContext& context, const engine::Rect& rect) {
    // The sharp corner is the one on the place: the label hangs off it inwards.
    const float r = rect.h * 0.5f;
    // Half the height turns the box into a pill, radius 32 at a height of 64; the switch then
    // squares a single corner.
    engine::CornerRadii radii = engine::CornerRadii::All(r);
    switch (corner) {
        case HotspotCorner::HighLeft:
            radii.topLeft = 0;
            break;
        case HotspotCorner::HighRight:
            radii.topRight = 0;
            break;
        case HotspotCorner::LowLeft:
            radii.bottomLeft = 0;
            break;
        case HotspotCorner::LowRight:
            radii.bottomRight = 0;
            break;
    }
    const engine::RectF box{rect.x, rect.y, rect.w, rect.h};
    context.canvas.FillRoundedRect(box, radii, kPaper);
    context.canvas.StrokeRoundedRect(box, radii, 2.5f, kInk.WithAlpha(150));
}

// Call it once, before pins and hotspots are added: neighbours_ and path_ are appended to, not
// cleared, and layout_ points at the caller's layout, which therefore has to outlive the view.
void RegionMapView::Setup(const RegionLayout& layout, const WorldMap* map, float completion) {
    layout_ = &layout;
    if (map != nullptr) {
        for (const MapRegion& r : map->regions) {
            if (r.region == layout.region) {
                region_ = MapShape::FromRegion(r);
            } else {
                // The bounds are kept beside the outline so that Draw can skip a neighbour outside
                // the frame without walking its points.
                neighbours_.push_back({MapShape::FromRegion(r), RegionBounds(r)});
            }
        }
    }
    // A sorted copy, as the layout is const. The stable sort keeps pins of equal sortOrder in the
    // layout's order. The path runs through all the layout's pins, whether or not AddPin is later
    // called for them.
    std::vector<LayoutPin> pins = layout.pins;
    std::stable_sort(pins.begin(), pins.end(), [](const LayoutPin& a, const LayoutPin& b) {
        return a.sortOrder < b.sortOrder;
    });
    for (const LayoutPin& p : pins) path_.push_back(p.position);
    limits_.bounds = layout.camera.bounds;
    limits_.minSize = layout.camera.minSize;
    limits_.maxSize = layout.camera.maxSize;
    const float c = std::clamp(completion, 0.0f, 1.0f);
    palette_ = PaletteAt(c);
    // The palette of this completion is mixed with the layout's own colours, so the region keeps
    // its tint while the light changes. The neighbour colour is mixed from land_ and sea_ and has
    // to follow both.
    land_ = engine::Lerp(palette_.land, ToEngineColor(layout.colors.land), 0.6f);
    sea_ = engine::Lerp(palette_.sea, ToEngineColor(layout.colors.water), 0.5f);
    border_ = engine::Lerp(palette_.border, ToEngineColor(layout.colors.border), 0.6f);
    neighbour_ = engine::Lerp(land_, sea_, 0.6f);
    pathColor_ = ToEngineColor(layout.colors.path);
    // One phase per pin plus the one before any progress: 5 pins give 6 phases, 0 to 5, and a
    // completion of 0.4 rounds to phase 2. A layout without pins still gets 2 phases, so the
    // multiplier below is at least 1.
    phases_ = static_cast<int>(std::max<std::size_t>(1, layout.pins.size())) + 1;
    phase_ = static_cast<int>(std::lround(c * static_cast<float>(phases_ - 1)));
    // The path's middle in view at the layout's first size.
    Vec2 mid = {(limits_.bounds.min.x + limits_.bounds.max.x) * 0.5f,
                (limits_.bounds.min.y + limits_.bounds.max.y) * 0.5f};
    // The box starts from the first point, not from zero, which would pull the middle towards the
    // origin. Pins from x 2 to x 10 give a middle of 6; without pins the middle of the camera's
    // bounds stands.
    if (!path_.empty()) {
        MapBounds b{path_.front(), path_.front()};
        for (const Vec2 p : path_) {
            b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
            b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
        }
        mid = {(b.min.x + b.max.x) * 0.5f, (b.min.y + b.max.y) * 0.5f};
    }
    // SetCamera clamps both values by limits_, so the limits have to be filled in by now.
    SetCamera(mid, layout.camera.startSize);
}

// Everything that can rule the pin out is checked before its node is made, so a null return leaves
// no half-built pin under the view.
LevelPin* RegionMapView::AddPin(const PinInfo& info, EColor guardian) {
    if (layout_ == nullptr || info.level == nullptr) return nullptr;
    const LayoutPin* place = layout_->FindPin(info.level->guardian);
    if (place == nullptr) return nullptr;
    engine::Node& node = GetNode().AddChild("Pin" + std::to_string(info.number));
    // The position is provisional: the pin count is part of Placed, so the next LateUpdate notices
    // the new pin and moves it to its place.
    ui::RectTransform::Of(node).Place({0, 0}, {0, 0}, {kPinW, kPinH});
    auto& graphic = node.AddComponent<PinGraphic>();
    graphic.Set(info, guardian);
    auto& pin = node.AddComponent<LevelPin>();
    pin.info = info;
    pin.SetTargetGraphic(&graphic);
    pin.SetInteractable(false);
    // Input and raycasts are switched off along with the alpha, so a pin not yet revealed takes no
    // taps meant for the map.
    auto& group = node.AddComponent<ui::CanvasGroup>();
    group.SetAlpha(0);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    // The number on the drop's disc; a final level short of stars shows the
    // region's stars under its crystal instead.
    const bool count = info.explains || (info.finalLevel && info.state == PinState::Locked);
    const bool number = !info.Crystal() && info.state != PinState::Locked;
    if (number || count) {
        engine::Node& textNode = node.AddChild("Number");
        // Shares of the pin's height: the star count starts at 105 and is 45 high, ending at the
        // pin's bottom of 150. The number's box is 0.4 high and starts 0.2 above kDiscY, so it is
        // centred there. When both flags hold, the count wins.
        const float y = count ? kPinH * 0.7f : kPinH * (PinGraphic::kDiscY - 0.2f);
        ui::RectTransform::Of(textNode).Place({0, 0}, {0, y},
                                              {kPinW, kPinH * (count ? 0.3f : 0.4f)});
        auto& text = textNode.AddComponent<ui::Label>();
        text.SetFontSize(count ? 36 : 52);
        text.SetFontStyle(engine::FontStyle::Bold);
        text.SetAutoSize(true, 20, count ? 36 : 52);
        text.SetWrapping(false);
        text.SetColor(count ? kInk : EColor::Rgb(255, 255, 255));
        text.SetAlignment(ui::HorizontalAlign::Center, ui::VerticalAlign::Middle);
        text.SetRaycastTarget(false);
        Show(text, count ? std::to_string(info.gained) + "/" + std::to_string(info.needed)
                         : std::to_string(info.number));
    }
    if (info.hand) {
        // Beside the drop, pointing at its disc from the right, clear of the
        // pins further along the path.
        const float w = 100, h = 125;
        engine::Node& handNode = node.AddChild("Hand");
        auto& rt = ui::RectTransform::Of(handNode);
        // Turned a quarter about its top-left corner: it then spans h across, w up.
        rt.Place({0, 0},
                 {kPinW * (0.5f + PinGraphic::kDiscR) + 6, kPinH * PinGraphic::kDiscY + w * 0.5f},
                 {w, h});
        // The hand starts w / 2 = 50 below the disc's middle, so the 100 it reaches upwards once
        // turned are centred on the disc.
        rt.SetRotation(-90);
        auto& hand = handNode.AddComponent<HandPointer>();
        hand.SetRaycastTarget(false);
        hand.target = "pin:" + info.level->id;
    }
    // Both vectors grow together here, after the last early return, since Place pairs them by
    // index.
    pins_.push_back(engine::MakeHandle(&pin));
    pinPlaces_.push_back(place->position);
    return &pin;
}

// Makes the label without a position and returns its width too, because PlaceHotspotLabel needs
// that width each time the camera moves.
HotspotLabelParts AddHotspotLabel(
    engine::Node& parent, const std::string& name,
    const std::function<void(engine::ui::Label&, const std::string&)>& show) {
    // As wide as the name needs, near enough: close places keep apart.
    std::size_t letters = 0;
    // Counts UTF-8 characters by skipping continuation bytes: a five-letter name with one accented
    // letter has 6 bytes but counts 5, which gives 32 + 95 = 127 wide. Up to 4 letters stay at
    // 110, and from 15 on the width stops at 300.
    for (const char ch : name) letters += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    const float width = std::clamp(32.0f + 19.0f * static_cast<float>(letters), 110.0f, kLabelW);
    engine::Node& node = parent.AddChild("Hotspot");
    ui::RectTransform::Of(node).Place({0, 0}, {0, 0}, {width, kLabelH});
    auto& label = node.AddComponent<HotspotLabel>();
    label.SetRaycastTarget(false);
    engine::Node& textNode = node.AddChild("Name");
    ui::RectTransform::Of(textNode).Stretch(14, 0, 14, 0);
    auto& text = textNode.AddComponent<ui::Label>();
    text.SetFontSize(34);
    // With wrapping off, a name too long for the widest label shrinks towards size 20 instead of
    // breaking into lines.
    text.SetAutoSize(true, 20, 34);
    text.SetWrapping(false);
    text.SetColor(kInk);
    text.SetAlignment(ui::HorizontalAlign::Center, ui::VerticalAlign::Middle);
    text.SetRaycastTarget(false);
    if (show)
        show(text, name);
    else
        text.SetText(name);
    return {&label, width};
}

// The label's near corner ends up kLabelGap from the point on both axes. On the right side, a
// point at x 800 and a width of 127 put the left edge at 667 and the right edge at 794.
// Subtracting own turns canvas coordinates into the parent's space.
void PlaceHotspotLabel(HotspotLabel& label, PointF at, const engine::Rect& own, float width) {
    const HotspotCorner corner = CornerFor(at, own);
    // SetCorner asks for a redraw, so it is called just when the corner really changes, not on
    // every camera move.
    if (label.corner != corner) label.SetCorner(corner);
    const bool left = corner == HotspotCorner::HighLeft || corner == HotspotCorner::LowLeft;
    const bool high = corner == HotspotCorner::HighLeft || corner == HotspotCorner::HighRight;
    const float x = left ? at.x + kLabelGap : at.x - kLabelGap - width;
    const float y = high ? at.y + kLabelGap : at.y - kLabelGap - kLabelH;
    label.GetRectTransform().Place({0, 0}, {x - own.x, y - own.y}, {width, kLabelH});
}

// Uses show_ as it stands now, so SetTextShow has to come earlier; setting it later does not
// reshape these labels.
void RegionMapView::AddHotspots() {
    if (layout_ == nullptr) return;
    for (const LayoutHotspot& h : layout_->hotspots) {
        const HotspotLabelParts made = AddHotspotLabel(GetNode(), h.name, show_);
        hotspots_.push_back({h, engine::MakeHandle(made.label), made.width});
    }
}

void RegionMapView::Show(ui::Label& label, const std::string& text) const {
    if (show_)
        show_(label, text);
    else
        label.SetText(text);
}

void RegionMapView::RevealPins(float delay, std::function<void(LevelPin&)> onReveal) {
    // Set before the routine starts, so Revealing() and Activity() already answer during the wait
    // for the first pin.
    revealing_ = true;
    StartRoutine(Reveal(delay, std::move(onReveal)));
}

// onReveal is taken by value because the coroutine outlives the call and has to hold its own copy
// across the waits. Walking by index and reading the size each turn keeps the loop valid if pins_
// grows meanwhile.
engine::Routine RegionMapView::Reveal(float delay, std::function<void(LevelPin&)> onReveal) {
    // In level order, later pins drawn over earlier ones.
    for (std::size_t i = 0; i < pins_.size(); ++i) {
        // A delay of zero still waits one frame per pin, so the pins appear on successive frames
        // rather than all at once.
        if (delay > 0)
            co_await engine::SecondsRealtime(delay);
        else
            co_await engine::NextFrame();
        // Looked up after the wait, as the pin may have gone during it. The input flag is also
        // read now, so a pin appearing while the map's input is off is told so.
        LevelPin* pin = pins_[i].Get();
        if (pin == nullptr) continue;
        pin->Reveal(inputEnabled_);
        Place();
        if (onReveal) onReveal(*pin);
    }
    revealing_ = false;
}

// --- camera ---

void RegionMapView::SetCamera(Vec2 centre, float size) {
    size_ = limits_.ClampSize(size);
    // The limits hold the camera's centre, not the edges of what is seen.
    centre_ = limits_.Clamp(centre);
    Place();
    Changed();
}

void RegionMapView::PanCanvas(engine::Vec2 canvasDelta) {
    // size_ is half the visible height in world units. At size 10 in a view 1000 high one canvas
    // unit is 0.02 world units, so a drag of 50 right and 50 down moves the centre by -1 in x and
    // +1 in y: canvas y runs down, world y up. The floor of 1 avoids dividing by zero before the
    // view has a height.
    const float unitsPerCanvas = size_ * 2 / std::max(1.0f, GetRectTransform().Size().y);
    SetCamera(
        {centre_.x - canvasDelta.x * unitsPerCanvas, centre_.y + canvasDelta.y * unitsPerCanvas},
        size_);
}

void RegionMapView::PinchCanvas(float distanceBefore, float distanceAfter) {
    // Zooms about the view's centre, not about the point between the fingers.
    SetCamera(centre_, limits_.Pinch(size_, distanceBefore, distanceAfter));
}

void RegionMapView::WheelZoom(float notches) {
    SetCamera(centre_, limits_.Wheel(size_, notches));
}

void RegionMapView::SetInputEnabled(bool enabled) {
    inputEnabled_ = enabled;
    // Forgets the fingers being tracked, so a drag cut short by a popup does not carry on from old
    // positions afterwards.
    drags_.Clear();
}

MapFrame RegionMapView::Frame(const engine::Rect& view) const {
    return {centre_, size_, view};
}

PointF RegionMapView::ToCanvas(Vec2 world) const {
    // The cast is there just to reach the view's rectangle from a const method.
    auto& self = const_cast<RegionMapView&>(*this);
    return Frame(self.GetRectTransform().CanvasBounds()).ToCanvas(world);
}

// An index out of range or a label that has gone answers HighLeft, the same corner a new label
// starts with.
HotspotCorner RegionMapView::CornerOf(std::size_t hotspot) const {
    const HotspotLabel* label =
        hotspot < hotspots_.size() ? hotspots_[hotspot].label.Get() : nullptr;
    return label != nullptr ? label->corner : HotspotCorner::HighLeft;
}

// Pins and labels on their places in the view's own space.
void RegionMapView::Place() {
    const engine::Rect own = GetRectTransform().CanvasBounds();
    // Without a height there is no scale to place by. When the rectangle gets its size, LateUpdate
    // sees the change and places everything.
    if (own.h <= 0) return;
    const MapFrame frame = Frame(own);
    for (std::size_t i = 0; i < pins_.size(); ++i) {
        LevelPin* pin = pins_[i].Get();
        if (pin == nullptr) continue;
        const PointF at = frame.ToCanvas(pinPlaces_[i]);
        // Hangs the pin by its tip: 60 left of the point and 0.86 * 150 = 129 above it, so the
        // drop's tip touches the place.
        pin->GetRectTransform().Place(
            {0, 0}, {at.x - own.x - kPinW * 0.5f, at.y - own.y - kPinH * kTipY}, {kPinW, kPinH});
    }
    for (Hotspot& h : hotspots_) {
        if (HotspotLabel* label = h.label.Get())
            PlaceHotspotLabel(*label, frame.ToCanvas(h.data.position), own, h.width);
    }
}

void RegionMapView::LateUpdate() {
    Placed now{GetRectTransform().CanvasBounds(), centre_, size_, 0, pins_.size()};
    // A label is at least 110 wide, so adding one changes the sum and triggers a new placing.
    for (const Hotspot& h : hotspots_) now.widths += h.width;
    if (now == placed_) return;
    placed_ = now;
    Place();
}

// --- input ---

void RegionMapView::OnPointerDown(ui::PointerEventData&) {}
void RegionMapView::OnPointerUp(ui::PointerEventData&) {}

void RegionMapView::OnDrag(ui::PointerEventData& data) {
    if (!inputEnabled_) return;
    const MapDrags::Step step = drags_.Move(data.pointerId, data.position, data.delta);
    // The pinch goes first, so a pan in the same step is converted at the new size.
    if (step.pinches) PinchCanvas(step.before, step.after);
    if (step.pans) PanCanvas(step.pan);
}

void RegionMapView::OnEndDrag(ui::PointerEventData& data) {
    // Not held back by inputEnabled_: a finger lifted while input is off still has to be
    // forgotten.
    drags_.End(data.pointerId);
}

void RegionMapView::OnScroll(ui::PointerEventData& data) {
    if (!inputEnabled_ || data.scrollDelta.y == 0) return;
    WheelZoom(data.scrollDelta.y);
}

// --- drawing ---

void RegionMapView::Draw(ui::UiDrawContext& context, const engine::Rect& rect) {
    // The order of the calls is the order of the layers: sea, moon and sun, neighbours, the
    // region, the path and the hotspot dots. The land therefore covers the sun and moon where they
    // meet.
    engine::Canvas& canvas = context.canvas;
    const MapFrame frame = Frame(rect);
    canvas.PushClip({rect.x, rect.y, rect.w, rect.h});
    canvas.FillRect({rect.x, rect.y, rect.w, rect.h}, sea_);
    const AstralPlaces sky = AstralAt(phase_, phases_);
    const float s = std::min(rect.w, rect.h) * 0.05f;
    if (sky.moonUp)
        DrawMoon(canvas, {rect.x + sky.moon.x * rect.w, rect.y + sky.moon.y * rect.h}, s, sea_);
    if (sky.sunUp) DrawSun(canvas, {rect.x + sky.sun.x * rect.w, rect.y + sky.sun.y * rect.h}, s);
    const float scale = frame.Scale();
    // Line widths follow the zoom within limits: a scale of 20 gives a base border of 2.4 and a
    // path 4.4 wide.
    const float border = std::clamp(scale * 0.12f, 1.5f, 5.0f);
    for (const Neighbour& n : neighbours_) {
        if (!frame.Shows(n.bounds)) continue;
        FillShape(canvas, n.shape, frame, neighbour_, sea_, scratch_);
        OutlineShape(canvas, n.shape, frame, border * 0.6f, border_.WithAlpha(120), scratch_);
    }
    FillShape(canvas, region_, frame, land_, sea_, scratch_);
    OutlineShape(canvas, region_, frame, border * 1.6f, border_, scratch_);
    // A single point makes no line. scratch_ is shared with the shape drawing above, so it is
    // cleared before the path goes in.
    if (path_.size() >= 2) {
        scratch_.clear();
        for (const Vec2 p : path_) scratch_.push_back(frame.ToCanvas(p));
        engine::StrokeStyle style;
        style.width = std::clamp(scale * 0.22f, 4.0f, 14.0f);
        style.join = engine::LineJoin::Round;
        canvas.StrokePolyline(scratch_, style, pathColor_);
    }
    for (const Hotspot& h : hotspots_) {
        const PointF at = frame.ToCanvas(h.data.position);
        // Two discs leave a dark ring 3 wide. The radii are in canvas units, so the dots keep
        // their size at any zoom.
        canvas.FillCircle(at, 9, kInk);
        canvas.FillCircle(at, 6, kPaper);
    }
    canvas.PopClip();
}

}  // namespace zt::game
