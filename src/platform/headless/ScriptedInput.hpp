#pragma once
// Input read from a small text script, played back one frame per Poll() at a
// fixed time step, so a headless run taps and swipes like a person would.
//
//   # comment                      (also after a command)
//   tap X Y [SECONDS]              press and release (held one frame, or SECONDS)
//   swipe X1 Y1 X2 Y2 [SECONDS]    quick stroke, default 0.25 s
//   drag X1 Y1 X2 Y2 [SECONDS]     slow stroke (default 1 s) that rests before release
//   pinch CX CY R1 R2 [SECONDS]    two fingers either side of CX,CY from R1 apart to R2
//   wheel DELTA X Y                mouse wheel (positive zooms in)
//   hold X Y SECONDS               press held SECONDS, then release (a long press)
//   key NAME                       press and release ("Return", "Escape", "F12", "A", ...)
//   text STRING                    typed text, the rest of the line
//   wait SECONDS                   idle
//   frames N                       idle for N frames
//   quit                           ask the game to close
//   focus-lost, focus-gained       the window goes behind another / comes back
//
// Coordinates are window pixels. Each command starts after the previous one ends;
// Append queues one more after what is still to play (the driver's way).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/ContentError.hpp"
#include "engine/platform/InputSource.hpp"

namespace zt::platform {

class ScriptedInput final : public engine::InputSource {
public:
    explicit ScriptedInput(double fixedDeltaTime = 1.0 / 30.0);

    // Replaces the script. On any error nothing is loaded and `errors` gets one
    // entry per bad line.
    bool Load(std::string_view text, const std::string& fileName, zt::ContentErrors& errors);
    bool LoadFile(const std::string& path, zt::ContentErrors& errors);
    // Queues one line's command after what is still to play; blank lines and
    // comments queue nothing. False, with the reason and nothing queued, when bad.
    bool Append(std::string_view line, std::string& error);
    static bool IsInputCommand(std::string_view name);

    engine::InputFrame Poll() override;

    double FixedDeltaTime() const { return dt_; }
    std::int64_t FrameCount() const { return frameCount_; }  // frames the script spans
    std::int64_t FramesPolled() const { return cursor_; }
    bool Finished() const { return cursor_ >= frameCount_; }

    struct TypedText {
        std::int64_t frame;
        std::string text;
    };
    const std::vector<TypedText>& Typed() const { return typed_; }

private:
    double dt_;
    std::map<std::int64_t, engine::InputFrame> frames_;
    std::int64_t frameCount_ = 0;
    std::int64_t cursor_ = 0;
    std::vector<TypedText> typed_;
};

}  // namespace zt::platform
