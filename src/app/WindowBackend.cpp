#include "app/WindowBackend.hpp"

#include <algorithm>
#include <cmath>
#include <thread>

#include "app/HeadlessBackend.hpp"
#include "engine/Time.hpp"

namespace zt::app {

WindowBackend::WindowBackend() = default;

WindowBackend::~WindowBackend() {
    // Dependents go first: the Platform refers to everything below it, the shaper was given the
    // window's renderer, and the input was given the window's handle. The session, a plain member,
    // outlasts them all.
    platform_.reset();
    shaper_.reset();
    audio_.reset();
    input_.reset();
    window_.reset();
}

bool WindowBackend::Open(const WindowOptions& options, std::string& error) {
    if (!session_.Start(error)) return false;
    platform::WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.vsync = true;
    window_ = std::make_unique<platform::SdlWindow>();
    if (!window_->Open(wo, error)) return false;
    session_.IgnoreTouchMouseEvents();
    input_ = std::make_unique<platform::SdlInput>(window_->Handle());
    // No sound card is not a reason to stop; SdlAudio then stays silent.
    audio_ = std::make_unique<platform::SdlAudio>();
    shaper_ =
        std::make_unique<platform::FontShaper>(&window_->Renderer(), GameFonts(options.fonts));
    pacer_.period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1, options.fps)));

    platform_ = std::unique_ptr<Platform>(new Platform{window_->Renderer(),
                                                       *input_,
                                                       *audio_,
                                                       system_,
                                                       *shaper_,
                                                       pacer_,
                                                       options.frames,
                                                       [] { return false; },
                                                       {},
                                                       [] {},
                                                       {},
                                                       [] {},
                                                       [](int&, int&) { return false; }});
    platform_->shouldRender = WindowDraws;
    platform_->prepareCapture = [this] { window_->Renderer().RequestCapture(); };
    platform_->screenshot = [this](const std::string& path, std::string& err) {
        return WriteScreenshot(window_->Renderer(), path, err);
    };
    platform_->toggleFullscreen = [this] { window_->ToggleFullscreen(); };
    platform_->windowSize = [this](int& w, int& h) {
        if (window_->IsFullscreen()) return false;
        window_->Size(w, h);
        return w > 0 && h > 0;
    };
    return true;
}

float WindowBackend::Pacer::WaitNextFrame(double idleFor) {
    using Clock = std::chrono::steady_clock;
    auto now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        next_ = now + period;
        return 1.0f / 30.0f;
    }
    // Never faster than the logic rate, even while input floods in; the rest of
    // the frame is waited out in the event queue, so a close is taken at once.
    if (now < next_ && owner_.input_) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next_ - now);
        owner_.input_->WaitForEvent(static_cast<int>(left.count()));
        if (owner_.input_->QuitPending()) next_ = Clock::now();
        now = Clock::now();
    }
    if (now < next_) {
        std::this_thread::sleep_for(next_ - now);
        now = Clock::now();
    }
    if (idleFor > 0 && owner_.input_) {
        owner_.input_->WaitForEvent(StillScreenWaitMs(idleFor));
        now = Clock::now();
    }
    next_ = std::max(next_ + period, now);
    const float dt = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return dt;
}

int StillScreenWaitMs(double idleFor) {
    // A timer's wait is cut into steps the engine takes whole, so game time keeps
    // up with the clock on the wall while it runs out.
    if (std::isfinite(idleFor)) {
        const double seconds = std::min(idleFor, static_cast<double>(engine::Time::kMaxDeltaTime));
        return std::max(1, static_cast<int>(std::ceil(seconds * 1000.0)));
    }
    // Nothing waits on time: only input wakes the window, but a timer that forgot
    // to ask for its frame is late by a few seconds, never for ever.
    return kStillScreenCheckMs;
}

}  // namespace zt::app
