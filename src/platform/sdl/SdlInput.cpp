/*
 * Turns SDL's queued events into one InputFrame for each Poll. An event that ends WaitForEvent has
 * already left SDL's queue, so it is parked in pending_, and Poll handles it before draining the
 * rest to keep the order of arrival. Handle translates one event at a time, using Scale to bring
 * mouse positions to drawable pixels and FingerIndex to give SDL's touch ids small numbers. The
 * frame collects everything since the last Poll, so several presses or moves can sit in it side by
 * side.
 */
#include "platform/sdl/SdlInput.hpp"

namespace zt::platform {

// Drawable pixels per window unit: a window 540 wide with an output 1080 wide gives 2. Only the
// widths are compared and the same factor serves y. Without a renderer or a known width it is 1.
float SdlInput::Scale() const {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_Renderer* r = SDL_GetRenderer(window_);
    if (r != nullptr) SDL_GetRendererOutputSize(r, &dw, &dh);
    return w > 0 && dw > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
}

// A new touch gets one more than the highest number still held: with 1 and 2 down the next is 3,
// and still 3 if 1 has lifted meanwhile. Two touches held together therefore never share a number,
// and counting restarts at 1 once all are up.
std::int32_t SdlInput::FingerIndex(SDL_FingerID id, bool release) {
    auto it = fingers_.find(id);
    std::int32_t index = 0;
    if (it == fingers_.end()) {
        index = 1;
        for (const auto& [fid, used] : fingers_) index = std::max(index, used + 1);
        fingers_[id] = index;
    } else {
        index = it->second;
    }
    // Erased only after the index was read, so the Up event carries the same number as its Down.
    if (release) fingers_.erase(id);
    return index;
}

void SdlInput::WaitForEvent(int timeoutMs) {
    // A second wait would overwrite the parked event and lose it.
    if (havePending_) return;
    if (SDL_WaitEventTimeout(&pending_, timeoutMs) == 1) havePending_ = true;
}

bool SdlInput::QuitPending() const {
    // The parked event is no longer in SDL's queue, so the peek below cannot find it.
    if (havePending_ && pending_.type == SDL_QUIT) return true;
    // Peeping does not gather new events from the system by itself.
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

engine::InputFrame SdlInput::Poll() {
    engine::InputFrame frame;
    if (havePending_) {
        havePending_ = false;
        Handle(pending_, frame);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e) == 1) Handle(e, frame);
    return frame;
}

void SdlInput::Handle(const SDL_Event& e, engine::InputFrame& frame) {
    using Kind = engine::PointerEvent::Kind;
    const double now = static_cast<double>(SDL_GetTicks64()) / 1000.0;
    const float scale = Scale();
    switch (e.type) {
        case SDL_QUIT:
            frame.quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                    frame.resized = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // The last focus event in a frame wins: lost and then gained leaves focused
                    // true.
                    frame.focusChanged = true, frame.focused = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    frame.focusChanged = true, frame.focused = false;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the touch event itself is used
            if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) break;
            const std::int32_t finger = e.button.button == SDL_BUTTON_LEFT ? 0 : 100;
            frame.pointers.push_back({e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, finger,
                                      static_cast<float>(e.button.x) * scale,
                                      static_cast<float>(e.button.y) * scale, now});
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const float x = static_cast<float>(e.motion.x) * scale;
            const float y = static_cast<float>(e.motion.y) * scale;
            // The state is a mask of held buttons. With both held, one motion gives two moves;
            // with none held it gives nothing, so hovering is not reported.
            if ((e.motion.state & SDL_BUTTON_LMASK) != 0)
                frame.pointers.push_back({Kind::Move, 0, x, y, now});
            if ((e.motion.state & SDL_BUTTON_RMASK) != 0)
                frame.pointers.push_back({Kind::Move, 100, x, y, now});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives touch positions as fractions of the window, so they are multiplied by the
            // output size and not by scale: 0.5 on 1080 pixels is 540.
            int dw = 0, dh = 0;
            SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &dw, &dh);
            const Kind kind = e.type == SDL_FINGERDOWN ? Kind::Down
                              : e.type == SDL_FINGERUP ? Kind::Up
                                                       : Kind::Move;
            const std::int32_t finger = FingerIndex(e.tfinger.fingerId, kind == Kind::Up);
            frame.pointers.push_back({kind, finger, e.tfinger.x * static_cast<float>(dw),
                                      e.tfinger.y * static_cast<float>(dh), now});
            break;
        }
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            frame.wheel.push_back(
                {e.wheel.preciseY, static_cast<float>(mx) * scale, static_cast<float>(my) * scale});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so a held key gives a single press.
            if (e.key.repeat != 0) break;
            frame.keys.push_back({SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN});
            break;
        case SDL_TEXTINPUT:
            // Appended, because one frame can hold several text events.
            frame.text += e.text.text;
            break;
        default:
            break;
    }
}

}  // namespace zt::platform
