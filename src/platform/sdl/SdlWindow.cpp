#include "platform/sdl/SdlWindow.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/Log.hpp"

namespace zt::platform {

bool FitWindowSize(int& width, int& height, int maxWidth, int maxHeight) {
    if (width <= 0 || height <= 0 || maxWidth <= 0 || maxHeight <= 0) return false;
    if (width <= maxWidth && height <= maxHeight) return false;
    const double scale =
        std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    width = std::clamp(static_cast<int>(width * scale), 1, maxWidth);
    height = std::clamp(static_cast<int>(height * scale), 1, maxHeight);
    return true;
}

SdlWindow::~SdlWindow() {
    renderer_.reset();
    if (sdlRenderer_ != nullptr) SDL_DestroyRenderer(sdlRenderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool SdlWindow::Open(const WindowOptions& options, std::string& error) {
    // The SDL renderer alone is enough for triangles; a software GL stack would
    // only cost memory and start-up time on machines without a GPU.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Without a GPU, SDL's GL renderer runs on a software GL stack (llvmpipe):
    // some 90 MiB and a thread per core for what SDL's own software renderer
    // draws as fast. Both hints are needed: the window surface would otherwise
    // be "accelerated" through GL again. An explicit SDL_RENDER_DRIVER wins.
    std::error_code ec;
    if (std::getenv("SDL_RENDER_DRIVER") == nullptr && !std::filesystem::exists("/dev/dri", ec)) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    int width = options.width;
    int height = options.height;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const std::string asked = std::to_string(width) + "x" + std::to_string(height);
        if (FitWindowSize(width, height, usable.w, usable.h)) {
            zt::Log::Warning("Window " + asked + " is larger than the display's " +
                             std::to_string(usable.w) + "x" + std::to_string(usable.h) +
                             " free area; opened at " + std::to_string(width) + "x" +
                             std::to_string(height));
        }
    }
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 270, 480);
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (sdlRenderer_ == nullptr) {
        sdlRenderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (sdlRenderer_ == nullptr) {
        error = SDL_GetError();
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
    return true;
}

void SdlWindow::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::Size(int& w, int& h) const {
    SDL_GetWindowSize(window_, &w, &h);
}

}  // namespace zt::platform
