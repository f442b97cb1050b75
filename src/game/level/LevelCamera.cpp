/*
 * Turns drags and wheel steps into moves and size changes of an orthographic camera, and holds the
 * BoardView methods that feed it. SetCameraControlsEnabled creates the controller and gives it the
 * camera and limits; the pointer handlers then pass events on, and Drag chooses between Pan and
 * Pinch by the number of fingers it tracks. Pan, Pinch and Wheel each finish in KeepInBounds, so
 * the centre is clamped after either kind of change.
 */
#include "game/level/LevelCamera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Camera.hpp"
#include "engine/Node.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/level/BoardView.hpp"

namespace zt::game {

void LevelCamera::Setup(engine::Camera* camera, const MapCameraLimits& limits) {
    camera_ = engine::Handle<engine::Camera>(camera);
    limits_ = limits;
    fingers_.clear();
}

MapCameraLimits LevelCamera::ForBoard(const BoardGeometry& board, float zoomInSize,
                                      float zoomOutSize) {
    MapCameraLimits limits;
    limits.bounds = {{-board.HalfWidth(), -board.HalfDepth()},
                     {board.HalfWidth(), board.HalfDepth()}};
    limits.maxSize = std::max(zoomInSize, zoomOutSize);
    // For a cell of 1, a play size of 10 and a zoom-out size of 14, the range is 5 to 14. The
    // outer min keeps minSize from passing maxSize on a tiny board.
    limits.minSize = std::min(limits.maxSize, std::max(board.cellSize * 1.5f, zoomInSize * 0.5f));
    return limits;
}

void LevelCamera::SetEnabled(bool on) {
    enabled_ = on;
    // Drags are ignored while off, so remembered positions would be stale and the next pinch would
    // jump.
    if (!on) fingers_.clear();
}

void LevelCamera::Drag(std::int32_t pointer, engine::Vec2 position, engine::Vec2 delta,
                       float viewHeight) {
    if (!enabled_) return;
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [&](const Finger& f) { return f.pointer == pointer; });
    if (it == fingers_.end()) {
        // A finger is first heard of after it has moved, so its earlier place is worked out from
        // the delta.
        fingers_.push_back({pointer, position - delta});
        // push_back may move the storage, so the iterator is taken afresh.
        it = fingers_.end() - 1;
    }
    if (fingers_.size() == 1) {
        Pan(delta, viewHeight);
    } else if (fingers_.size() == 2) {
        const Finger& other = fingers_[it == fingers_.begin() ? 1 : 0];
        // Each event moves one finger, so both distances are measured to the other finger's last
        // known place.
        const engine::Vec2 before = it->at - other.at, after = position - other.at;
        Pinch(std::hypot(before.x, before.y), std::hypot(after.x, after.y));
        // When one of two fingers moves, the point midway between them moves half as far.
        Pan(delta * 0.5f, viewHeight);
    }
    // Stored even with three or more fingers down, so that when one lifts the remaining pair
    // carries on from its true places.
    it->at = position;
}

void LevelCamera::EndDrag(std::int32_t pointer) {
    std::erase_if(fingers_, [&](const Finger& f) { return f.pointer == pointer; });
}

void LevelCamera::Pan(engine::Vec2 canvasDelta, float viewHeight) {
    engine::Camera* cam = camera_.Get();
    if (!enabled_ || cam == nullptr) return;
    // The orthographic size is half the visible height: size 5 over a view 1000 high gives 0.01
    // world units per canvas unit. The max guards against a view with no height.
    const float unitsPerCanvas = cam->orthographicSize * 2 / std::max(1.0f, viewHeight);
    engine::Vec3& p = cam->GetNode().GetTransform().position;
    // The world follows the finger: a drag right or down moves the view left or north.
    p.x -= canvasDelta.x * unitsPerCanvas;
    p.z += canvasDelta.y * unitsPerCanvas;
    KeepInBounds();
}

void LevelCamera::Pinch(float distanceBefore, float distanceAfter) {
    engine::Camera* cam = camera_.Get();
    if (!enabled_ || cam == nullptr) return;
    cam->orthographicSize = limits_.Pinch(cam->orthographicSize, distanceBefore, distanceAfter);
    KeepInBounds();
}

void LevelCamera::Wheel(float notches) {
    engine::Camera* cam = camera_.Get();
    if (!enabled_ || cam == nullptr || notches == 0) return;
    cam->orthographicSize = limits_.Wheel(cam->orthographicSize, notches);
    KeepInBounds();
}

void LevelCamera::KeepInBounds() {
    engine::Camera* cam = camera_.Get();
    if (cam == nullptr) return;
    engine::Vec3& p = cam->GetNode().GetTransform().position;
    // The clamp works on the ground plane, so at.y is the world z; the camera's height is left
    // alone.
    const Vec2 at = limits_.Clamp({p.x, p.z});
    p.x = at.x;
    p.z = at.y;
}

// The board view's side of its camera controls.

BoardView::BoardView() = default;
BoardView::~BoardView() = default;

bool BoardView::CameraControlsEnabled() const {
    return cameraControls_ != nullptr && cameraControls_->Enabled();
}

void BoardView::SetCameraControlsEnabled(bool on) {
    // Set up only on the change from off to on, since a repeated call would otherwise forget the
    // fingers of a drag in progress.
    if (on && !CameraControlsEnabled()) {
        SyncCamera();
        if (cameraControls_ == nullptr) cameraControls_ = std::make_unique<LevelCamera>();
        cameraControls_->Setup(camera_.Get(),
                               LevelCamera::ForBoard(geometry_, ZoomInShot().orthographicSize,
                                                     ZoomOutShot().orthographicSize));
    }
    if (cameraControls_ != nullptr) cameraControls_->SetEnabled(on);
}

void BoardView::OnDrag(engine::ui::PointerEventData& data) {
    // While a camera shot runs the drag is dropped, so the player and the shot do not both move
    // the camera.
    if (!CameraControlsEnabled() || shotRunning_) return;
    cameraControls_->Drag(data.pointerId, data.position, data.delta, GetRectTransform().Size().y);
    Changed();
}

void BoardView::OnEndDrag(engine::ui::PointerEventData& data) {
    // Passed on even when the controls are off or a shot runs: a finger left in the list would
    // make the next single drag count as a pinch.
    if (cameraControls_ != nullptr) cameraControls_->EndDrag(data.pointerId);
}

void BoardView::OnScroll(engine::ui::PointerEventData& data) {
    if (!CameraControlsEnabled() || shotRunning_ || data.scrollDelta.y == 0) return;
    cameraControls_->Wheel(data.scrollDelta.y);
    Changed();
}

}  // namespace zt::game
