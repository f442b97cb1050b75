/*
 * Turns script lines into input frames keyed by frame number and hands them out one per poll. A
 * line is split into tokens, matched against the command table, checked, and then written into the
 * frame map from the first free frame onwards. Two counters tie the halves together: the end of
 * what is queued and the next frame to play. Loading builds a whole second object and swaps it in
 * only when every line parsed, while appending extends the live one, even in the middle of
 * playback.
 */
#include "platform/headless/ScriptedInput.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "base/TextFile.hpp"

namespace zt::platform {
namespace {

using engine::PointerEvent;

// Bounds the durations, and through them the number of frames one gesture can create, since a
// stroke stores an event for each frame it moves.
constexpr double kMaxSeconds = 3600;  // one command never spans more than an hour
// Applied to the size of every numeric argument, not just positions, before any narrower check.
constexpr double kMaxCoordinate = 1e6;

struct Command {
    std::string_view name;
    std::size_t minArgs, maxArgs;
};

// Every input command and its argument counts; what each does is in Queue.
constexpr Command kCommands[] = {
    {"tap", 2, 3},        {"hold", 3, 3},         {"swipe", 4, 5}, {"drag", 4, 5}, {"pinch", 4, 5},
    {"wheel", 3, 3},      {"key", 1, 1},          {"text", 0, 0},  {"wait", 1, 1}, {"frames", 1, 1},
    {"focus-lost", 0, 0}, {"focus-gained", 0, 0}, {"quit", 0, 0},
};

// The result points into the static table, so it stays valid for the whole run; null means the
// name is not a command.
const Command* FindCommand(std::string_view name) {
    for (const Command& k : kCommands) {
        if (k.name == name) return &k;
    }
    return nullptr;
}

// The tokens are views into `line`, which must outlive them; Append also relies on this to find
// where a token sits in the line. A '#' ends the scan even inside a word, so "tap 1 2#x" gives
// "tap", "1" and "2".
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
               line[i] != '#')
            ++i;
        out.push_back(line.substr(start, i - start));
    }
    return out;
}

// 'text' in quotes. Built by appending: g++ 12 at -O3 misreads "'" + std::string(...)
// as an overlapping copy (-Wrestrict).
std::string Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    out.append(text);
    out += '\'';
    return out;
}

