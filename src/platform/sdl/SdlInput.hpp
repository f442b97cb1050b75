#pragma once
#include <SDL2/SDL.h>

#include <map>

#include "engine/platform/InputSource.hpp"

namespace zt::platform {

// SDL events as the engine's raw input, in drawable pixels (HiDPI aware).
// Mouse left is finger 0, mouse right finger 100 (pan); touches get 1, 2, ...
class SdlInput final : public engine::InputSource {
public:
    explicit SdlInput(SDL_Window* window) : window_(window) {}
    engine::InputFrame Poll() override;
    // Blocks until an event arrives or the timeout passes; keeps a still screen idle.
    void WaitForEvent(int timeoutMs);
    // Whether the window was asked to close (the event waits for the next Poll).
    bool QuitPending() const;

private:
    void Handle(const SDL_Event& e, engine::InputFrame& frame);
    float Scale() const;
    std::int32_t FingerIndex(SDL_FingerID id, bool release);

    SDL_Window* window_;
    std::map<SDL_FingerID, std::int32_t> fingers_;
    bool havePending_ = false;
    SDL_Event pending_{};
};

}  // namespace zt::platform
