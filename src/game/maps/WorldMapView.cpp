/*
 * Shows a map of regions through an orthographic camera and turns taps, drags, the wheel and arrow
 * keys into camera moves, focus changes and selection events. Setup builds the camera, the
 * colliders and the key control, then Refresh derives states, highlight and palette from the
 * progression. The input handlers and the flight routine change the camera's position and size,
 * and picking and drawing both read that same camera, so a tap lands on what is seen. SyncCamera
 * has to run before the zoom limits or the camera's screen size are used, because both come from
 * the view's current rectangle.
 */
#include "game/maps/WorldMapView.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/Collider.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/Wait.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/maps/MapIcons.hpp"
#include "rules/progress/Progression.hpp"

namespace zt::game {

using EColor = engine::Color;
using engine::PointF;
namespace ui = engine::ui;

namespace {

// Camera sizes here are half the view's height in world units, so 6 shows 12 units from top to
// bottom.
constexpr float kMinSize = 6;       // closest view: a small region fills the screen
constexpr float kMargin = 1.06f;    // around the whole country at the farthest view
constexpr float kPulseSeconds = 6;  // the highlight breathes, then holds still
constexpr float kFocusFill = 3.2f;  // the view is this many times a focused region
const EColor kCompletedTint = EColor::Rgb(96, 178, 120);
const EColor kWhite = EColor::Rgb(255, 255, 255);
const EColor kInk = EColor::Rgb(30, 30, 36);

// Cubic ease in and out over 0..1: 0.25 gives 0.0625, 0.5 gives 0.5 and 0.75 gives 0.9375, so a
// flight starts and lands slowly.
float Ease(float t) {
    return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
}

// The bounds of the region's largest ring.
MapBounds MainLandBounds(const MapRegion& region) {
    const MapRing* largest = nullptr;
    float area = 0;
    for (const MapRing& ring : region.polygons) {
        const float a = RingSignedArea(ring);
        // The area keeps its sign, so a ring wound the negative way loses to one with a positive
        // area. The null test lets the first ring in whatever its area.
        if (largest == nullptr || a > area) {
            largest = &ring;
            area = a;
        }
    }
    // A region without rings, or whose chosen ring has no points, falls back to its full bounds;
    // front() below needs at least one point.
    if (largest == nullptr || largest->empty()) return RegionBounds(region);
    // The box starts at a real point and not at zero, otherwise it would stretch to the origin.
    MapBounds b{largest->front(), largest->front()};
    for (const Vec2 p : *largest) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

}  // namespace

// Call it once: it appends to regions_ and adds nodes without removing earlier ones. The regions
// keep pointers into `map`, and the progression is kept as a pointer, so both must outlive this
// view.
void WorldMapView::Setup(const WorldMap& map, const Progression* progression,
                         engine::Node& worldRoot) {
    progression_ = progression;
    engine::Node& camNode = worldRoot.AddChild("WorldMapCamera");
    auto& cam = camNode.AddComponent<engine::Camera>();
    camera_ = engine::Handle<engine::Camera>(&cam);
    limits_.bounds = map.bounds;
    for (const MapRegion& data : map.regions) {
        Region r;
        r.data = &data;
        r.bounds = RegionBounds(data);
        r.mainBounds = MainLandBounds(data);
        // The floor of half a world unit keeps an anchor on or near the border from shrinking its
        // box to nothing.
        r.anchorRadius = std::max(0.5f, DistanceToBoundary(data, data.labelAnchor));
        r.shape = MapShape::FromRegion(data);
        // The node is named after its region, and PickAt matches a hit by that name, so the two
        // must stay in step.
        engine::Node& node = worldRoot.AddChild(std::string(ToString(data.region)));
        node.SetLayer(kLayer);
        for (const MapShape::Ring& ring : r.shape.rings) {
            // One collider per island; holes are left to the point test after the hit.
            if (ring.hole) continue;
            std::vector<engine::Vec2> outline;
            for (const PointF p : ring.points) outline.push_back({p.x, p.y});
            // Colliders sit one level below the region's node. PickAt relies on that depth when it
            // asks a hit for its parent.
            engine::Node& part = node.AddChild("Part");
            part.SetLayer(kLayer);
            auto& collider = part.AddComponent<engine::Collider>();
            collider.SetPlane(engine::Plane::XY);
            collider.SetPolygon(outline);
        }
        regions_.push_back(std::move(r));
    }
    // The keyboard's focus rides on a control of its own, placed over the focused region.
    engine::Node& keyNode = GetNode().AddChild("MapKeys");
    // The control has no size yet; Update lays it over the focused region once there is a box for
    // it.
    ui::RectTransform::Of(keyNode).Place({0, 0}, {0, 0}, {1, 1});
    auto& keys = keyNode.AddComponent<WorldMapKeys>();
    keys.map = engine::MakeHandle(this);
    keys_ = engine::MakeHandle(&keys);
    // Refresh walks regions_, so it comes after the loop. SyncCamera then works out maxSize, which
    // the camera's first size below is taken from.
    Refresh();
    SyncCamera();
    cam.GetTransform().position = {0, 0, -10};
    cam.orthographicSize = limits_.maxSize;
}

// Safe to repeat after progress changes: states, highlight and palette are worked out afresh,
// while a focus that is already set stays where it is.
void WorldMapView::Refresh() {
    int completed = 0, total = 0;
    for (Region& r : regions_) {
        r.state = progression_ != nullptr ? RegionStateOf(*progression_, r.data->region)
                                          : RegionState::Locked;
        ++total;
        if (r.state == RegionState::Completed) ++completed;
    }
    highlighted_ = progression_ != nullptr ? HighlightedRegion(*progression_) : std::nullopt;
    // A missing focus falls to the highlighted region, then to the last unlocked one, then to the
    // first on the map. With no regions it stays empty.
    if (!focused_) {
        focused_ = highlighted_;
        if (!focused_ && progression_ != nullptr) focused_ = progression_->GetLastUnlockedRegion();
        if (!focused_ && !regions_.empty()) focused_ = regions_.front().data->region;
    }
    // From none to all completed there is one more step than there are regions: 20 regions give 21
    // phases, numbered 0 to 20.
    phases_ = total + 1;
    phase_ = completed;
    // The light follows the completed share, so 5 of 20 gives 0.25. An empty map counts as 0 and
    // avoids dividing by zero.
    palette_ = PaletteAt(total > 0 ? static_cast<float>(completed) / static_cast<float>(total) : 0);
    StartPulse();
    Changed();
}

// Drags are cleared when switching either way, so a stroke begun before the change leaves no state
// behind for the next one.
void WorldMapView::SetInputEnabled(bool enabled) {
    inputEnabled_ = enabled;
    drags_.Clear();
    if (WorldMapKeys* keys = keys_.Get()) keys->SetInteractable(enabled);
}

RegionState WorldMapView::StateOf(ERegionType region) const {
    const Region* r = Find(region);
    return r != nullptr ? r->state : RegionState::Locked;
}

// The pointer leads into regions_, so it holds as long as that vector does not grow, which happens
// in Setup alone.
const WorldMapView::Region* WorldMapView::Find(ERegionType region) const {
    for (const Region& r : regions_) {
        if (r.data->region == region) return &r;
    }
    return nullptr;
}

// --- camera ---

void WorldMapView::SyncCamera() const {
    engine::Camera* cam = camera_.Get();
    if (cam == nullptr) return;
    auto& self = const_cast<WorldMapView&>(*this);
    const engine::Vec2 size = self.GetRectTransform().Size();
    cam->screenSize = size;
    cam->viewport = {0, 0, 1, 1};
    // The whole country fits at the farthest view, whatever the window's shape.
    const float aspect = size.y > 0 ? size.x / size.y : 1;
    const MapBounds& b = limits_.bounds;
    // The larger of the two needs wins, both as a half height. A map 10 wide and 12 high in a view
    // of aspect 0.5 needs 6 for its height but 5 / 0.5 = 10 for its width, so maxSize becomes 10.6
    // with the margin.
    const float half =
        std::max((b.max.y - b.min.y) * 0.5f, (b.max.x - b.min.x) * 0.5f / std::max(0.1f, aspect));
    auto& limits = const_cast<MapCameraLimits&>(limits_);
    // A tiny map would otherwise put the farthest view below the closest one and turn the range
    // round.
    limits.maxSize = std::max(kMinSize, half * kMargin);
    limits.minSize = kMinSize;
}

Vec2 WorldMapView::CameraCentre() const {
    const engine::Camera* cam = camera_.Get();
    if (cam == nullptr) return {};
    const engine::Vec3 p = cam->GetNode().GetTransform().position;
    return {p.x, p.y};
}

float WorldMapView::CameraSize() const {
    const engine::Camera* cam = camera_.Get();
    return cam != nullptr ? cam->orthographicSize : limits_.maxSize;
}

// Moves the camera against the finger so that the map follows it. The conversion uses the current
// zoom, so the same drag covers more land when zoomed out.
void WorldMapView::PanCanvas(engine::Vec2 canvasDelta) {
    engine::Camera* cam = camera_.Get();
    if (cam == nullptr) return;
    SyncCamera();
    // The view is twice the camera size high: at size 6 in a view 600 high, one canvas unit is
    // 0.02 world units, and a drag of 50 to the right moves the camera 1 unit left. The floor of 1
    // covers a view without height.
    const float unitsPerCanvas =
        cam->orthographicSize * 2 / std::max(1.0f, GetRectTransform().Size().y);
    engine::Vec3& p = cam->GetNode().GetTransform().position;
    // Canvas y grows downwards and world y upwards, hence the opposite signs.
    const Vec2 want{p.x - canvasDelta.x * unitsPerCanvas, p.y + canvasDelta.y * unitsPerCanvas};
    Vec2 at = ClampCentre(want, cam->orthographicSize);
    // A flight may leave the view further past the coast than a drag may go (to
    // show an island above the popup): a drag from there never jumps, and only
    // moves back in.
    auto lenient = [](float from, float wanted, float clamped) {
        // Suppose the limit is -3 and a flight left the camera at -5. A drag to -4 is kept, one to
        // -6 leaves it at -5, and one to -2, inside the limit, falls through to the clamped value.
        if ((from < clamped && wanted < clamped) || (from > clamped && wanted > clamped))
            return std::abs(wanted - clamped) < std::abs(from - clamped) ? wanted : from;
        return clamped;
    };
    // The wanted point goes through the same Clamp that FocusRegion uses for its target, so the
    // leniency reaches no further than a flight can.
    const Vec2 raw = limits_.Clamp(want);
    at = {lenient(p.x, raw.x, at.x), lenient(p.y, raw.y, at.y)};
    p.x = at.x;
    p.y = at.y;
    Changed();
}

float WorldMapView::Aspect() {
    const engine::Vec2 view = GetRectTransform().Size();
    return view.y > 0 ? view.x / view.y : 1;
}

Vec2 WorldMapView::ClampCentre(Vec2 centre, float size) {
    return limits_.ClampView(centre, size, Aspect());
}

// Run this after a change of size, because the allowed centre depends on the size. The camera's
// depth is left as it is.
void WorldMapView::KeepInBounds() {
    engine::Camera* cam = camera_.Get();
    if (cam == nullptr) return;
    engine::Vec3& p = cam->GetNode().GetTransform().position;
    const Vec2 at = ClampCentre({p.x, p.y}, cam->orthographicSize);
    p.x = at.x;
    p.y = at.y;
}

// Zooms about the middle of the view, not the point between the fingers; the centre moves just
// when the new size would show too much beyond the limits.
void WorldMapView::PinchCanvas(float distanceBefore, float distanceAfter) {
    engine::Camera* cam = camera_.Get();
    if (cam == nullptr) return;
    SyncCamera();
    cam->orthographicSize = limits_.Pinch(cam->orthographicSize, distanceBefore, distanceAfter);
    KeepInBounds();
    Changed();
}

void WorldMapView::WheelZoom(float notches) {
    engine::Camera* cam = camera_.Get();
    if (cam == nullptr) return;
    SyncCamera();
    cam->orthographicSize = limits_.Wheel(cam->orthographicSize, notches);
    KeepInBounds();
    Changed();
}

// onDone may run before this returns, when the region or camera is missing or motion is reduced;
// otherwise the flight calls it in a later frame. Callers must cope with both.
void WorldMapView::FocusRegion(ERegionType region, std::function<void()> onDone) {
    const Region* r = Find(region);
    engine::Camera* cam = camera_.Get();
    if (r == nullptr || cam == nullptr) {
        if (onDone) onDone();
        return;
    }
    SyncCamera();
    focused_ = region;
    const float aspect = Aspect();
    // The main land of the region (not its far islets) a third of the view
    // high at most and four fifths of it wide.
    const MapBounds& b = r->mainBounds;
    // For land 10 high and 4 wide at aspect 0.5, the height asks for 5 * 3.2 = 16 and the width
    // for 2 / 0.5 / 0.8 = 5. Size 16 shows 32 units, so the land takes a little under a third of
    // the height.
    const float size = limits_.ClampSize(std::max((b.max.y - b.min.y) * 0.5f * kFocusFill,
                                                  (b.max.x - b.min.x) * 0.5f / aspect / 0.8f));
    // The region sits in the upper part of the view, clear of the popup below it:
    // the camera may stand anywhere over the map for that.
    const Vec2 centre =
        limits_.Clamp({(b.min.x + b.max.x) * 0.5f, (b.min.y + b.max.y) * 0.5f - size * 0.55f});
    // A new request replaces the flight under way, whose onDone is then not called. The stopped
    // routine can no longer clear flying_, so that is done here.
    if (flight_) StopRoutine(flight_);
    flying_ = false;
    if (Engine().GetTime().ReduceMotion()) {
        cam->GetNode().GetTransform().position = {centre.x, centre.y, -10};
        cam->orthographicSize = size;
        Changed();
        if (onDone) onDone();
        return;
    }
    // Raised before the routine starts, since the routine's end lowers it. While it is up, Update
    // leaves the camera's size alone.
    flying_ = true;
    flight_ = StartRoutine(Fly(centre, size, std::move(onDone)));
}

// The target and callback are taken by value because the routine goes on after FocusRegion has
// returned. The start is read once, and frames interpolate from it and not from the previous
// frame, so rounding does not build up.
engine::Routine WorldMapView::Fly(Vec2 centre, float size, std::function<void()> onDone) {
    engine::Camera* cam = camera_.Get();
    const engine::Vec3 from = cam->GetNode().GetTransform().position;
    const float fromSize = cam->orthographicSize;
    float t = 0;
    while (t < kFlightSeconds) {
        co_await engine::NextFrame();
        // Unscaled time keeps the flight moving while the game's time scale is zero.
        t += Engine().GetTime().UnscaledDeltaTime();
        // The cap at 1 makes the last frame land exactly on the target even when t overshoots the
        // duration.
        const float k = Ease(std::min(1.0f, t / kFlightSeconds));
        // The camera may have been destroyed between frames, so it is looked up again. Leaving the
        // loop still lowers flying_ and calls onDone, and nobody is left waiting.
        if ((cam = camera_.Get()) == nullptr) break;
        engine::Vec3& p = cam->GetNode().GetTransform().position;
        p.x = from.x + (centre.x - from.x) * k;
        p.y = from.y + (centre.y - from.y) * k;
        cam->orthographicSize = fromSize + (size - fromSize) * k;
        Changed();
    }
    // Lowered before the callback, which therefore sees the view at rest.
    flying_ = false;
    if (onDone) onDone();
}

// Stops the old pulse first, so two routines do not write pulse_ at once. Without a highlight, or
// with reduced motion, pulse_ stays at 0.
void WorldMapView::StartPulse() {
    if (pulseRoutine_) StopRoutine(pulseRoutine_);
    pulse_ = 0;
    if (!highlighted_ || Engine().GetTime().ReduceMotion()) return;
    pulseRoutine_ = StartRoutine(Pulse());
}

// A few breaths, then still: a map nobody touches costs no frames.
engine::Routine WorldMapView::Pulse() {
    float t = 0;
    while (t < kPulseSeconds) {
        co_await engine::NextFrame();
        t += Engine().GetTime().UnscaledDeltaTime();
        // Starts at 0, peaks at 1 after about 0.83 seconds and is back at 0 after 1.67. Six
        // seconds hold 3.6 breaths, so the loop ends partway through one and pulse_ is set to 0
        // afterwards.
        pulse_ = 0.5f - 0.5f * std::cos(t * std::numbers::pi_v<float> * 1.2f);
        Changed();
    }
    pulse_ = 0;
    Changed();
}

void WorldMapView::Update() {
    // The view's size follows the window: the farthest view follows it too.
    SyncCamera();
    if (engine::Camera* cam = camera_.Get(); cam != nullptr && !fitted_) {
        // The first view shows the whole country, once the view has its size.
        if (GetRectTransform().Size().y > 0) {
            cam->orthographicSize = limits_.maxSize;
            KeepInBounds();
            fitted_ = true;
            Changed();
        }
    }
    if (engine::Camera* cam = camera_.Get()) {
        // A resized window can move the limits past the current zoom. A flight is exempt because
        // it writes the size itself while it runs.
        const float clamped = limits_.ClampSize(cam->orthographicSize);
        if (clamped != cam->orthographicSize && !flying_) {
            cam->orthographicSize = clamped;
            Changed();
        }
    }
    if (WorldMapKeys* keys = keys_.Get(); keys != nullptr && focused_) {
        // The box shifts with each camera move, hence the fresh placement every frame. It comes in
        // canvas coordinates, and taking off this view's origin makes it relative to the parent.
        if (auto box = RegionCanvasRect(*focused_)) {
            const engine::Rect own = GetRectTransform().CanvasBounds();
            keys->GetRectTransform().Place({0, 0}, {box->x - own.x, box->y - own.y},
                                           {box->w, box->h});
        }
    }
}

// --- input ---

engine::Vec2 WorldMapView::ToView(engine::Vec2 canvas) {
    engine::Vec2 local;
    if (!GetRectTransform().CanvasToLocal(canvas, local)) return {-1e9f, -1e9f};
    const engine::Rect r = GetRectTransform().GetRect();
    // The rectangle need not start at zero: with its left edge at -200, a local x of -150 becomes
    // 50.
    return {local.x - r.x, local.y - r.y};
}

// The tap goes from canvas to view point to ray, and the collider hit leads through its parent's
// name to the region. The view is synced first so that the ray uses the current window size.
std::optional<ERegionType> WorldMapView::PickAt(engine::Vec2 canvas) {
    SyncCamera();
    engine::Camera* cam = camera_.Get();
    if (cam == nullptr) return std::nullopt;
    const engine::Vec2 at = ToView(canvas);
    const auto hit = cam->Raycast(at, kLayer);
    if (!hit || hit->node == nullptr) return std::nullopt;
    const engine::Node* regionNode = hit->node->Parent();
    for (const Region& r : regions_) {
        if (regionNode == nullptr || regionNode->Name() != ToString(r.data->region)) continue;
        // A hole in the region (another state inside it) is not the region.
        const engine::Vec3 world = cam->ScreenToWorld(at);
        if (!PointInRegion(*r.data, {world.x, world.y})) return std::nullopt;
        return r.data->region;
    }
    return std::nullopt;
}

void WorldMapView::OnPointerDown(ui::PointerEventData& data) {
    // The mark is cleared by the next first press and not by the last release, because the click
    // and the end of the drag still have to see that the touch had two fingers.
    if (down_.empty()) twoFingers_ = false;
    down_.push_back(data.pointerId);
    if (down_.size() > 1) twoFingers_ = true;
}

void WorldMapView::OnPointerUp(ui::PointerEventData& data) {
    std::erase(down_, data.pointerId);
}

void WorldMapView::OnPointerClick(ui::PointerEventData& data) {
    // A release after a pan, or in a touch that had two fingers, is no tap.
    if (data.dragging || !inputEnabled_ || twoFingers_) return;
    if (const auto region = PickAt(data.position)) {
        // The focus moves before the event, so listeners that ask for Focused() get the tapped
        // region.
        focused_ = *region;
        OnRegionSelected.Invoke(*region);
    }
}

// MapDrags follows the pointers and says whether this move pans, pinches or does both.
void WorldMapView::OnDrag(ui::PointerEventData& data) {
    if (!inputEnabled_) return;
    const MapDrags::Step step = drags_.Move(data.pointerId, data.position, data.delta);
    // The pinch comes first, so that the pan converts its distance with the new zoom.
    if (step.pinches) PinchCanvas(step.before, step.after);
    if (step.pans) PanCanvas(step.pan);
}

void WorldMapView::OnEndDrag(ui::PointerEventData& data) {
    // The pointer is dropped even while input is off, so it does not linger as a second finger.
    drags_.End(data.pointerId);
    // A twentieth of the canvas height, as the gesture layer counts a swipe.
    constexpr float kSwipeUnits = 96;
    // Measured straight from press to release, not along the path: (60, 80) is 100 long and
    // counts, (60, 70) is about 92 and does not. The same stroke may also have panned the map.
    const engine::Vec2 stroke = data.position - data.pressPosition;
    if (inputEnabled_ && !twoFingers_ && std::hypot(stroke.x, stroke.y) >= kSwipeUnits)
        OnSwipe.Invoke(engine::TouchInput::GetSwipeDirection(stroke));
}

void WorldMapView::OnScroll(ui::PointerEventData& data) {
    if (!inputEnabled_ || data.scrollDelta.y == 0) return;
    WheelZoom(data.scrollDelta.y);
}

// Scores the regions lying in the arrow's direction by their label anchors and focuses the best.
// It returns false, with the focus unchanged, when input is off or nothing lies that way.
bool WorldMapView::MoveFocus(ui::MoveDirection direction) {
    if (!inputEnabled_) return false;
    const Region* from = focused_ ? Find(*focused_) : nullptr;
    // Without a usable focus, the first key press brings it onto the first region, whatever the
    // arrow.
    if (from == nullptr) {
        if (regions_.empty()) return false;
        focused_ = regions_.front().data->region;
        Changed();
        return true;
    }
    // Directions are in world space, where up is positive y.
    Vec2 way{};
    switch (direction) {
        case ui::MoveDirection::Left:
            way = {-1, 0};
            break;
        case ui::MoveDirection::Right:
            way = {1, 0};
            break;
        case ui::MoveDirection::Up:
            way = {0, 1};
            break;
        case ui::MoveDirection::Down:
            way = {0, -1};
            break;
    }
    const Region* best = nullptr;
    float bestScore = 0;
    for (const Region& r : regions_) {
        if (&r == from) continue;
        const float dx = r.data->labelAnchor.x - from->data->labelAnchor.x;
        const float dy = r.data->labelAnchor.y - from->data->labelAnchor.y;
        // Splits the offset into distance along the arrow and distance beside it. Pressing right,
        // an anchor at (3, 1) scores 3 + 2 * 1 = 5 and one at (4, 0) scores 4, so the straighter
        // one wins although it is farther.
        const float along = dx * way.x + dy * way.y;
        const float across = std::fabs(dx * way.y - dy * way.x);
        // Within 60 degrees of the arrow; sideways costs twice as much as ahead.
        if (along <= 0 || across > along * 1.8f) continue;
        const float score = along + 2 * across;
        // On equal scores the region listed first stays, so the same key press gives the same
        // result.
        if (best == nullptr || score < bestScore) {
            best = &r;
            bestScore = score;
        }
    }
    if (best == nullptr) return false;
    focused_ = best->data->region;
    Changed();
    return true;
}

void WorldMapView::SubmitFocus() {
    if (inputEnabled_ && focused_) OnRegionSelected.Invoke(*focused_);
}

bool WorldMapKeys::OnMove(ui::MoveDirection direction) {
    WorldMapView* view = map.Get();
    return view != nullptr && view->MoveFocus(direction);
}

void WorldMapKeys::OnSubmit() {
    if (WorldMapView* view = map.Get()) view->SubmitFocus();
}

void WorldMapKeys::Mark(ScreenElement& element) const {
    element.kind = "focus";
    element.id = "focus:map";
    const WorldMapView* view = map.Get();
    // With no focus the field is left out and not written empty.
    if (view != nullptr && view->Focused())
        element.fields["region"] = std::string(ToString(*view->Focused()));
    element.fields["selected"] = IsSelected();
}

// --- drawing ---

MapFrame WorldMapView::Frame(const engine::Rect& view) const {
    return {CameraCentre(), CameraSize(), view};
}

PointF WorldMapView::ToCanvas(Vec2 world, const engine::Rect& view) const {
    return Frame(view).ToCanvas(world);
}

// The camera shows twice its size over the view's height, so a view 600 high at size 6 draws 50
// canvas units per world unit.
engine::Rect WorldMapView::AnchorBox(const Region& region, const engine::Rect& view) const {
    const float scale = view.h / (2 * std::max(0.01f, CameraSize()));
    // A square inside the circle of free land around the anchor, at least a fingertip.
    const float half = std::max(12.0f, region.anchorRadius * 0.7f * scale);
    const PointF c = ToCanvas(region.data->labelAnchor, view);
    return {c.x - half, c.y - half, half * 2, half * 2};
}

// The box is not cut to the view and may lie outside it; AppendElements tests for that.
std::optional<engine::Rect> WorldMapView::RegionCanvasRect(ERegionType region) {
    const Region* r = Find(region);
    if (r == nullptr) return std::nullopt;
    SyncCamera();
    return AnchorBox(*r, GetRectTransform().CanvasBounds());
}

std::optional<engine::Rect> WorldMapView::RegionScreenRect(ERegionType region) {
    const auto box = RegionCanvasRect(region);
    ui::UiCanvas* canvas = OwnerCanvas();
    if (!box || canvas == nullptr) return std::nullopt;
    const engine::Vec2 a = canvas->CanvasToScreen(box->Min());
    const engine::Vec2 b = canvas->CanvasToScreen(box->Max());
    return engine::Rect{a.x, a.y, b.x - a.x, b.y - a.y};
}

void WorldMapView::DrawRegion(engine::Canvas& canvas, const Region& region, EColor fill,
                              const engine::Rect& rect) {
    FillShape(canvas, region.shape, Frame(rect), fill, palette_.sea, scratch_);
}

void WorldMapView::DrawOutline(engine::Canvas& canvas, const Region& region, float width,
                               EColor color, const engine::Rect& rect) {
    OutlineShape(canvas, region.shape, Frame(rect), width, color, scratch_);
}

void WorldMapView::DrawSky(engine::Canvas& canvas, const engine::Rect& rect) {
    const AstralPlaces places = AstralAt(phase_, phases_);
    // Sun and moon positions are fractions of the rectangle, while their size follows its shorter
    // side: 22 in a view of 400 by 800.
    const float s = std::min(rect.w, rect.h) * 0.055f;
    const PointF sun{rect.x + places.sun.x * rect.w, rect.y + places.sun.y * rect.h};
    const PointF moon{rect.x + places.moon.x * rect.w, rect.y + places.moon.y * rect.h};
    if (places.sunUp) DrawSun(canvas, sun, s);
    if (places.moonUp) DrawMoon(canvas, moon, s, palette_.sea);
}

// Paints in passes: sea and sky, region fills, borders, then outlines and icons. Fills of
// neighbours would cover borders and icons if a region were finished in one go.
void WorldMapView::Draw(ui::UiDrawContext& context, const engine::Rect& rect) {
    if (camera_.Get() == nullptr) return;
    SyncCamera();
    engine::Canvas& canvas = context.canvas;
    // The early return stands before this push; a return added further down would have to pop the
    // clip.
    canvas.PushClip({rect.x, rect.y, rect.w, rect.h});
    canvas.FillRect({rect.x, rect.y, rect.w, rect.h}, palette_.sea);
    DrawSky(canvas, rect);
    const float scale = rect.h / (2 * std::max(0.01f, CameraSize()));
    const MapFrame frame = Frame(rect);
    auto visible = [&](const Region& r) { return frame.Shows(r.bounds); };
    for (const Region& r : regions_) {
        if (!visible(r)) continue;
        EColor fill = palette_.land;
        if (r.state == RegionState::Locked) fill = engine::Lerp(fill, palette_.sea, 0.45f);
        if (r.state == RegionState::Completed) fill = engine::Lerp(fill, kCompletedTint, 0.35f);
        // Mixed in last, on top of the state's tint, with a share of white between 0.22 and 0.34
        // as it breathes. An empty highlight equals no region.
        if (highlighted_ == r.data->region)
            fill = engine::Lerp(fill, kWhite, 0.22f + 0.12f * pulse_);
        DrawRegion(canvas, r, fill, rect);
    }
    // A quarter of a world unit, held between 1.5 and 4 canvas units: scale 10 gives 2.5, scale 50
    // would give 12.5 and is cut to 4.
    const float border = std::clamp(scale * 0.25f, 1.5f, 4.0f);
    for (const Region& r : regions_) {
        if (visible(r)) DrawOutline(canvas, r, border, palette_.border, rect);
    }
    for (const Region& r : regions_) {
        if (!visible(r)) continue;
        const bool next = highlighted_ == r.data->region;
        // The focus ring shows while the key control is selected, so a tap that moves focused_
        // does not bring up a ring by itself.
        const bool focus =
            focused_ == r.data->region && keys_.Get() != nullptr && keys_.Get()->IsSelected();
        if (next) DrawOutline(canvas, r, border * (2.2f + 1.3f * pulse_), kNextRegionColor, rect);
        if (focus) {
            // The wider dark line goes first and stays visible beside the white one, so the ring
            // stands out on light and dark fills.
            DrawOutline(canvas, r, border * 3.2f, kInk, rect);
            DrawOutline(canvas, r, border * 1.4f, kWhite, rect);
        }
        const engine::Rect box = AnchorBox(r, rect);
        const PointF c{box.x + box.w * 0.5f, box.y + box.h * 0.5f};
        // The icon takes 55 percent of the box, so a box of 80 gives 44. The smallest box of 24
        // would give 13.2 and is raised to 22.
        const float icon = std::clamp(box.w * 0.55f, 22.0f, 64.0f);
        if (r.state == RegionState::Locked) DrawPadlock(canvas, c, icon, palette_.land);
        if (r.state == RegionState::Completed) DrawCrystal(canvas, c, icon);
        if (next) DrawNextMark(canvas, c, icon, pulse_);
    }
    canvas.PopClip();
}

// --- the dump ---

void WorldMapView::AppendElements(std::vector<ScreenElement>& out, const ScreenSpace& space) const {
    auto& self = const_cast<WorldMapView&>(*this);
    ui::UiCanvas* canvas = self.OwnerCanvas();
    if (canvas == nullptr) return;
    const engine::Rect view = self.GetRectTransform().CanvasBounds();
    for (const Region& r : regions_) {
        const auto box = self.RegionScreenRect(r.data->region);
        if (!box) continue;
        ScreenElement e;
        const std::string name(ToString(r.data->region));
        e.id = "region:" + name;
        e.kind = "region";
        e.name = name;
        e.rect = *box;
        // The element's box is in window pixels but the view's bounds are in canvas units, so the
        // centre goes back to canvas before the test.
        const engine::Vec2 centre = canvas->ScreenToCanvas(box->Center());
        e.enabled = inputEnabled_ && !space.transition && !flying_ && view.Contains(centre);
        e.fields["region"] = name;
        e.fields["state"] = ToString(r.state);
        out.push_back(std::move(e));
    }
}

}  // namespace zt::game
