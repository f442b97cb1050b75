#pragma once
#include <string>

namespace zt::platform {

// SDL's own start and stop for the desktop game: video and events now, audio on
// request. One per process; Quit runs when it goes out of scope.
class SdlSession {
public:
    SdlSession() = default;
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool Start(std::string& error);
    // Touch events arrive as fingers; the mouse copies SDL would make of them are not wanted.
    void IgnoreTouchMouseEvents();

private:
    bool started_ = false;
};

// A modal error box; works without a window and fails quietly with no display.
void ShowErrorBox(const std::string& title, const std::string& message);

}  // namespace zt::platform
