// zentaro-tool attempt FILE STEP...: plays one attempt at a level record with the
// game's attempt rules and no screen, and prints how it ended.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ToolCommand.hpp"
#include "rules/board/LevelSource.hpp"
#include "rules/core/GeneralSettings.hpp"
#include "rules/play/LevelAttempt.hpp"

#include "rules/content/GeneralSettingsLoader.hpp"

namespace {

using zt::Int2;
using zt::game::AttemptSound;
using zt::game::ELimit;
using zt::game::LevelAttempt;

// A whole step of the attempt, as given on the command line.
struct Tap {
    Int2 cell;
};
struct Frames {
    std::int64_t count;
};
struct Pause {
    bool paused;
};
// Carries no amount: the value is looked up once before the run, so each boost step on the command
// line is worth the same.
struct Boost {};
using Step = std::variant<Tap, Frames, Pause, Boost>;

// More frames than this in one step is surely a typing mistake (over nine
// hours at 30 frames a second).
constexpr std::int64_t kMaxFrames = 1'000'000;

// The whole text has to be the number. std::from_chars stops at the first character it can't use,
// so "3x" parses 3 but leaves ptr short of the end and fails. Leading spaces and a plus sign fail
// too, and an overflow sets ec. On "3x" `out` has already been written, so callers must not use it
// after false.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && ptr == text.data() + text.size();
}

// Tries the exact words first, then the two prefixes; matching is case-sensitive, and anything
// else gives nullopt, which ParseOptions reports as a bad step.
std::optional<Step> ParseStep(std::string_view text) {
    if (text == "pause") return Pause{true};
    if (text == "resume") return Pause{false};
    if (text == "boost") return Boost{};
    if (text.starts_with("tap:")) {
        const std::string_view cell = text.substr(4);
        const auto comma = cell.find(',');
        Tap tap{};
        // Splits at the first comma: "tap:3,4" gives x 3 and y 4. In "tap:1,2,3" the rest "2,3"
        // goes to y and is refused. Negative numbers pass here, because the level's size is not
        // known yet.
        if (comma == std::string_view::npos || !ParseNumber(cell.substr(0, comma), tap.cell.x) ||
            !ParseNumber(cell.substr(comma + 1), tap.cell.y)) {
            return std::nullopt;
        }
        return tap;
    }
    if (text.starts_with("frames:")) {
        Frames frames{};
        if (!ParseNumber(text.substr(7), frames.count) || frames.count < 0 ||
            frames.count > kMaxFrames) {
            return std::nullopt;
        }
        return frames;
    }
    return std::nullopt;
}

struct Options {
    std::string file;
    std::vector<Step> steps;
    // Seconds given to each Tick, so by default frames:30 is about one second of play.
    float dt = 1.0f / 30.0f;
    // Left empty unless --boost-value is given; that is how BoostValue tells a given 0 from no
    // value at all.
    std::optional<std::int32_t> boostValue;
    std::string dataDir = "data";
};

// 0 when the command line is good, otherwise the exit code after the message.
int ParseOptions(const zt::tool::Args& args, Options& out) {
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--dt" || a == "--boost-value" || a == "--data") {
            if (i + 1 >= args.size()) {
                std::cerr << "zentaro-tool attempt: " << a << " needs a value\n";
                return zt::tool::UsageError("attempt");
            }
            // Advancing i here consumes the value, so the loop does not read it again as the file
            // or a step.
            const std::string& value = args[++i];
            if (a == "--dt") {
                // from_chars reads "inf" and "nan" as floats. NaN would also slip past the test
                // for negative numbers, so isfinite is needed as well.
                if (!ParseNumber(value, out.dt) || !std::isfinite(out.dt) || out.dt < 0.0f) {
                    std::cerr << "zentaro-tool attempt: --dt '" << value
                              << "' is not a frame time in seconds (a number, 0 or more)\n";
                    return 2;
                }
            } else if (a == "--boost-value") {
                std::int32_t v = 0;
                if (!ParseNumber(value, v) || v < 0) {
                    std::cerr << "zentaro-tool attempt: --boost-value '" << value
                              << "' is not a boost value (a whole number, 0 or more)\n";
                    return 2;
                }
                out.boostValue = v;
            } else {
                out.dataDir = value;
            }
        } else if (a.starts_with("--")) {
            std::cerr << "zentaro-tool attempt: unknown option '" << a << "'\n";
            return zt::tool::UsageError("attempt");
        } else if (!haveFile) {
            out.file = a;
            haveFile = true;
        } else if (auto step = ParseStep(a)) {
            out.steps.push_back(*step);
        } else {
            std::cerr << "zentaro-tool attempt: bad step '" << a
                      << "' (expected tap:X,Y, frames:N with N 0.." << kMaxFrames
                      << ", pause, resume or boost)\n";
            return 2;
        }
    }
    // A file without steps is accepted; the result then shows the attempt as it starts.
    if (!haveFile) return zt::tool::UsageError("attempt");
    return 0;
}

