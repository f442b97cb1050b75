#pragma once
// The desktop backend: an SDL window with vsync, real time paced at the logic
// rate, and a still screen that sleeps in the event queue instead of spinning.

#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "app/CommandLine.hpp"
#include "app/DesktopSystemInfo.hpp"
#include "app/Platform.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlInput.hpp"
#include "platform/sdl/SdlSession.hpp"
#include "platform/sdl/SdlWindow.hpp"
#include "platform/text/FontShaper.hpp"

namespace zt::app {

struct WindowOptions {
    int width = kWindowDefaultWidth, height = kWindowDefaultHeight;
    int fps = 30;
    std::optional<std::int64_t> frames;           // quit after N frames (tests, measurements)
    std::shared_future<platform::FontSet> fonts;  // none: looked up when the shaper is built
};

// How long a still screen sleeps in the event queue when nothing is due for
// `idleFor` seconds (milliseconds, for SDL).
inline constexpr int kStillScreenCheckMs = 10000;
int StillScreenWaitMs(double idleFor);

class WindowBackend {
public:
    WindowBackend();
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // False with SDL's reason when no window could be opened.
    bool Open(const WindowOptions& options, std::string& error);
    Platform& Get() { return *platform_; }

private:
    // Logic ticks at a fixed rate; while nothing animates the wait for the next
    // tick is a wait for input, so an untouched window costs no CPU.
    class Pacer final : public FramePacer {
    public:
        explicit Pacer(WindowBackend& owner) : owner_(owner) {}
        float WaitNextFrame(double idleFor) override;
        std::chrono::steady_clock::duration period{};

    private:
        WindowBackend& owner_;
        std::chrono::steady_clock::time_point next_{}, last_{};
        bool started_ = false;
    };

    // First member: SDL stops after everything below it is gone.
    platform::SdlSession session_;
    std::unique_ptr<platform::SdlWindow> window_;
    std::unique_ptr<platform::SdlInput> input_;
    std::unique_ptr<platform::SdlAudio> audio_;
    std::unique_ptr<platform::FontShaper> shaper_;
    DesktopSystemInfo system_;
    Pacer pacer_{*this};
    std::unique_ptr<Platform> platform_;
};

// A message box over (or without) the window; stderr is written by the caller.
using platform::ShowErrorBox;

}  // namespace zt::app