bool ParseNumber(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Requiring ptr == end rejects trailing characters such as "12px", and isfinite rejects "inf"
    // and "nan", which from_chars accepts.
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// One script's frames as they are built.
class Builder {
public:
    Builder(double dt, std::map<std::int64_t, engine::InputFrame>& frames)
        : dt_(dt), frames_(frames) {}

    // Rounds to the nearest frame but gives at least one, so a zero duration still puts press and
    // release on different frames and Stroke has no division by zero. At 30 frames a second, 0.2 s
    // is 6 frames and 0.01 s is 1.
    std::int64_t Frames(double seconds) const {
        return std::max<std::int64_t>(1, std::llround(seconds / dt_));
    }
    void Pointer(std::int64_t frame, PointerEvent::Kind kind, std::int32_t finger, double x,
                 double y) {
        // The map creates a missing frame on first use, and events added to the same frame keep
        // the order in which they were queued. The timestamp is derived from the frame number, so
        // it does not depend on the real clock.
        frames_[frame].pointers.push_back({kind, finger, static_cast<float>(x),
                                           static_cast<float>(y),
                                           static_cast<double>(frame) * dt_});
    }
    // Finger down at the start, moving each frame, up after `rest` still frames.
    std::int64_t Stroke(std::int64_t c, std::int32_t finger, double x1, double y1, double x2,
                        double y2, std::int64_t steps, std::int64_t rest) {
        Pointer(c, PointerEvent::Kind::Down, finger, x1, y1);
        for (std::int64_t k = 1; k <= steps; ++k) {
            // `t` is exactly 1 on the last step, so the finger has arrived before the rest begins.
            // A drag of 30 steps with 6 rest frames goes down at c, moves on c+1 to c+30, lifts at
            // c+37, and the next command starts at c+38.
            const double t = static_cast<double>(k) / static_cast<double>(steps);
            Pointer(c + k, PointerEvent::Kind::Move, finger, x1 + (x2 - x1) * t,
                    y1 + (y2 - y1) * t);
        }
        Pointer(c + steps + rest + 1, PointerEvent::Kind::Up, finger, x2, y2);
        return c + steps + rest + 2;
    }
    engine::InputFrame& At(std::int64_t frame) { return frames_[frame]; }

private:
    double dt_;
    std::map<std::int64_t, engine::InputFrame>& frames_;
};

// Queues one command's frames from frame `c`; the frame after them, or -1 with the reason.
std::int64_t Queue(const Command& command, const std::vector<std::string_view>& args,
                   std::int64_t c, Builder& b, double dt, std::string& error) {
    // Every check below comes before the first write of the commands it guards, so a return of -1
    // leaves the frame map as it was. Append depends on that to report a bad line with nothing
    // queued.
    const std::string_view name = command.name;
    // Key names are not numbers, so this is handled before the arguments are parsed. Press and
    // release take a frame each.
    if (name == "key") {
        b.At(c).keys.push_back({std::string(args[0]), true});
        b.At(c + 1).keys.push_back({std::string(args[0]), false});
        return c + 2;
    }
    if (name == "quit") {
        b.At(c).quit = true;
        return c + 1;
    }
    // The window going behind another and coming back, as a window system says it.
    if (name == "focus-lost" || name == "focus-gained") {
        b.At(c).focusChanged = true;
        b.At(c).focused = name == "focus-gained";
        return c + 1;
    }
    const std::size_t argc = args.size();
    std::vector<double> n(argc);
    for (std::size_t i = 0; i < argc; ++i) {
        if (!ParseNumber(args[i], n[i])) {
            error = Quoted(args[i]) + " is not a number";
            return -1;
        }
        if (std::fabs(n[i]) > kMaxCoordinate) {
            error = Quoted(args[i]) + " is out of range";
            return -1;
        }
    }
    // Durations: the optional last argument of the gestures, or wait's and hold's.
    const bool timed = name == "wait" || name == "hold" ||
                       (argc == command.maxArgs && name != "wheel" && name != "frames");
    // A timed command has at least one argument here, because wait needs one and the others three
    // or more, so back() has an element to return.
    const double seconds = timed ? n.back() : 0;
    if (timed && (seconds < 0 || seconds > kMaxSeconds)) {
        error = "duration must be between 0 and " + std::to_string(static_cast<int>(kMaxSeconds)) +
                " seconds";
        return -1;
    }
    if (name == "pinch" && (n[2] < 0 || n[3] < 0)) {
        error = "pinch radii must not be negative";
        return -1;
    }
    // The limit follows the time step: at 30 frames a second an hour is 108000 frames. Zero is
    // allowed and takes up no time.
    if (name == "frames" && (n[0] < 0 || n[0] != std::floor(n[0]) || n[0] > kMaxSeconds / dt)) {
        error = "frames takes a whole number of frames, at most an hour's worth";
        return -1;
    }
    if (name == "tap" || name == "hold") {
        const std::int64_t hold = timed ? b.Frames(seconds) : 1;
        b.Pointer(c, PointerEvent::Kind::Down, 0, n[0], n[1]);
        b.Pointer(c + hold, PointerEvent::Kind::Up, 0, n[0], n[1]);
        return c + hold + 1;
    }
    if (name == "swipe" || name == "drag") {
        const bool drag = name == "drag";
        const std::int64_t steps = b.Frames(timed ? seconds : (drag ? 1.0 : 0.25));
        return b.Stroke(c, 0, n[0], n[1], n[2], n[3], steps, drag ? b.Frames(0.2) : 0);
    }
    // Both strokes start at c with the same step count, so the fingers move in the same frames and
    // either return value is the end. "pinch 100 50 10 40" takes finger 0 from x 90 to 60 and
    // finger 1 from 110 to 140, both at y 50.
    if (name == "pinch") {
        const std::int64_t steps = b.Frames(timed ? seconds : 0.5);
        b.Stroke(c, 0, n[0] - n[2], n[1], n[0] - n[3], n[1], steps, 0);
        return b.Stroke(c, 1, n[0] + n[2], n[1], n[0] + n[3], n[1], steps, 0);
    }
    if (name == "wheel") {
        b.At(c).wheel.push_back(
            {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])});
        return c + 1;
    }
    // Unlike Builder::Frames this may round to zero, so a very short wait adds nothing.
    if (name == "wait") return c + std::llround(seconds / dt);
    return c + static_cast<std::int64_t>(n[0]);  // frames
}

}  // namespace

