/*
 * Converts between screen pixels and world space for an orthographic camera, and builds the tweens
 * that move and zoom it. Both directions use PixelRect, Aspect and the node's axes, computed anew
 * on each call, so a change of node, viewport or screen size needs no refresh.
 */
#include "engine/Camera.hpp"

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"

namespace zt::engine {

// A full 1080 x 1920 viewport gives 0.5625; one without height gives 1.
float Camera::Aspect() const {
    if (aspect > 0) return aspect;
    const Rect r = PixelRect();
    return r.h > 0 ? r.w / r.h : 1.0f;
}

Rect Camera::PixelRect() const {
    return {viewport.x * screenSize.x, viewport.y * screenSize.y, viewport.w * screenSize.x,
            viewport.h * screenSize.y};
}

Vec3 Camera::Right() const {
    return GetNode().WorldRotation().Rotate({1, 0, 0});
}
Vec3 Camera::Up() const {
    return GetNode().WorldRotation().Rotate({0, 1, 0});
}
Vec3 Camera::Forward() const {
    return GetNode().WorldRotation().Rotate({0, 0, 1});
}

// The inverse of the node's rotation and position: the axes are the rows, and -Dot(axis, p) moves
// the camera to the origin. Node scale is left out.
Mat4 Camera::ViewMatrix() const {
    const Vec3 r = Right(), u = Up(), f = Forward(), p = GetNode().WorldPosition();
    Mat4 m;
    const Vec3 rows[3] = {r, u, f};
    for (int i = 0; i < 3; ++i) {
        const Vec3 axis = rows[i];
        m.At(i, 0) = axis.x;
        m.At(i, 1) = axis.y;
        m.At(i, 2) = axis.z;
        m.At(i, 3) = -Dot(axis, p);
    }
    return m;
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    const Rect r = PixelRect();
    const float nx = r.w > 0 ? (screen.x - r.x) / r.w * 2 - 1 : 0;
    // Flipped because screen y runs down: the viewport's top edge gives 1, its bottom edge -1.
    // With size 5 and aspect 0.5625, the top right corner lies 2.8125 right and 5 up.
    const float ny = r.h > 0 ? 1 - (screen.y - r.y) / r.h * 2 : 0;
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * Aspect();
    return GetNode().WorldPosition() + Right() * (nx * halfW) + Up() * (ny * halfH);
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
    const Vec3 c = ViewMatrix().TransformPoint(world);
    const Rect r = PixelRect();
    // Avoids dividing by zero when the size is 0.
    const float halfH = orthographicSize > 0 ? orthographicSize : 1;
    const float halfW = halfH * Aspect();
    return {r.x + (c.x / halfW + 1) * 0.5f * r.w, r.y + (1 - (c.y / halfH + 1) * 0.5f) * r.h, c.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    return {ScreenToWorld(screen), Normalize(Forward())};
}

std::optional<RaycastHit> Camera::Raycast(Vec2 screen, std::string_view layer) const {
    return Engine().GetPhysics().Raycast(ScreenPointToRay(screen), layer, farClip);
}

Tween& Camera::MoveTo(Vec3 worldPosition, float duration, Ease ease) {
    return Engine().Tweens().MoveWorld(GetNode(), worldPosition, duration).SetEase(ease);
}

Tween& Camera::ZoomTo(float size, float duration, Ease ease) {
    // The tween may outlive the camera, so both lambdas go through a handle and check it.
    const Handle<Camera> self(this);
    auto& t = Engine().Tweens().Float([self] { return self ? self->orthographicSize : 0.0f; },
                                      [self](const float& v) {
                                          if (Camera* c = self.Get()) c->orthographicSize = v;
                                      },
                                      size, duration);
    t.SetLink(GetNode());
    return t.SetEase(ease);
}

Sequence& Camera::PlayShot(const CameraShot& shot) {
    if (Engine().GetTime().ReduceMotion()) {
        // A cut: the framing is there at once; the sequence still completes.
        GetNode().SetWorldPosition(shot.position);
        orthographicSize = shot.orthographicSize;
    }
    // After a cut the tweens start at their targets, so nothing moves visibly.
    Sequence& s = Engine().Tweens().CreateSequence();
    s.Append(MoveTo(shot.position, shot.duration, shot.ease));
    s.Join(ZoomTo(shot.orthographicSize, shot.duration, shot.ease));
    return s;
}

}  // namespace zt::engine
