#pragma once
// A window onto a small world: an orthographic camera over a field of shapes
// with colliders. One finger (or a right-drag) pans, two fingers or the wheel
// pinch-zoom, a tap casts a ray and lights up the shape it hits. Panning and
// zooming read the gesture layer's fingers; the view takes the UI event
// system's drags and wheel only so the page does not scroll under the camera,
// and its clicks are the taps.

#include <cstdint>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/Collider.hpp"
#include "engine/Handle.hpp"
#include "engine/input/Touch.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Geometry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerEvents.hpp"

namespace zt::app::gallery {

class CameraFieldView final : public engine::ui::Graphic,
                              public engine::ui::PointerClickHandler,
                              public engine::ui::DragHandler,
                              public engine::ui::ScrollHandler {
public:
    static constexpr const char* kLayer = "Field";

    // Builds the world under `worldRoot` (a node outside the canvas).
    void Setup(engine::TouchInput& touch, engine::Node& worldRoot);
    engine::Camera* GetCamera() const { return camera_.Get(); }
    std::int32_t LitCount() const;
    // What a tap at this canvas point hits, lit or not; -1 for nothing.
    std::int32_t PickAt(engine::Vec2 canvas);

    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;
    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData&) override {}
    void OnScroll(engine::ui::PointerEventData&) override {}
    // Held by a finger or still glowing from a tap.
    bool Animating() const { return held_ || glow_ > 0; }

protected:
    void Update() override;

private:
    struct Thing {
        engine::Handle<engine::Node> node;
        engine::ColliderShape shape = engine::ColliderShape::Circle;
        float size = 1;
        engine::Color color;
        bool lit = false;
        float pulse = 0;  // 1 right after a tap, fading
    };
    void SyncCamera();
    engine::Vec2 ToView(engine::Vec2 canvas);

    engine::TouchInput* touch_ = nullptr;
    engine::Handle<engine::Camera> camera_;
    std::vector<Thing> things_;
    bool held_ = false;  // a finger that came down on the view is still down
    std::vector<engine::PointF> scratch_;
    float glow_ = 0;
};

}  // namespace zt::app::gallery