// The step is a divisor throughout, so zero, negative or non-finite values fall back to 1/30 s.
ScriptedInput::ScriptedInput(double fixedDeltaTime)
    : dt_(std::isfinite(fixedDeltaTime) && fixedDeltaTime > 0 ? fixedDeltaTime : 1.0 / 30.0) {}

bool ScriptedInput::LoadFile(const std::string& path, zt::ContentErrors& errors) {
    std::string text;
    if (!zt::ReadTextFile(path, text, errors, zt::FileBound::kScript)) return false;
    return Load(text, path, errors);
}

bool ScriptedInput::Load(std::string_view text, const std::string& fileName,
                         zt::ContentErrors& errors) {
    // Lines go into a scratch object with the same step, so a failed load leaves the current
    // script and its play position alone. A successful one also resets the position and the typed
    // text.
    ScriptedInput loaded(dt_);
    const std::size_t errorsBefore = errors.size();
    int lineNo = 0;
    std::size_t pos = 0;
    // The bound is inclusive so that a last line without a newline is read; after a final newline
    // this yields one empty line, which queues nothing.
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        std::string error;
        if (!loaded.Append(line, error)) errors.push_back({fileName, lineNo, error});
    }
    // Compared with the earlier count because the caller's list may already hold errors from
    // elsewhere.
    if (errors.size() != errorsBefore) return false;
    *this = std::move(loaded);
    return true;
}

bool ScriptedInput::IsInputCommand(std::string_view name) {
    return FindCommand(name) != nullptr;
}

bool ScriptedInput::Append(std::string_view line, std::string& error) {
    const std::vector<std::string_view> tok = Tokens(line);
    if (tok.empty()) return true;
    const Command* cmd = FindCommand(tok[0]);
    if (cmd == nullptr) {
        error = "unknown command " + Quoted(tok[0]);
        return false;
    }
    // Queued after whatever is still to play.
    const std::int64_t c = std::max(frameCount_, cursor_);
    if (cmd->name == "text") {
        // The rest of the line as typed, comment marks and all.
        std::string_view rest =
            line.substr(static_cast<std::size_t>(tok[0].data() - line.data()) + 4);
        // Only one separator is dropped; further leading blanks belong to the text.
        if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        while (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
        typed_.push_back({c, std::string(rest)});
        frames_[c].text += rest;
        frameCount_ = c + 1;
        return true;
    }
    const std::size_t argc = tok.size() - 1;
    if (argc < cmd->minArgs || argc > cmd->maxArgs) {
        error =
            Quoted(cmd->name) + " takes " + std::to_string(cmd->minArgs) +
            (cmd->maxArgs != cmd->minArgs ? " to " + std::to_string(cmd->maxArgs) : std::string()) +
            " arguments, got " + std::to_string(argc);
        return false;
    }
    const std::vector<std::string_view> args(tok.begin() + 1, tok.end());
    Builder b(dt_, frames_);
    const std::int64_t end = Queue(*cmd, args, c, b, dt_, error);
    if (end < 0) return false;
    frameCount_ = end;
    return true;
}

// Each frame is moved out and erased, so it is delivered once and the map holds only what is still
// to play. Idle frames have no entry and return a default InputFrame.
engine::InputFrame ScriptedInput::Poll() {
    const std::int64_t frame = cursor_++;
    auto it = frames_.find(frame);
    if (it == frames_.end()) return {};
    engine::InputFrame out = std::move(it->second);
    frames_.erase(it);
    return out;
}

}  // namespace zt::platform
