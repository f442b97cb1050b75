/*
 * Turns command lines into frames of the running game and writes the answers. Execute checks a
 * line, then either calls a handler from the command table or queues the line on the scripted
 * input and steps the loop until it has been played. Handlers return an empty string for success
 * or the reason of the error, and Execute passes that to Answer. LoadScriptFile uses the same
 * static Check, so a script file and a live line are judged by the same rules.
 */
#include "app/ScriptDriver.hpp"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <system_error>

#include "app/FrameLoop.hpp"
#include "base/Log.hpp"
#include "base/TextFile.hpp"
#include "engine/Time.hpp"
#include "platform/headless/ScriptedInput.hpp"

namespace zt::app {
namespace {

// The message in CheckSettle spells this bound out and has to change with it.
constexpr double kMaxSeconds = 3600;

// The words are views into the line, so they last only as long as its text does.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    auto space = [&](std::size_t k) {
        return line[k] == ' ' || line[k] == '\t' || line[k] == '\r';
    };
    while (i < line.size()) {
        while (i < line.size() && space(i)) ++i;
        // A # starts a comment even inside a word: "wait 2#x" gives "wait" and "2", and the next
        // round stops here.
        if (i >= line.size() || line[i] == '#') break;
        const std::size_t start = i;
        while (i < line.size() && !space(i) && line[i] != '#') ++i;
        out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool Seconds(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be the number, so "1.5s" fails on ptr. from_chars accepts "inf" and
    // "nan", hence the isfinite test.
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0 && out <= kMaxSeconds;
}

bool CheckSettle(const std::vector<std::string_view>& args, std::string& error) {
    double s = 0;
    if (args.empty() || Seconds(args[0], s)) return true;
    error = "settle takes seconds between 0 and 3600, not '" + std::string(args[0]) + "'";
    return false;
}

bool CheckNothing(const std::vector<std::string_view>&, std::string&) {
    return true;
}

// One line from `in`, at most `max` bytes; false at the end of the input.
bool ReadLine(std::istream& in, std::string& line, std::size_t max, bool& tooLong) {
    line.clear();
    tooLong = false;
    char c = 0;
    bool any = false;
    while (in.get(c)) {
        any = true;
        if (c == '\n') return true;
        if (line.size() < max) {
            line.push_back(c);
        } else {
            // Bytes past the limit are read but dropped, so the next call starts at the next line.
            tooLong = true;
        }
    }
    // A last line without a newline still counts: "a\nb" gives two lines, "a\n" only one.
    return any;
}

}  // namespace

// The driver's own commands; the rest are the scripted input's.
const ScriptDriver::Command ScriptDriver::kCommands[] = {
    {"settle", 0, 1, &ScriptDriver::Settle, &CheckSettle},
    {"dump", 0, 0, &ScriptDriver::Dump, &CheckNothing},
    {"screenshot", 1, 1, &ScriptDriver::Screenshot, &CheckNothing},
};

const ScriptDriver::Command* ScriptDriver::Find(std::string_view name) {
    for (const Command& c : kCommands) {
        if (c.name == name) return &c;
    }
    // Null is no error: the line is then left to the scripted input.
    return nullptr;
}

ScriptDriver::ScriptDriver(FrameLoop& loop, platform::ScriptedInput& input,
                           const engine::Time& time, DriverScreen screen, std::ostream& answers)
    : loop_(loop), input_(input), time_(time), screen_(std::move(screen)), answers_(answers) {}

bool ScriptDriver::Check(std::string_view line, double dt, std::string& error) {
    const Args words = Words(line);
    if (words.empty()) return true;
    if (const Command* c = Find(words[0])) {
        const Args args(words.begin() + 1, words.end());
        if (args.size() < c->minArgs || args.size() > c->maxArgs) {
            error = "'" + std::string(c->name) + "' takes " + std::to_string(c->minArgs) +
                    (c->maxArgs != c->minArgs ? " to " + std::to_string(c->maxArgs) : "") +
                    " arguments, got " + std::to_string(args.size());
            return false;
        }
        return c->check(args, error);
    }
    // Appending to a throwaway input tests the line without queuing anything for the real run.
    platform::ScriptedInput scratch(dt);
    return scratch.Append(line, error);
}

void ScriptDriver::Answer(const std::string& error) {
    if (error.empty()) {
        answers_ << "ok\n";
    } else {
        answers_ << "error: " << error << "\n";
    }
    // Whoever drives the game through a pipe may wait for this answer before sending more, so it
    // cannot stay in the buffer.
    answers_.flush();
}

bool ScriptDriver::Execute(std::string_view line) {
    const Args words = Words(line);
    if (words.empty()) return !loop_.Finished();
    std::string error;
    // Tested before Check, so after the end good and bad lines get the same answer.
    if (loop_.Finished()) {
        Answer("the run has ended");
        return false;
    }
    if (!Check(line, input_.FixedDeltaTime(), error)) {
        Answer(error);
        // A refused line does not end the run.
        return true;
    }
    if (const Command* c = Find(words[0])) {
        Answer((this->*(c->run))(Args(words.begin() + 1, words.end())));
    } else {
        // Playing a quit makes Step return false, which Play reports as an error; it is turned
        // into "ok" below.
        const bool quit = words[0] == "quit";
        error = Play(line);
        // A quit ends the run: that is its success.
        Answer(quit && loop_.Finished() ? std::string() : error);
    }
    return !loop_.Finished();
}

std::string ScriptDriver::Play(std::string_view line) {
    std::string error;
    if (!input_.Append(line, error)) return error;
    // Append only queues the line; the frames stepped here play it. Step returning false means the
    // run ended, perhaps with input left over.
    while (!input_.Finished()) {
        if (!loop_.Step()) return "the run has ended";
    }
    return {};
}

void ScriptDriver::Quit() {
    if (!loop_.Finished()) Play("quit");
}

void ScriptDriver::Run(std::istream& in) {
    std::string line;
    bool tooLong = false;
    while (ReadLine(in, line, kMaxLine, tooLong)) {
        if (tooLong) {
            Answer("line longer than " + std::to_string(kMaxLine) + " bytes");
            continue;
        }
        // False means the run is already over, so no Quit is needed.
        if (!Execute(line)) return;
    }
    // The input ended without a quit, so the game is closed here.
    Quit();
}

void ScriptDriver::Run(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (!Execute(line)) return;
    }
    Quit();
}

