#pragma once
// Touch gestures from raw pointer input: fingers with their positions this frame
// and last frame, taps, swipes, and the screen centre and spread of a set of
// fingers (pan and pinch). The mouse takes part: the left button is a finger,
// a right-drag is a one-finger pan that never taps, and the wheel is a pinch
// made by two virtual fingers that live for one frame.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/platform/InputSource.hpp"

namespace zt::engine {

enum class ESwipeDirection : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

struct Finger {
    std::int32_t index = 0;
    Vec2 screenPosition;      // window pixels, y down
    Vec2 lastScreenPosition;  // previous frame
    Vec2 startScreenPosition;
    double startTime = 0;
    double age = 0;
    bool startedOverGui = false;
    bool set = true;     // still down
    bool tap = false;    // released this frame as a tap
    bool swipe = false;  // released this frame as a swipe
    bool virtualFinger = false;
    bool mayTap = true;  // false for the right mouse button and virtual fingers

    Vec2 SwipeScreenDelta() const { return screenPosition - startScreenPosition; }
    bool IsOverGui(const std::function<bool(Vec2)>& overGui) const {
        return overGui && overGui(screenPosition);
    }
};

struct TouchSettings {
    double tapThreshold = 0.25;    // longest press that still counts as a tap, seconds
    float tapMaxMovement = 0.02f;  // fraction of the screen height a tap may drift
    float swipeThreshold = 0.05f;  // fraction of the screen height a swipe must travel
    float wheelPinchPixels = 40;   // spread change of one wheel notch
};

class TouchInput {
public:
    explicit TouchInput(TouchSettings settings = {}) : settings_(settings) {}

    // One frame of raw input. Raises the events below in order: down, update (for
    // every finger that is down this frame), tap/swipe, up.
    void Feed(const InputFrame& frame, double time, float screenHeight);

    // Whether a screen point lies on the interface (set by the UI event system).
    void SetOverGuiTest(std::function<bool(Vec2)> test) { overGui_ = std::move(test); }
    bool IsOverGui(Vec2 p) const { return overGui_ && overGui_(p); }

    // Fingers down this frame (virtual wheel fingers included), in index order.
    const std::vector<Finger>& Fingers() const { return fingers_; }
    std::vector<const Finger*> GetFingers(bool ignoreStartedOverGui) const;
    std::size_t FingerCount() const;

    static Vec2 GetScreenCenter(const std::vector<const Finger*>& fingers);
    static Vec2 GetLastScreenCenter(const std::vector<const Finger*>& fingers);
    static float GetScreenDistance(const std::vector<const Finger*>& fingers);
    static float GetLastScreenDistance(const std::vector<const Finger*>& fingers);
    // > 1 when the fingers spread this frame.
    static float GetPinchScale(const std::vector<const Finger*>& fingers);

    static ESwipeDirection GetSwipeDirection(Vec2 screenDelta);

    zt::Event<const Finger&> FingerDown;
    zt::Event<const Finger&> FingerUpdate;
    zt::Event<const Finger&> FingerTap;
    zt::Event<const Finger&> FingerSwipe;
    zt::Event<const Finger&> FingerUp;
    zt::Event<const std::string&> KeyDown;

private:
    Finger* Find(std::int32_t index);

    TouchSettings settings_;
    std::function<bool(Vec2)> overGui_;
    std::vector<Finger> fingers_;
};

}  // namespace zt::engine
