/*
 * Turns each frame's pointer, wheel and key events into a list of fingers and raises gesture
 * events from it. Feed drops last frame's releases, applies the new events, sorts and ages the
 * fingers, then invokes the handlers. A released finger stays listed with set false until the next
 * Feed, so Fingers() can hold it while GetFingers and FingerCount leave it out. The static helpers
 * compare the current and previous positions of a set of fingers, which gives pan and pinch.
 */
#include "engine/input/Touch.hpp"

#include <algorithm>
#include <cmath>

namespace zt::engine {

namespace {
constexpr std::int32_t kRightMouse = 100;
constexpr std::int32_t kWheelA = 200;
constexpr std::int32_t kWheelB = 201;
}  // namespace

Finger* TouchInput::Find(std::int32_t index) {
    for (auto& f : fingers_) {
        if (f.index == index) return &f;
    }
    return nullptr;
}

void TouchInput::Feed(const InputFrame& frame, double time, float screenHeight) {
    // Last frame's releases and virtual fingers are gone now.
    std::erase_if(fingers_, [](const Finger& f) { return !f.set || f.virtualFinger; });
    // This runs before the new events, so several moves in one frame add up to a single step from
    // last to current position.
    for (auto& f : fingers_) {
        f.lastScreenPosition = f.screenPosition;
        f.tap = f.swipe = false;
    }

    // Indices rather than pointers, because push_back and the sort below move the fingers in
    // memory.
    std::vector<std::int32_t> downs;
    std::vector<std::int32_t> ups;
    for (const PointerEvent& e : frame.pointers) {
        const Vec2 p{e.x, e.y};
        Finger* f = Find(e.finger);
        switch (e.kind) {
            case PointerEvent::Kind::Down: {
                if (f == nullptr) {
                    Finger nf;
                    nf.index = e.finger;
                    nf.screenPosition = nf.lastScreenPosition = nf.startScreenPosition = p;
                    nf.startTime = time;
                    // Decided once at the press: a drag that leaves the interface still counts as
                    // begun on it.
                    nf.startedOverGui = IsOverGui(p);
                    nf.mayTap = e.finger != kRightMouse;
                    fingers_.push_back(nf);
                    downs.push_back(e.finger);
                }
                break;
            }
            case PointerEvent::Kind::Move:
                if (f != nullptr) f->screenPosition = p;
                break;
            case PointerEvent::Kind::Up:
            case PointerEvent::Kind::Cancel:
                if (f != nullptr) {
                    f->screenPosition = p;
                    f->set = false;
                    // Without mayTap the release ends in FingerUp alone, neither tap nor swipe.
                    if (e.kind == PointerEvent::Kind::Cancel) f->mayTap = false;
                    ups.push_back(e.finger);
                }
                break;
        }
    }

    for (const WheelEvent& w : frame.wheel) {
        // Two fingers around the mouse whose spread changes by the wheel's amount.
        const float spread = 200.0f;
        // With the default settings a delta of 1 makes the gap 240 against 200 last frame, so
        // GetPinchScale gives 1.2; a delta of -1 gives 160 and 0.8.
        const float change = w.delta * settings_.wheelPinchPixels;
        for (int side = 0; side < 2; ++side) {
            Finger v;
            v.index = side == 0 ? kWheelA : kWheelB;
            const float sign = side == 0 ? -0.5f : 0.5f;
            v.screenPosition = {w.x + sign * (spread + change), w.y};
            v.lastScreenPosition = {w.x + sign * spread, w.y};
            v.startScreenPosition = v.lastScreenPosition;
            v.startTime = time;
            v.startedOverGui = IsOverGui({w.x, w.y});
            v.virtualFinger = true;
            v.mayTap = false;
            fingers_.push_back(v);
        }
    }

    std::sort(fingers_.begin(), fingers_.end(),
              [](const Finger& a, const Finger& b) { return a.index < b.index; });
    // Must come before the release loop, which compares age with tapThreshold.
    for (auto& f : fingers_) f.age = time - f.startTime;

    for (std::int32_t index : downs) {
        if (const Finger* f = Find(index)) FingerDown.Invoke(*f);
    }
    // Copies: a handler may feed more input or otherwise disturb the list.
    const std::vector<Finger> snapshot = fingers_;
    for (const Finger& f : snapshot) FingerUpdate.Invoke(f);

    // Tap and swipe are set only here, after the snapshot, so FingerUpdate handlers see both as
    // false. The finger is looked up again because a handler may have changed the list.
    for (std::int32_t index : ups) {
        Finger* f = Find(index);
        if (f == nullptr) continue;
        const float travel = Length(f->SwipeScreenDelta());
        // On a screen 1000 pixels high the defaults allow a tap up to 20 pixels of travel and a
        // swipe from 50, so a release after 30 pixels is neither. Only the tap checks age: a slow
        // drag can still end as a swipe.
        if (f->mayTap && f->age <= settings_.tapThreshold &&
            travel <= settings_.tapMaxMovement * screenHeight) {
            f->tap = true;
        } else if (f->mayTap && travel >= settings_.swipeThreshold * screenHeight) {
            f->swipe = true;
        }
        const Finger copy = *f;
        if (copy.tap) FingerTap.Invoke(copy);
        if (copy.swipe) FingerSwipe.Invoke(copy);
        FingerUp.Invoke(copy);
    }

    for (const KeyEvent& k : frame.keys) {
        if (k.down) KeyDown.Invoke(k.key);
    }
}

// The pointers lead into fingers_, so use them before the next Feed, which can move or erase its
// elements.
std::vector<const Finger*> TouchInput::GetFingers(bool ignoreStartedOverGui) const {
    std::vector<const Finger*> out;
    for (const auto& f : fingers_) {
        if (!f.set) continue;
        if (ignoreStartedOverGui && f.startedOverGui) continue;
        out.push_back(&f);
    }
    return out;
}

std::size_t TouchInput::FingerCount() const {
    return static_cast<std::size_t>(
        std::count_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.set; }));
}

