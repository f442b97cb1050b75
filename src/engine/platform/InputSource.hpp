#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zt::engine {

// Raw input of one frame, in window pixels. Gestures are recognised by the engine.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel } kind = Kind::Down;
    std::int32_t finger = 0;  // 0 = mouse left / first touch; mouse right = 100
    float x = 0, y = 0;
    double time = 0;  // seconds, unscaled
};

struct KeyEvent {
    std::string key;  // "Left", "Right", "Up", "Down", "Return", "Escape", "F11", "F12", letters...
    bool down = true;
};

struct WheelEvent {
    float delta = 0;  // positive = zoom in
    float x = 0, y = 0;
};

struct InputFrame {
    std::vector<PointerEvent> pointers;
    std::vector<KeyEvent> keys;
    std::vector<WheelEvent> wheel;
    std::string text;  // typed this frame, UTF-8
    bool quit = false;
    bool resized = false;
    bool focusChanged = false;
    bool focused = true;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Everything that happened since the last call.
    virtual InputFrame Poll() = 0;
};

}  // namespace zt::engine
