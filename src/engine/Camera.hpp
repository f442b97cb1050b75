#pragma once
// An orthographic camera on a node. It looks along its node's forward axis
// (local +z), with local +y up on screen: rotate the node (90, 0, 0) to look
// down on the x-z ground with north (+z) up; leave it unrotated to look at an
// x-y map. Screen coordinates are pixels from the top-left corner, y down; the
// viewport is a rectangle of the screen in 0..1 units, also from the top-left.

#include <optional>
#include <string_view>

#include "engine/Component.hpp"
#include "engine/Easing.hpp"
#include "engine/Physics.hpp"
#include "engine/Ray.hpp"
#include "engine/math/Mat4.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"

namespace zt::engine {

class Sequence;
class Tween;

// A framing the camera can move to: where it stands and how much it shows.
struct CameraShot {
    Vec3 position;
    float orthographicSize = 5;
    float duration = 0.5f;
    Ease ease = Ease::InOutSine;
};

class Camera : public Component {
public:
    float orthographicSize = 5;  // half the visible height, world units
    float aspect = 0;            // width / height; 0: from the viewport in pixels
    Rect viewport{0, 0, 1, 1};
    Vec2 screenSize{1080, 1920};  // pixels; the platform sets it on resize
    float farClip = 1000;         // longest ray

    float Aspect() const;
    // The viewport in pixels.
    Rect PixelRect() const;
    Vec3 Right() const;
    Vec3 Up() const;
    Vec3 Forward() const;
    // World to camera space: x right, y up, z forward (depth).
    Mat4 ViewMatrix() const;

    // The world point on the camera's plane under a screen point.
    Vec3 ScreenToWorld(Vec2 screen) const;
    // x, y in screen pixels; z is the depth in front of the camera.
    Vec3 WorldToScreen(Vec3 world) const;
    Ray ScreenPointToRay(Vec2 screen) const;
    bool ViewportContains(Vec2 screen) const { return PixelRect().Contains(screen); }
    std::optional<RaycastHit> Raycast(Vec2 screen, std::string_view layer) const;

    // Camera moves: world position, size, or both together.
    Tween& MoveTo(Vec3 worldPosition, float duration, Ease ease = Ease::InOutSine);
    Tween& ZoomTo(float size, float duration, Ease ease = Ease::InOutSine);
    // With reduce motion on the camera cuts to the shot; the sequence still completes.
    Sequence& PlayShot(const CameraShot& shot);
};

}  // namespace zt::engine
