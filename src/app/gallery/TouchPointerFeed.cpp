/*
 * Turns the gesture layer's four signals into calls on the UI event system. A finger accepted on
 * its way down stays in sent_ until it comes up, and updates or ups of real fingers missing there
 * are dropped, so each Move, Up or Cancel follows a Down. Virtual fingers bypass that list: two
 * successive updates are joined into one wheel event. The subscriptions capture this, and
 * connections_ holds them.
 */
#include "app/gallery/TouchPointerFeed.hpp"

#include <algorithm>

#include "engine/platform/InputSource.hpp"
#include "engine/ui/EventSystem.hpp"

namespace zt::app::gallery {

using engine::Finger;
using engine::PointerEvent;

namespace {
constexpr std::int32_t kRightMouse = 100;

PointerEvent At(PointerEvent::Kind kind, const Finger& f, engine::Vec2 p) {
    PointerEvent e;
    e.kind = kind;
    e.finger = f.index;
    e.x = p.x;
    e.y = p.y;
    // Start time plus age gives the moment of this event, not that of the first touch.
    e.time = f.startTime + f.age;
    return e;
}
}  // namespace

TouchPointerFeed::TouchPointerFeed(engine::TouchInput& touch, engine::ui::EventSystem& events)
    : events_(events), wheelPixels_(engine::TouchSettings{}.wheelPinchPixels) {
    connections_.push_back(touch.FingerDown.Subscribe([this](const Finger& f) { Down(f); }));
    connections_.push_back(touch.FingerUpdate.Subscribe([this](const Finger& f) { Update(f); }));
    connections_.push_back(touch.FingerUp.Subscribe([this](const Finger& f) { Up(f); }));
    connections_.push_back(touch.KeyDown.Subscribe([this](const std::string& k) { Key(k); }));
}

TouchPointerFeed::Sent* TouchPointerFeed::Find(std::int32_t finger) {
    for (Sent& s : sent_) {
        if (s.finger == finger) return &s;
    }
    return nullptr;
}

void TouchPointerFeed::Down(const Finger& f) {
    // Skipping the right mouse button here silences it later too, since Update and Up act only on
    // listed real fingers.
    if (f.virtualFinger || f.index == kRightMouse || Find(f.index) != nullptr) return;
    sent_.push_back({f.index, f.startScreenPosition});
    events_.ProcessPointer(At(PointerEvent::Kind::Down, f, f.startScreenPosition));
}

void TouchPointerFeed::Update(const Finger& f) {
    if (f.virtualFinger) {
        // The pair arrives in index order; the second one completes the notch.
        if (!haveWheelHalf_) {
            // f is only borrowed for this call, so the first half is copied to last until its
            // partner arrives.
            wheelHalf_ = f;
            haveWheelHalf_ = true;
            return;
        }
        haveWheelHalf_ = false;
        const std::vector<const Finger*> pair{&wheelHalf_, &f};
        const float change = engine::TouchInput::GetScreenDistance(pair) -
                             engine::TouchInput::GetLastScreenDistance(pair);
        const engine::Vec2 centre = engine::TouchInput::GetLastScreenCenter(pair);
        engine::WheelEvent w;
        // A pair going from 100 to 140 apart with wheelPixels_ at 20 gives 2, and a shrinking pair
        // gives a negative delta. A wheelPixels_ of zero or less gives 0 instead of a division.
        w.delta = wheelPixels_ > 0 ? change / wheelPixels_ : 0;
        w.x = centre.x;
        w.y = centre.y;
        events_.ProcessWheel(w);
        return;
    }
    // A real finger's update drops an unmatched half, so it can't be paired with a later notch.
    haveWheelHalf_ = false;
    Sent* s = Find(f.index);
    if (s == nullptr || s->at == f.screenPosition) return;
    s->at = f.screenPosition;
    events_.ProcessPointer(At(PointerEvent::Kind::Move, f, f.screenPosition));
}

void TouchPointerFeed::Up(const Finger& f) {
    if (Find(f.index) == nullptr) return;
    // The entry goes first, so the finger is already forgotten when the event is handled.
    std::erase_if(sent_, [&f](const Sent& s) { return s.finger == f.index; });
    // Only a cancelled touch loses its tap on a real finger.
    const auto kind = f.mayTap ? PointerEvent::Kind::Up : PointerEvent::Kind::Cancel;
    events_.ProcessPointer(At(kind, f, f.screenPosition));
}

void TouchPointerFeed::Key(const std::string& key) {
    if (key == "Left" || key == "Right" || key == "Return" || key == "Enter" ||
        key == "Keypad Enter" || key == "KP_Enter") {
        events_.ProcessKey(key);
    }
}

}  // namespace zt::app::gallery
