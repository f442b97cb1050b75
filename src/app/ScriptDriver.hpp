#pragma once
// The headless driver: commands, one per line, from standard input or a
// script file, each run to its end before the next is read and answered with
// exactly one line, "ok" or "error: <reason>". Input commands (tap, hold,
// swipe, key, text, wait, frames, quit, ...) are queued on the scripted input
// and played frame by frame; settle, dump and screenshot are the driver's own.
// Blank lines and comments are no commands and get no answer. Nothing else is
// written to the answer stream; logs go to standard error.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "base/ContentError.hpp"

namespace zt::engine {
class Time;
}
namespace zt::platform {
class ScriptedInput;
}

namespace zt::app {

class FrameLoop;

// What the driver reads of the screen.
struct DriverScreen {
    // Empty when the game waits for the player, else what it is busy with.
    std::function<std::string()> activity;
    // The screen as one line of JSON.
    std::function<std::string()> dump;
};

class ScriptDriver {
public:
    static constexpr double kDefaultSettleSeconds = 30;
    // Longer lines are refused whole (the rest of the line is skipped).
    static constexpr std::size_t kMaxLine = 64 * 1024;

    ScriptDriver(FrameLoop& loop, platform::ScriptedInput& input, const engine::Time& time,
                 DriverScreen screen, std::ostream& answers);

    // Runs one line and answers it. False once the run is over.
    bool Execute(std::string_view line);
    // Lines until a quit, the end (which quits) or the end of the run.
    void Run(std::istream& in);
    void Run(const std::vector<std::string>& lines);
    // Closes the game as a window close does, without an answer.
    void Quit();

    // Whether a line would be taken, without running it (a script file is
    // checked whole before it starts).
    static bool Check(std::string_view line, double dt, std::string& error);

private:
    using Args = std::vector<std::string_view>;
    struct Command {
        std::string_view name;
        std::size_t minArgs, maxArgs;
        // Empty: ok; else the reason of the error.
        std::string (ScriptDriver::*run)(const Args&);
        bool (*check)(const Args&, std::string&);
    };
    static const Command* Find(std::string_view name);
    static const Command kCommands[];

    std::string Settle(const Args& args);
    std::string Dump(const Args& args);
    std::string Screenshot(const Args& args);
    std::string Play(std::string_view line);
    void Answer(const std::string& error);

    FrameLoop& loop_;
    platform::ScriptedInput& input_;
    const engine::Time& time_;
    DriverScreen screen_;
    std::ostream& answers_;
};

// A --script file, read whole and checked line by line: false with one
// "FILE:LINE: message" per bad line, and nothing to run.
bool LoadScriptFile(const std::string& path, double dt, std::vector<std::string>& lines,
                    zt::ContentErrors& errors);

}  // namespace zt::app