Vec2 TouchInput::GetScreenCenter(const std::vector<const Finger*>& fingers) {
    Vec2 sum;
    // An empty set gives the origin and avoids dividing by zero.
    if (fingers.empty()) return sum;
    for (const Finger* f : fingers) sum = sum + f->screenPosition;
    return sum * (1.0f / static_cast<float>(fingers.size()));
}

Vec2 TouchInput::GetLastScreenCenter(const std::vector<const Finger*>& fingers) {
    Vec2 sum;
    if (fingers.empty()) return sum;
    for (const Finger* f : fingers) sum = sum + f->lastScreenPosition;
    return sum * (1.0f / static_cast<float>(fingers.size()));
}

float TouchInput::GetScreenDistance(const std::vector<const Finger*>& fingers) {
    if (fingers.size() < 2) return 0;
    const Vec2 c = GetScreenCenter(fingers);
    float total = 0;
    for (const Finger* f : fingers) total += Length(f->screenPosition - c);
    // Twice the mean distance from the centre equals the gap for two fingers: at x 0 and 100 the
    // mean is 50 and the result 100.
    return total / static_cast<float>(fingers.size()) * 2.0f;
}

float TouchInput::GetLastScreenDistance(const std::vector<const Finger*>& fingers) {
    if (fingers.size() < 2) return 0;
    const Vec2 c = GetLastScreenCenter(fingers);
    float total = 0;
    for (const Finger* f : fingers) total += Length(f->lastScreenPosition - c);
    return total / static_cast<float>(fingers.size()) * 2.0f;
}

float TouchInput::GetPinchScale(const std::vector<const Finger*>& fingers) {
    const float last = GetLastScreenDistance(fingers);
    const float now = GetScreenDistance(fingers);
    // Fewer than two fingers, or fingers all on one point, give a distance of 0 and so the neutral
    // scale 1.
    return last > 0 && now > 0 ? now / last : 1.0f;
}

// (30, -40) is Up because the vertical part is larger; a zero vector falls through to Down.
ESwipeDirection TouchInput::GetSwipeDirection(Vec2 v) {
    // Screen y grows downwards; a diagonal with equal parts counts as vertical.
    if (std::fabs(v.x) > std::fabs(v.y)) return v.x > 0 ? ESwipeDirection::Right : ESwipeDirection::Left;
    return v.y < 0 ? ESwipeDirection::Up : ESwipeDirection::Down;
}

}  // namespace zt::engine
