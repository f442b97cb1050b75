#include "platform/headless/ScriptedInput.hpp"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

namespace zt::platform {
namespace {

using engine::PointerEvent;

constexpr double kMaxSeconds = 3600;  // one command never spans more than an hour
constexpr double kMaxCoordinate = 1e6;

struct Command {
    std::string_view name;
    std::size_t minArgs, maxArgs;
};

constexpr Command kCommands[] = {
    {"tap", 2, 3},   {"swipe", 4, 5},      {"drag", 4, 5},         {"pinch", 4, 5},
    {"wheel", 3, 3}, {"key", 1, 1},        {"wait", 1, 1},         {"frames", 1, 1},
    {"quit", 0, 0},  {"focus-lost", 0, 0}, {"focus-gained", 0, 0},
};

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
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// One script's frames as they are built.
class Builder {
public:
    Builder(double dt, std::map<std::int64_t, engine::InputFrame>& frames)
        : dt_(dt), frames_(frames) {}

    std::int64_t Frames(double seconds) const {
        return std::max<std::int64_t>(1, std::llround(seconds / dt_));
    }
    void Pointer(std::int64_t frame, PointerEvent::Kind kind, std::int32_t finger, double x,
                 double y) {
        frames_[frame].pointers.push_back({kind, finger, static_cast<float>(x),
                                           static_cast<float>(y),
                                           static_cast<double>(frame) * dt_});
    }
    // Finger down at the start, moving each frame, up after `rest` still frames.
    std::int64_t Stroke(std::int64_t c, std::int32_t finger, double x1, double y1, double x2,
                        double y2, std::int64_t steps, std::int64_t rest) {
        Pointer(c, PointerEvent::Kind::Down, finger, x1, y1);
        for (std::int64_t k = 1; k <= steps; ++k) {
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

}  // namespace

ScriptedInput::ScriptedInput(double fixedDeltaTime)
    : dt_(std::isfinite(fixedDeltaTime) && fixedDeltaTime > 0 ? fixedDeltaTime : 1.0 / 30.0) {}

bool ScriptedInput::LoadFile(const std::string& path, zt::ContentErrors& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back({path, 0, "cannot open the input script"});
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Load(text.str(), path, errors);
}

bool ScriptedInput::Load(std::string_view text, const std::string& fileName,
                         zt::ContentErrors& errors) {
    std::map<std::int64_t, engine::InputFrame> frames;
    Builder b(dt_, frames);
    std::int64_t c = 0;  // first frame of the next command
    const std::size_t errorsBefore = errors.size();
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        const std::vector<std::string_view> tok = Tokens(line);
        if (tok.empty()) continue;
        auto fail = [&](const std::string& message) {
            errors.push_back({fileName, lineNo, message});
        };

        const Command* cmd = nullptr;
        for (const Command& k : kCommands) {
            if (k.name == tok[0]) cmd = &k;
        }
        if (cmd == nullptr) {
            fail("unknown command " + Quoted(tok[0]));
            continue;
        }
        const std::size_t argc = tok.size() - 1;
        if (argc < cmd->minArgs || argc > cmd->maxArgs) {
            fail(Quoted(cmd->name) + " takes " + std::to_string(cmd->minArgs) +
                 (cmd->maxArgs != cmd->minArgs ? " to " + std::to_string(cmd->maxArgs)
                                               : std::string()) +
                 " arguments, got " + std::to_string(argc));
            continue;
        }
        if (cmd->name == "key") {
            b.At(c).keys.push_back({std::string(tok[1]), true});
            b.At(c + 1).keys.push_back({std::string(tok[1]), false});
            c += 2;
            continue;
        }
        if (cmd->name == "quit") {
            b.At(c).quit = true;
            c += 1;
            continue;
        }
        // The window going behind another and coming back, as a window system says it.
        if (cmd->name == "focus-lost" || cmd->name == "focus-gained") {
            b.At(c).focusChanged = true;
            b.At(c).focused = cmd->name == "focus-gained";
            c += 1;
            continue;
        }
        std::vector<double> n(argc);
        bool ok = true;
        for (std::size_t i = 0; i < argc && ok; ++i) {
            if (!ParseNumber(tok[i + 1], n[i])) {
                fail(Quoted(tok[i + 1]) + " is not a number");
                ok = false;
            } else if (std::fabs(n[i]) > kMaxCoordinate) {
                fail(Quoted(tok[i + 1]) + " is out of range");
                ok = false;
            }
        }
        if (!ok) continue;
        // Durations: the optional last argument of the gestures, or wait's only one.
        const bool timed = cmd->name == "wait" ||
                           (argc == cmd->maxArgs && cmd->name != "wheel" && cmd->name != "frames");
        const double seconds = timed ? n.back() : 0;
        if (timed && (seconds < 0 || seconds > kMaxSeconds)) {
            fail("duration must be between 0 and " + std::to_string(static_cast<int>(kMaxSeconds)) +
                 " seconds");
            continue;
        }
        if (cmd->name == "tap") {
            const std::int64_t hold = timed ? b.Frames(seconds) : 1;
            b.Pointer(c, PointerEvent::Kind::Down, 0, n[0], n[1]);
            b.Pointer(c + hold, PointerEvent::Kind::Up, 0, n[0], n[1]);
            c += hold + 1;
        } else if (cmd->name == "swipe" || cmd->name == "drag") {
            const bool drag = cmd->name == "drag";
            const std::int64_t steps = b.Frames(timed ? seconds : (drag ? 1.0 : 0.25));
            c = b.Stroke(c, 0, n[0], n[1], n[2], n[3], steps, drag ? b.Frames(0.2) : 0);
        } else if (cmd->name == "pinch") {
            if (n[2] < 0 || n[3] < 0) {
                fail("pinch radii must not be negative");
                continue;
            }
            const std::int64_t steps = b.Frames(timed ? seconds : 0.5);
            b.Stroke(c, 0, n[0] - n[2], n[1], n[0] - n[3], n[1], steps, 0);
            c = b.Stroke(c, 1, n[0] + n[2], n[1], n[0] + n[3], n[1], steps, 0);
        } else if (cmd->name == "wheel") {
            b.At(c).wheel.push_back(
                {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])});
            c += 1;
        } else if (cmd->name == "wait") {
            c += std::llround(seconds / dt_);
        } else if (cmd->name == "frames") {
            if (n[0] < 0 || n[0] != std::floor(n[0]) || n[0] > kMaxSeconds / dt_) {
                fail("frames takes a whole number of frames, at most an hour's worth");
                continue;
            }
            c += static_cast<std::int64_t>(n[0]);
        }
    }
    if (errors.size() != errorsBefore) return false;
    frames_ = std::move(frames);
    frameCount_ = c;
    cursor_ = 0;
    return true;
}

engine::InputFrame ScriptedInput::Poll() {
    const std::int64_t frame = cursor_++;
    auto it = frames_.find(frame);
    if (it == frames_.end()) return {};
    engine::InputFrame out = std::move(it->second);
    frames_.erase(it);
    return out;
}

}  // namespace zt::platform
