/*
 * Lays out a staggered field of colliders with an orthographic camera of its own, and lets fingers
 * move that camera. Setup has to come first, since without a camera the picking, updating and
 * drawing all return early. From then on Update turns fingers into camera position and
 * orthographicSize, Draw projects the things through that camera, and PickAt casts a ray back
 * through it. These three call SyncCamera before using it, so drawing and picking agree on the
 * view's current size. A click changes lit and pulse in things_, Update fades the pulse, and Draw
 * reads both.
 */
#include "app/gallery/CameraFieldView.hpp"

#include <algorithm>
#include <cmath>

#include "app/gallery/GalleryKit.hpp"
#include "base/Log.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"

namespace zt::app::gallery {

using engine::Color;
using engine::PointF;
using engine::Vec2;
using engine::Vec3;

namespace {
// Limits of orthographicSize, which is half the visible height: the view shows between 3 and 18
// world units from top to bottom.
constexpr float kMinSize = 1.5f, kMaxSize = 9.0f;
// Setup picks from these with i % 5, so the modulus has to change along with the number of
// entries.
constexpr Color kColors[] = {palette::kTeal, palette::kCoral, palette::kSand, palette::kLavender,
                             palette::kSky};
}  // namespace

// Call it once: nodes and things_ are added to, not replaced. Only the address of `touch` is kept,
// so it must outlive this view.
void CameraFieldView::Setup(engine::TouchInput& touch, engine::Node& worldRoot) {
    touch_ = &touch;
    engine::Node& camNode = worldRoot.AddChild("FieldCamera");
    // Ten units off the plane z = 0 that holds the things. Panning later changes only x and y.
    camNode.GetTransform().position = Vec3{0, 0, -10};
    auto& cam = camNode.AddComponent<engine::Camera>();
    cam.orthographicSize = 6;
    camera_ = engine::Handle<engine::Camera>(&cam);

    // A 9 x 7 field of circles, boxes and hexagons, a little staggered.
    for (std::int32_t row = 0; row < 7; ++row) {
        for (std::int32_t col = 0; col < 9; ++col) {
            const std::int32_t i = row * 9 + col;
            engine::Node& n = worldRoot.AddChild("Thing" + std::to_string(i));
            // PickAt limits its ray to this same layer; a thing without it could not be picked.
            n.SetLayer(kLayer);
            // Columns run from -8.8 to 8.8, odd rows shifted by half a step (1.1). Row 0 is the
            // top one at y = 6, row 6 the bottom one at y = -6.
            const float x = (static_cast<float>(col) - 4) * 2.2f + (row % 2 == 0 ? 0 : 1.1f);
            const float y = (3 - static_cast<float>(row)) * 2.0f;
            n.GetTransform().position = Vec3{x, y, 0};
            auto& collider = n.AddComponent<engine::Collider>();
            collider.SetPlane(engine::Plane::XY);
            Thing t;
            t.node = n.GetHandle();
            // Sizes cycle through 0.7, 1.0, 0.9 and 0.8: for i = 1, 7 % 4 = 3 gives 1.0.
            t.size = 0.7f + 0.1f * static_cast<float>((i * 7) % 4);
            t.color = kColors[static_cast<std::size_t>(i % 5)];
            // With nine columns to a row, i % 3 equals col % 3, so a whole column shares one
            // shape. Each collider uses the proportions Draw paints with (box factor 1.7, hexagon
            // corners at t.size); change them in both places or taps will miss the visible
            // outline.
            switch (i % 3) {
                case 0:
                    t.shape = engine::ColliderShape::Circle;
                    collider.SetCircle({0, 0}, t.size);
                    break;
                case 1:
                    t.shape = engine::ColliderShape::Box;
                    collider.SetBox({0, 0}, {t.size * 1.7f, t.size * 1.7f});
                    break;
                default: {
                    t.shape = engine::ColliderShape::Polygon;
                    std::vector<Vec2> hex;
                    for (int k = 0; k < 6; ++k) {
                        // Sixth of a full turn in radians, so the first corner points along +x.
                        const float a = static_cast<float>(k) * 1.0471976f;
                        hex.push_back({std::cos(a) * t.size, std::sin(a) * t.size});
                    }
                    collider.SetPolygon(hex);
                    break;
                }
            }
            things_.push_back(t);
        }
    }
}

std::int32_t CameraFieldView::LitCount() const {
    return static_cast<std::int32_t>(
        std::count_if(things_.begin(), things_.end(), [](const Thing& t) { return t.lit; }));
}

// The viewport spans the whole screen size, so projected points are measured from the view's own
// corner. Draw adds the rect's corner to them, and ToView produces the same kind of point for
// rays.
void CameraFieldView::SyncCamera() {
    engine::Camera* cam = camera_.Get();
    if (cam == nullptr) return;
    // The camera's "screen" is this view, in canvas units.
    const Vec2 size = GetRectTransform().Size();
    cam->screenSize = size;
    cam->viewport = {0, 0, 1, 1};
}

// Local coordinates need not start at the rect's corner, so that corner is subtracted: with r.x =
// -400, a local x of -100 becomes 300. If the conversion fails, the result lies far away from the
// field.
Vec2 CameraFieldView::ToView(Vec2 canvas) {
    Vec2 local;
    if (!GetRectTransform().CanvasToLocal(canvas, local)) return {-1e9f, -1e9f};
    const engine::Rect r = GetRectTransform().GetRect();
    return {local.x - r.x, local.y - r.y};
}

std::int32_t CameraFieldView::PickAt(Vec2 canvas) {
    SyncCamera();
    engine::Camera* cam = camera_.Get();
    if (cam == nullptr) return -1;
    const auto hit = cam->Raycast(ToView(canvas), kLayer);
    if (!hit) return -1;
    // Translates the hit node into its index in things_; a node that is not one of them counts as
    // no hit.
    for (std::size_t i = 0; i < things_.size(); ++i) {
        if (things_[i].node.Get() == hit->node) return static_cast<std::int32_t>(i);
    }
    return -1;
}

void CameraFieldView::OnPointerClick(engine::ui::PointerEventData& data) {
    // A release after a pan is no tap.
    if (data.dragging) return;
    const std::int32_t i = PickAt(data.position);
    if (i < 0) return;
    Thing& t = things_[static_cast<std::size_t>(i)];
    t.lit = !t.lit;
    // pulse and glow_ start at 1 and fade at the same rate, so glow_ never runs out before a pulse
    // does. Update relies on this, as it fades pulses only while glow_ is above 0.
    t.pulse = 1;
    glow_ = 1;
    if (engine::Node* node = t.node.Get())
        zt::Log::Debug((t.lit ? "Field lit: " : "Field unlit: ") + node->Name());
    Changed();
}

void CameraFieldView::Update() {
    engine::Camera* cam = camera_.Get();
    engine::ui::UiCanvas* canvas = OwnerCanvas();
    if (cam == nullptr || canvas == nullptr || touch_ == nullptr) return;
    SyncCamera();
    // Unscaled time lets a pulse finish fading even while the time scale is 0.
    const float dt = Engine().GetTime().UnscaledDeltaTime();
    if (glow_ > 0) {
        // Two per second, so a tap glows for half a second. Stopping at exactly 0 lets Animating()
        // turn false.
        glow_ = std::max(0.0f, glow_ - dt * 2);
        for (Thing& t : things_) t.pulse = std::max(0.0f, t.pulse - dt * 2);
        Changed();
    }
    // Every finger that started on the view moves the camera.
    std::vector<const engine::Finger*> mine;
    for (const engine::Finger& f : touch_->Fingers()) {
        // Judged by where the finger came down: a drag that leaves the view keeps its hold, and
        // one sliding in from outside gets none.
        const Vec2 start =
            canvas->ScreenToCanvas({f.startScreenPosition.x, f.startScreenPosition.y});
        if (GetRectTransform().ContainsCanvasPoint(start)) mine.push_back(&f);
    }
    // Set ahead of the early return, so it drops back to false once the last finger lifts.
    held_ = !mine.empty();
    if (mine.empty()) return;
    // World units per canvas unit: size 6 on a view 600 high gives 12 / 600 = 0.02. The lower
    // bound avoids dividing by a height of zero.
    const float unitsPerCanvas =
        cam->orthographicSize * 2 / std::max(1.0f, GetRectTransform().Size().y);
    const float canvasPerScreen = 1 / std::max(1e-6f, canvas->Scaler().ScaleFactor());
    if (mine.size() >= 2) {
        const float scale = engine::TouchInput::GetPinchScale(mine);
        // A NaN would pass through the clamp and stay in orthographicSize for good. A scale above
        // 1 zooms in: 6 / 1.2 = 5.
        if (scale > 0 && std::isfinite(scale)) {
            cam->orthographicSize = std::clamp(cam->orthographicSize / scale, kMinSize, kMaxSize);
        }
    }
    // Virtual wheel fingers only zoom; real ones pan with their centre.
    bool real = false;
    for (const auto* f : mine) real = real || !f->virtualFinger;
    if (real) {
        const engine::Vec2 now = engine::TouchInput::GetScreenCenter(mine);
        const engine::Vec2 before = engine::TouchInput::GetLastScreenCenter(mine);
        const float k = unitsPerCanvas * canvasPerScreen;
        Vec3& p = cam->GetNode().GetTransform().position;
        // The camera moves against the finger so the field follows it. The signs differ because
        // screen y grows downwards and world y upwards. With k = 0.01, 50 pixels to the right move
        // the camera 0.5 units left.
        p.x = std::clamp(p.x - (now.x - before.x) * k, -10.0f, 10.0f);
        p.y = std::clamp(p.y + (now.y - before.y) * k, -8.0f, 8.0f);
    }
    Changed();
}

void CameraFieldView::Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) {
    engine::Camera* cam = camera_.Get();
    if (cam == nullptr) return;
    SyncCamera();
    engine::Canvas& canvas = context.canvas;
    canvas.PushClip({rect.x, rect.y, rect.w, rect.h});
    canvas.FillRect({rect.x, rect.y, rect.w, rect.h}, palette::kInset);
    auto toView = [&](Vec3 world) {
        const Vec3 s = cam->WorldToScreen(world);
        return PointF{rect.x + s.x, rect.y + s.y};
    };
    // Ground grid, one line per world unit, every fifth one brighter.
    const float zoom = rect.h / (cam->orthographicSize * 2);
    for (int i = -14; i <= 14; ++i) {
        const Color c = i % 5 == 0 ? palette::kCardEdge : Color{44, 51, 67, 255};
        const float w = i % 5 == 0 ? 2.0f : 1.0f;
        const PointF a = toView({static_cast<float>(i), -12, 0}),
                     b = toView({static_cast<float>(i), 12, 0});
        const PointF c0 = toView({-14, static_cast<float>(i), 0}),
                     d = toView({14, static_cast<float>(i), 0});
        // World up is canvas up, so the end with the larger world y has the smaller canvas y; min
        // and fabs keep the height positive.
        canvas.FillRect({a.x - w / 2, std::min(a.y, b.y), w, std::fabs(b.y - a.y)}, c);
        canvas.FillRect({c0.x, c0.y - w / 2, d.x - c0.x, w}, c);
    }
    for (const Thing& t : things_) {
        engine::Node* n = t.node.Get();
        if (n == nullptr) continue;
        const PointF c = toView(n->GetTransform().position);
        const float r = t.size * zoom;
        if (c.x + r * 1.3f < rect.x || c.x - r * 1.3f > rect.Max().x || c.y + r * 1.3f < rect.y ||
            c.y - r * 1.3f > rect.Max().y) {
            continue;
        }
        const Color base = t.lit ? t.color : engine::Lerp(t.color, palette::kInset, 0.5f);
        const Color col = engine::Lerp(base, Color{255, 255, 255, 255}, t.pulse * 0.5f);
        // Painted before the shape so the halo lies beneath it, shrinking from 1.6 r to 1.35 r as
        // the pulse fades.
        if (t.lit) canvas.FillCircle(c, r * (1.35f + 0.25f * t.pulse), t.color.Faded(0.22f));
        switch (t.shape) {
            case engine::ColliderShape::Circle:
                canvas.FillCircle(c, r, col);
                break;
            case engine::ColliderShape::Box:
                canvas.FillRoundedRect({c.x - r * 0.85f, c.y - r * 0.85f, r * 1.7f, r * 1.7f},
                                       engine::CornerRadii::All(r * 0.25f), col);
                break;
            case engine::ColliderShape::Polygon:
                // A member buffer, so its storage is reused from one hexagon and frame to the
                // next.
                scratch_.clear();
                for (int k = 0; k < 6; ++k) {
                    const float a = static_cast<float>(k) * 1.0471976f;
                    scratch_.push_back({c.x + std::cos(a) * r, c.y - std::sin(a) * r});
                }
                canvas.FillPolygon(scratch_, col);
                break;
        }
    }
    canvas.PopClip();
}

}  // namespace zt::app::gallery
