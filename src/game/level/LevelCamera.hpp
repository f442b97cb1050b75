#pragma once
// The player's hold on a level's camera once the board is theirs: one finger
// drags the view, two pinch it (the size scales by the ratio of the fingers'
// distances, never by pixels), the wheel steps it. The centre stays over the
// board and the size between a close look and the level's zoom-out view, so
// the view the level ends on is always within reach. Off until switched on.

#include <cstdint>
#include <vector>

#include "engine/Handle.hpp"
#include "engine/math/Vec2.hpp"
#include "game/level/BoardGeometry.hpp"
#include "game/maps/MapLook.hpp"

namespace zt::engine {
class Camera;
}

namespace zt::game {

class LevelCamera {
public:
    // `camera` looks straight down (x east, z north); `limits.bounds` holds its
    // centre in (x, z).
    void Setup(engine::Camera* camera, const MapCameraLimits& limits);
    // Over `board`: the centre anywhere above it, the size from a close look
    // (a cell and a half, or half the play shot) out to the larger of the play
    // and zoom-out shots.
    static MapCameraLimits ForBoard(const BoardGeometry& board, float zoomInSize,
                                    float zoomOutSize);
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    const MapCameraLimits& Limits() const { return limits_; }

    // A finger moved by `delta` canvas units to `position`, over a view
    // `viewHeight` canvas units high. One finger pans, two pinch; more do nothing.
    void Drag(std::int32_t pointer, engine::Vec2 position, engine::Vec2 delta, float viewHeight);
    void EndDrag(std::int32_t pointer);
    // Notches away from the player bring the view closer.
    void Wheel(float notches);

    void Pan(engine::Vec2 canvasDelta, float viewHeight);
    void Pinch(float distanceBefore, float distanceAfter);

private:
    struct Finger {
        std::int32_t pointer;
        engine::Vec2 at;
    };
    void KeepInBounds();

    engine::Handle<engine::Camera> camera_;
    MapCameraLimits limits_;
    bool enabled_ = false;
    std::vector<Finger> fingers_;
};

}  // namespace zt::game