// The value of one boost of the level's kind, from the general settings unless
// the command line gives it.
bool BoostValue(const Options& options, ELimit limit, std::int32_t& out) {
    // A value from the command line wins, and the settings file is then not opened at all.
    if (options.boostValue) {
        out = *options.boostValue;
        return true;
    }
    zt::game::GeneralSettings settings;
    zt::ContentErrors errors;
    std::string path = options.dataDir;
    // An empty folder gets no slash, which keeps the path relative to the working directory;
    // adding one would point at the file system's root.
    if (!path.empty() && path.back() != '/') path += '/';
    path += "GeneralSettings.json";
    if (!zt::game::LoadGeneralSettings(path, settings, errors)) {
        for (const auto& e : errors) std::cerr << e.ToString() << "\n";
        return false;
    }
    out = limit == ELimit::Moves ? settings.moveBoostValue : settings.timeBoostValue;
    return true;
}

// Returns 2 when the arguments, the level or the settings can't be read. A failed level still
// returns 0, since the outcome is in the printed JSON.
int Attempt(const zt::tool::Args& args) {
    Options options;
    if (const int code = ParseOptions(args, options); code != 0) return code;

    std::string text;
    if (!zt::tool::ReadFile(options.file, text)) return 2;
    zt::game::LevelData level;
    zt::ContentErrors errors;
    if (!zt::game::ParseLevelRecord(text, options.file, level, errors)) {
        for (const auto& e : errors) std::cerr << e.ToString() << "\n";
        return 2;
    }
    std::int32_t boostValue = 0;
    // The settings are needed only for a boost, so a run without one works with no data folder.
    const bool needsBoost =
        std::any_of(options.steps.begin(), options.steps.end(),
                    [](const Step& s) { return std::holds_alternative<Boost>(s); });
    if (needsBoost && !BoostValue(options, level.limit, boostValue)) return 2;

    LevelAttempt attempt(level);
    // The handlers below set these flags while a step runs, and the loop reads them to decide what
    // the next step may do. They are subscribed before the first step so that its signals are
    // recorded too.
    bool completed = false;
    bool failed = false;
    auto events = nlohmann::ordered_json::array();
    attempt.SetStars.SubscribeForever(
        [&](std::int32_t s) { events.push_back("SetStars:" + std::to_string(s)); });
    attempt.LevelCompleted.SubscribeForever([&] {
        completed = true;
        events.push_back("LevelCompleted");
    });
    attempt.LevelFailed.SubscribeForever([&] {
        failed = true;
        events.push_back("LevelFailed");
    });
    attempt.PlaySound.SubscribeForever([&](AttemptSound s) {
        events.push_back(s == AttemptSound::TIME_BAR_START ? "Sound:TIME_BAR_START"
                                                           : "Sound:TIME_COUNTDOWN");
    });

    for (const Step& step : options.steps) {
        if (completed) break;
        const bool isBoost = std::holds_alternative<Boost>(step);
        // After a failure only a boost counts. Other steps are dropped, not kept for later: in
        // "frames:9 boost" after a failure, the nine frames are never played.
        if (failed && !isBoost) continue;
        if (const auto* tap = std::get_if<Tap>(&step)) {
            attempt.RotateTile(tap->cell);  // refused cells change nothing, as on the board
        } else if (const auto* frames = std::get_if<Frames>(&step)) {
            // The timer is checked before each frame, so a large count ends as soon as the clock
            // stops, and a step given while it is not running does nothing.
            for (std::int64_t i = 0; i < frames->count && attempt.IsTimerRunning(); ++i) {
                attempt.Tick(options.dt);
            }
        } else if (const auto* pause = std::get_if<Pause>(&step)) {
            attempt.SetPause(pause->paused);
        } else {
            // Read before UseBoost, so that only a boost used on an already failed attempt counts
            // as a rescue.
            const bool rescue = failed;
            attempt.UseBoost(boostValue);
            // With no star back, `failed` stays set and a later boost step may try again.
            if (rescue && attempt.CurrentStars() > 0) {
                // The gift brought a star back: the attempt goes on, and a timed
                // level's clock runs again.
                failed = false;
                if (level.limit == ELimit::Time) attempt.StartTimer();
            }
        }
    }

    // The ordered JSON keeps the keys in this order. After a rescue "failed" is false, while
    // "LevelFailed" remains in the events.
    nlohmann::ordered_json out;
    out["completed"] = completed;
    out["failed"] = failed;
    out["stars"] = attempt.CurrentStars();
    out["used"] = attempt.CurrentLimitValue();
    out["events"] = std::move(events);
    std::cout << out.dump() << "\n";
    return 0;
}

}  // namespace

// Registers the command during static initialization. The name must stay the same as the one
// passed to UsageError above.
ZT_TOOL_COMMAND("attempt", "attempt FILE STEP... [--dt S] [--boost-value V] [--data DIR]",
                "Plays one attempt at a level record without a screen; steps are tap:X,Y, "
                "frames:N, pause, resume and boost",
                Attempt);
