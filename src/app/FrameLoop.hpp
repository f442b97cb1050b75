#pragma once
// Drives the engine one frame at a time on whatever Platform main() picked:
// raw input to gestures and keys, the engine's frame, and a draw only when the
// platform's policy wants one (a window: something visible changed; offscreen:
// the frame that will be looked at).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/Platform.hpp"
#include "base/Event.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/input/Touch.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/render/Color.hpp"

namespace zt::engine::ui {
class EventSystem;
}

namespace zt::app {

struct FrameLoopStats {
    std::int64_t frames = 0;
    std::int64_t framesDrawn = 0;
    std::int64_t screenshots = 0;
};

class FrameLoop {
public:
    FrameLoop(Platform& platform, engine::EngineLoop& engine, engine::TouchInput& touch);
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Whether anything on screen moves by itself (tweens are counted already).
    void SetAnimatingProbe(std::function<bool()> probe) { animating_ = std::move(probe); }
    void SetClearColor(engine::Color color) { clear_ = color; }
    // Written after the last frame, and on F12 (else where `namer` says).
    void SetScreenshotPath(std::string path) { screenshotPath_ = std::move(path); }
    // Where an F12 or RequestScreenshot picture goes when no path was set; it
    // may fail ("" and a reason), which is logged.
    void SetScreenshotNamer(std::function<std::string(std::string& error)> namer) {
        namer_ = std::move(namer);
    }
    // The next frame drawn is kept as a picture (photo mode).
    void RequestScreenshot() { f12_ = true; }

    // Draws the frame as it stands, without advancing the game, and writes it
    // as a PNG; false (see LastScreenshot) when that fails.
    bool Capture(const std::string& path);
    // Whether anything moves by itself now (the probe, or running tweens).
    bool IsAnimating() const;
    // Seconds the pacer may sleep before the next frame (0: draw on).
    double IdleFor() const;
    // Whether the last frame would have been followed by another with nothing
    // pressed: animating, or an element changed since the frame before. A
    // still screen answers false (and a window then sleeps).
    bool AsksForFrames() const { return asksForFrames_; }
    // One frame; false once the run is over.
    bool Step();
    // Frames until the platform's limit, the end of its input or a quit.
    void Run();
    bool Finished() const { return finished_; }
    const FrameLoopStats& Stats() const { return stats_; }
    // Where the last screenshot went, or the reason it failed (also logged).
    const std::string& LastScreenshot() const { return lastShot_; }
    bool ScreenshotFailed() const { return shotFailed_; }

    // The interface's own event system: each frame's raw pointers, wheel and the
    // keys `takesKey` accepts (all when empty) reach it before the gestures, so a
    // press it takes is over the interface for them (EventSystem::AttachTouch).
    // Null: gestures only.
    void SetUiEvents(engine::ui::EventSystem* events,
                     std::function<bool(const std::string&)> takesKey = {});
    // Input for the next frame on top of the platform's (tests, replays).
    void Inject(const engine::InputFrame& frame);

    // Escape, or the platform's back gesture.
    zt::Event<> Back;
    // Every key pressed that no text field took (the developer shortcuts).
    zt::Event<const std::string&> KeyPressed;

private:
    void OnInput();
    void OnRender();
    void Draw(bool capture);
    void ApplyScreenSize();
    void TakeScreenshot(const std::string& path);

    Platform& platform_;
    engine::EngineLoop& engine_;
    engine::TouchInput& touch_;
    engine::Canvas canvas_;
    engine::ui::EventSystem* uiEvents_ = nullptr;
    std::function<bool(const std::string&)> uiTakesKey_;
    std::vector<engine::InputFrame> injected_;
    std::function<bool()> animating_;
    engine::Color clear_{24, 28, 36, 255};
    std::string screenshotPath_;
    std::function<std::string(std::string&)> namer_;
    std::string lastShot_;
    bool shotFailed_ = false;

    bool finished_ = false;
    bool quit_ = false;
    bool changed_ = true;   // the next draw has something new to show
    bool capture_ = false;  // this frame is kept for a screenshot
    bool f12_ = false;
    bool wasAnimating_ = true;
    bool asksForFrames_ = true;
    std::uint64_t drawnStamp_ = 0;
    std::uint64_t resumesSeen_ = 0;
    bool touched_ = false;           // the frame had input
    bool frameChanged_ = false;      // the frame had something new to show
    double busyFor_ = 0;             // seconds of frames since freed memory was last handed back
    std::uint64_t renderStamp_ = 0;  // at the end of the last frame
    std::int32_t screenW_ = 0, screenH_ = 0;
    FrameLoopStats stats_;
};

}  // namespace zt::app
