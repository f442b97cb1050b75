#include "app/FrameLoop.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/ui/UiRegistry.hpp"

#include "base/Log.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "engine/ui/UiMath.hpp"

namespace zt::app {

FrameLoop::FrameLoop(Platform& platform, engine::EngineLoop& engine, engine::TouchInput& touch)
    : platform_(platform), engine_(engine), touch_(touch), canvas_(platform.renderer) {
    // Both hooks hold this, so the loop must stay at one address and the engine must not run a
    // frame after the loop is gone.
    engine_.SetInputHook([this] { OnInput(); });
    engine_.SetRenderHook([this] { OnRender(); });
}

namespace {
// Building a screen (parsed tables, scratch buffers, other threads' arenas)
// leaves freed pages with the allocator; a still screen hands them back.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Only after a real stretch of work (a screen's load, an ending), not after
// each tile's turn.
constexpr double kHandBackAfterBusy = 1.0;
}  // namespace

bool FrameLoop::IsAnimating() const {
    if (animating_ && animating_()) return true;
    return engine_.MovesNextFrame();
}

double FrameLoop::IdleFor() const {
    // A change made after the last picture (at the frame's end, by a destroy)
    // is drawn now, not when something next wakes the window.
    if (changed_ || IsAnimating() || engine::ui::UiChangeStamp(engine_) != renderStamp_) return 0;
    return std::min(engine_.SecondsUntilDue(), platform_.audio.SecondsUntilDue());
}

void FrameLoop::ApplyScreenSize() {
    const std::int32_t w = platform_.renderer.Width(), h = platform_.renderer.Height();
    // Every frame: a canvas of a scene loaded since must map touches to the
    // window before it is first drawn (offscreen, that may be never).
    engine::ui::UiCanvas::SetScreenSizeAll(engine_, static_cast<float>(w), static_cast<float>(h));
    // Only a real change of size asks for a redraw; the canvases were given the size above in
    // either case.
    if (w == screenW_ && h == screenH_) return;
    screenW_ = w;
    screenH_ = h;
    changed_ = true;
}

void FrameLoop::SetUiEvents(engine::ui::EventSystem* events,
                            std::function<bool(const std::string&)> takesKey) {
    uiEvents_ = events;
    uiTakesKey_ = std::move(takesKey);
}

void FrameLoop::Inject(const engine::InputFrame& frame) {
    // Held until the next OnInput, which adds it behind the polled events and then empties the
    // list.
    injected_.push_back(frame);
}

namespace {
void Append(engine::InputFrame& into, const engine::InputFrame& from) {
    into.pointers.insert(into.pointers.end(), from.pointers.begin(), from.pointers.end());
    into.keys.insert(into.keys.end(), from.keys.begin(), from.keys.end());
    into.wheel.insert(into.wheel.end(), from.wheel.begin(), from.wheel.end());
    into.text += from.text;
    into.quit = into.quit || from.quit;
    into.resized = into.resized || from.resized;
}
}  // namespace

void FrameLoop::OnInput() {
    engine::InputFrame frame = platform_.input.Poll();
    for (const engine::InputFrame& extra : injected_) Append(frame, extra);
    injected_.clear();
    touched_ = frame.quit || frame.resized || frame.focusChanged || !frame.pointers.empty() ||
               !frame.wheel.empty() || !frame.keys.empty() || !frame.text.empty();
    if (touched_) engine_.NoteInput();
    if (frame.quit) quit_ = true;
    if (frame.resized) changed_ = true;
    if (frame.focusChanged) engine_.SetFocused(frame.focused);
    platform_.audio.Update(engine_.GetTime().UnscaledDeltaTime());
    if (!frame.pointers.empty() || !frame.wheel.empty() || !frame.keys.empty() ||
        !frame.text.empty())
        changed_ = true;
    ApplyScreenSize();
    if (uiEvents_ != nullptr) {
        if (uiTakesKey_) {
            engine::InputFrame ui = frame;
            std::erase_if(ui.keys,
                          [this](const engine::KeyEvent& k) { return !uiTakesKey_(k.key); });
            uiEvents_->Process(ui);
        } else {
            uiEvents_->Process(frame);
        }
    }
    touch_.Feed(frame, engine_.GetTime().UnscaledTimeSinceStart(),
                static_cast<float>(platform_.renderer.Height()));
    // A field being typed into keeps all but the function keys from the shortcuts.
    const bool typing = static_cast<bool>(engine_.Ui().textTaker);
    for (const auto& key : frame.keys) {
        if (!key.down) continue;
        const bool functionKey = key.key.size() > 1 && key.key[0] == 'F' &&
                                 std::isdigit(static_cast<unsigned char>(key.key[1]));
        if (!typing || functionKey) KeyPressed.Invoke(key.key);
        if (key.key == "F11") {
            platform_.toggleFullscreen();
        } else if (key.key == "F12") {
            f12_ = true;
        } else if (key.key == "Escape") {
            Back.Invoke();
        }
    }
}

void FrameLoop::OnRender() {
    const bool last = quit_ ||
                      (platform_.frameLimit && stats_.frames + 1 >= *platform_.frameLimit) ||
                      platform_.inputFinished();
    const std::uint64_t stamp = engine::ui::UiChangeStamp(engine_);
    if (stamp != drawnStamp_) changed_ = true;
    // A routine that woke may have moved what no stamp covers.
    if (const std::uint64_t resumes = engine_.GetScheduler().Resumes(); resumes != resumesSeen_) {
        resumesSeen_ = resumes;
        changed_ = true;
    }
    const bool animating = IsAnimating();
    asksForFrames_ = animating || stamp != renderStamp_;
    if (animating || wasAnimating_) changed_ = true;
    wasAnimating_ = animating;
    frameChanged_ = changed_;
    capture_ = f12_ || (last && !screenshotPath_.empty());
    const FrameFacts facts{changed_, last, capture_};
    if (platform_.shouldRender(facts)) Draw(capture_);
    renderStamp_ = engine::ui::UiChangeStamp(engine_);
}

void FrameLoop::Draw(bool capture) {
    ApplyScreenSize();
    if (capture) platform_.prepareCapture();
    platform_.renderer.BeginFrame(clear_.r, clear_.g, clear_.b);
    canvas_.Begin();
    engine::ui::UiCanvas::DrawAll(engine_, canvas_);
    canvas_.End();
    platform_.renderer.EndFrame();
    // Drawing lays out labels, which may bump the stamp: what was drawn is current.
    drawnStamp_ = engine::ui::UiChangeStamp(engine_);
    changed_ = false;
    ++stats_.framesDrawn;
}

void FrameLoop::TakeScreenshot(const std::string& path) {
    std::string error;
    if (platform_.screenshot && platform_.screenshot(path, error)) {
        lastShot_ = path;
        shotFailed_ = false;
        ++stats_.screenshots;
        zt::Log::Debug("Screenshot: " + path);
    } else {
        lastShot_ = path + ": " + error;
        shotFailed_ = true;
        zt::Log::Error("screenshot " + path + ": " + error);
    }
}

bool FrameLoop::Capture(const std::string& path) {
    Draw(true);
    TakeScreenshot(path);
    return !shotFailed_;
}

bool FrameLoop::Step() {
    if (finished_) return false;
    const double idle = IdleFor();
    if (idle > 1.0 && busyFor_ >= kHandBackAfterBusy) {
        ReturnFreedMemory();
        busyFor_ = 0;
    }
    const float dt = platform_.pacer.WaitNextFrame(idle);
    if (idle <= 1.0) busyFor_ += static_cast<double>(dt);
    // A screen's load counts as such work, however quick (animations off).
    if (engine_.Scenes().HasPendingOperations()) busyFor_ = std::max(busyFor_, kHandBackAfterBusy);
    engine_.Frame(dt);
    ++stats_.frames;
    // Nothing was due and nothing was pressed, yet the screen moved on: some timer
    // ran out without asking for its frame, and a still window wakes for it late.
    if (std::isinf(idle) && !touched_ && (frameChanged_ || IsAnimating()))
        zt::Log::Debug("A still screen changed with nothing due: a timer did not ask for a frame");
    if (capture_) {
        capture_ = false;
        std::string path = screenshotPath_;
        if (f12_ && path.empty() && namer_) {
            std::string error;
            path = namer_(error);
            if (path.empty()) {
                lastShot_ = error;
                shotFailed_ = true;
                zt::Log::Error("screenshot: " + error);
            }
        }
        f12_ = false;
        if (!path.empty()) TakeScreenshot(path);
    }
    if (quit_ || (platform_.frameLimit && stats_.frames >= *platform_.frameLimit) ||
        platform_.inputFinished()) {
        finished_ = true;
    }
    return !finished_;
}

void FrameLoop::Run() {
    while (Step()) {
    }
}

}  // namespace zt::app