// Frames until the game has waited for the player two frames running (a
// change asked for in one frame may only show in the next).
std::string ScriptDriver::Settle(const Args& args) {
    double limit = kDefaultSettleSeconds;
    // Execute has already passed this text through CheckSettle, so the result can be ignored.
    if (!args.empty()) Seconds(args[0], limit);
    const double start = time_.UnscaledTimeSinceStart();
    int quiet = 0;
    std::string busy;
    while (quiet < 2) {
        if (!loop_.Step()) return "the run has ended";
        busy = screen_.activity ? screen_.activity() : std::string();
        // One busy frame starts the count again: quiet, busy, quiet, quiet counts 1, 0, 1, 2 and
        // ends. The limit is looked at only below 2, so a second quiet frame succeeds even if it
        // lands past the limit.
        quiet = busy.empty() ? quiet + 1 : 0;
        if (quiet < 2 && time_.UnscaledTimeSinceStart() - start >= limit) {
            zt::Log::Warning("settle: still busy after " + std::to_string(limit) +
                             " s: " + (busy.empty() ? std::string("just settling") : busy));
            return "not settled";
        }
    }
    return {};
}

std::string ScriptDriver::Dump(const Args&) {
    // The JSON goes out first; Execute's "ok" follows on its own line.
    answers_ << (screen_.dump ? screen_.dump() : std::string("{}")) << "\n";
    return {};
}

std::string ScriptDriver::Screenshot(const Args& args) {
    // args[0] exists because the command table demands exactly one argument.
    if (loop_.Capture(std::string(args[0]))) return {};
    return loop_.LastScreenshot();
}

bool LoadScriptFile(const std::string& path, double dt, std::vector<std::string>& lines,
                    zt::ContentErrors& errors) {
    // The one file reader refuses FIFOs, devices and files over the script bound.
    std::string text;
    if (!zt::ReadTextFile(path, text, errors, zt::FileBound::kScript)) return false;
    std::istringstream in(text);
    lines.clear();
    // The caller's list may already hold errors, so only growth from here on counts against this
    // file.
    const std::size_t before = errors.size();
    std::string line;
    bool tooLong = false;
    int number = 0;
    while (ReadLine(in, line, ScriptDriver::kMaxLine, tooLong)) {
        // Blank and comment lines count too, so the numbers match the file, starting at 1.
        ++number;
        std::string error;
        if (tooLong) {
            errors.push_back({path, number, "line longer than 64 KiB"});
        } else if (!ScriptDriver::Check(line, dt, error)) {
            errors.push_back({path, number, error});
        }
        // Bad lines are kept as well, so the list may be run only when the result is true.
        lines.push_back(line);
    }
    return errors.size() == before;
}

}  // namespace zt::app
