#pragma once
// Everything the frame loop needs from a backend, chosen once in main(): the
// window or the offscreen image, where input comes from, how time moves and
// when a frame is worth drawing. The loop itself never asks which one it has.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/AudioDevice.hpp"
#include "engine/platform/InputSource.hpp"
#include "engine/platform/Renderer.hpp"
#include "engine/platform/SystemInfo.hpp"
#include "engine/platform/TextShaper.hpp"

namespace zt::app {

// What the loop knows about the frame it is about to draw.
struct FrameFacts {
    bool changed = false;  // something visible moved, or input arrived
    bool last = false;     // the run ends after this frame
    bool capture = false;  // a screenshot was asked for
};

// A window draws what changed and every picture asked for, but not the frame
// it closes on: nobody sees it, and a full frame would delay the exit.
inline bool WindowDraws(const FrameFacts& f) {
    return f.capture || (f.changed && !f.last);
}

// How time moves between frames.
class FramePacer {
public:
    virtual ~FramePacer() = default;
    // Returns when the next frame is due, with its raw time step. `idleFor` says
    // how long nothing needs a frame: 0 while anything moves; a still screen may
    // sleep that long, or until input arrives (infinity: only input wakes it).
    virtual float WaitNextFrame(double idleFor) = 0;
};

struct Platform {
    engine::Renderer& renderer;
    engine::InputSource& input;
    engine::AudioDevice& audio;
    engine::SystemInfo& system;
    engine::TextShaper& shaper;
    FramePacer& pacer;

    // Stops after this many frames; none: until the input says quit (or ends).
    std::optional<std::int64_t> frameLimit;
    // True once scripted input has nothing more to play; never for a person.
    std::function<bool()> inputFinished = [] { return false; };
    std::function<bool(const FrameFacts&)> shouldRender;
    // Asks the next drawn frame to be kept for Screenshot (a window copies it
    // before presenting; the offscreen image always has it).
    std::function<void()> prepareCapture = [] {};
    // Writes the last drawn frame as a PNG; false with a reason.
    std::function<bool(const std::string& path, std::string& error)> screenshot;
    std::function<void()> toggleFullscreen = [] {};
    // The size to remember for the next run; false when there is no window.
    std::function<bool(int& w, int& h)> windowSize = [](int&, int&) { return false; };
};

}  // namespace zt::app
