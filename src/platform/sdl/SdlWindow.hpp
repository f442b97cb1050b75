#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/SdlRenderer.hpp"

namespace zt::platform {

struct WindowOptions {
    std::string title = "Zentaro";
    int width = 540;  // portrait, like a phone
    int height = 960;
    bool vsync = true;
};

// Shrinks `width` x `height` to fit `maxWidth` x `maxHeight`, keeping its
// shape; true when it had to. A remembered size can come from a bigger screen,
// and a window far past the display costs seconds a frame for nothing.
bool FitWindowSize(int& width, int& height, int maxWidth, int maxHeight);

// The game's window and its SDL renderer. Fails softly: Open returns false with
// SDL's reason, so main can show it and exit cleanly.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool Open(const WindowOptions& options, std::string& error);
    void ToggleFullscreen();
    bool IsFullscreen() const { return fullscreen_; }
    // Logical window size (what the user resized it to), remembered between runs.
    void Size(int& w, int& h) const;

    SDL_Window* Handle() const { return window_; }
    SdlRenderer& Renderer() { return *renderer_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool fullscreen_ = false;
};

}  // namespace zt::platform
