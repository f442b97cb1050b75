#pragma once
// Hands the gesture layer's fingers on to the UI event system as pointer events:
// the frame loop feeds raw input to the gestures only, and the gallery's
// elements take their presses, drags, clicks and the wheel through the toolkit.
// Fingers go down where they started, move where they are this frame and come
// up (or are cancelled) where they left; the wheel's two virtual fingers become
// one wheel event. The right mouse button stays with the camera gestures, the
// vertical arrows with the page; Left, Right and Return move and use the focus.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.hpp"
#include "engine/input/Touch.hpp"
#include "engine/math/Vec2.hpp"

namespace zt::engine::ui {
class EventSystem;
}

namespace zt::app::gallery {

class TouchPointerFeed {
public:
    TouchPointerFeed(engine::TouchInput& touch, engine::ui::EventSystem& events);
    TouchPointerFeed(const TouchPointerFeed&) = delete;
    TouchPointerFeed& operator=(const TouchPointerFeed&) = delete;

private:
    struct Sent {
        std::int32_t finger = 0;
        engine::Vec2 at;
    };
    void Down(const engine::Finger& f);
    void Update(const engine::Finger& f);
    void Up(const engine::Finger& f);
    void Key(const std::string& key);
    Sent* Find(std::int32_t finger);

    engine::ui::EventSystem& events_;
    float wheelPixels_;
    std::vector<Sent> sent_;  // fingers the event system has seen go down
    bool haveWheelHalf_ = false;
    engine::Finger wheelHalf_;
    std::vector<engine::Connection> connections_;
};

}  // namespace zt::app::gallery
