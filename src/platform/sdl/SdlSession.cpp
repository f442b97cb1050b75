/*
 * Starts SDL's video and events, reports why a start failed, and shuts SDL down on destruction if
 * it had started.
 */
#include "platform/sdl/SdlSession.hpp"

#include <SDL2/SDL.h>

namespace zt::platform {

SdlSession::~SdlSession() {
    if (started_) SDL_Quit();
}

bool SdlSession::Start(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // SDL's error text can be replaced by later SDL calls, so it is copied at once.
        error = SDL_GetError();
        return false;
    }
    started_ = true;
    return true;
}

void SdlSession::IgnoreTouchMouseEvents() { SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); }

void ShowErrorBox(const std::string& title, const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace zt::platform
