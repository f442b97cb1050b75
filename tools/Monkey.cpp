/*
 * Walks a running game to each entry of kTargets in turn and throws seeded random commands at it,
 * gathering reports and failures in summary_. Run leads: Reach starts the game when none is
 * running and repeats Guide until the dump matches the target, then Burst sends what
 * RandomCommands draws. Commands go out through Send and dumps come in through Screen, and both
 * note themselves in recent_ for the failure text. Fail kills the game and clears game_, so a
 * false or null result may mean there is no process left. Start, Fail and CheckLog must build the
 * same log name from summary_.starts.
 */
#include "Monkey.hpp"

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "DrivenGame.hpp"

namespace zt::tool {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::size_t kRecent = 16;  // commands shown with a failure
constexpr int kGuideSteps = 120;     // steps to walk to a screen before giving up on it
constexpr const char* kSwipeCode = "swipe-code";  // an opener that is the swipe code
constexpr int kFruitlessReaches = 10;             // walks in a row that found no time on the screen

bool Enabled(const json& e) {
    return e.value("enabled", false);
}

// The pointer leads into `screen`, so it is good only while that json lives unchanged; the callers
// keep the dump in a variable for this.
const json* FirstOfKind(const json& screen, std::string_view kind) {
    if (!screen.contains("elements")) return nullptr;
    for (const json& e : screen["elements"]) {
        if (e.value("kind", "") == kind) return &e;
    }
    return nullptr;
}

std::string PopupName(const json& screen) {
    const json* popup = FirstOfKind(screen, "popup");
    return popup != nullptr ? popup->value("name", "") : std::string();
}

// Gives "WorldMap" with no popup open and "WorldMap/Settings" with one; Note collects these
// strings in `seen`.
std::string ScreenName(const json& screen) {
    const std::string popup = PopupName(screen);
    return screen.value("state", "") + (popup.empty() ? "" : "/" + popup);
}

const json* EnabledElement(const json& screen, const std::string& id) {
    const json* e = FindElement(screen, id);
    return e != nullptr && Enabled(*e) ? e : nullptr;
}

// Ways on a player takes, best first, by the end of the button's id.
const char* const kGoOn[] = {"Play", "Next",   "Continue", "Ok",   "Confirm", "Resume",
                             "Skip", "Button", "Enter",    "Back", "Close"};

// With closeFirst, the closing buttons win over the ranked words, where Back and Close come last.
// Guide turns that off for a Completed popup on the way into a level, so that a Next button is
// preferred to leaving.
const json* GoOnButton(const json& screen, bool closeFirst) {
    if (!screen.contains("elements")) return nullptr;
    if (closeFirst) {
        for (const char* id :
             {"button:UI/Common/Close", "button:CloseButton", "button:UI/Common/Back"}) {
            if (const json* e = EnabledElement(screen, id)) return e;
        }
    }
    // The words are the outer loop, so rank beats the order of the dump: an enabled Close listed
    // before an enabled Play still loses to Play.
    for (const char* word : kGoOn) {
        for (const json& e : screen["elements"]) {
            if (e.value("kind", "") == "button" && Enabled(e) && e.value("id", "").ends_with(word))
                return &e;
        }
    }
    return nullptr;
}

// RandomCommands picks from here by std::size, so a key can be added without touching other code,
// but the same seed then throws different input.
const char* const kKeys[] = {"Escape", "Return", "Space", "Left", "Right",     "Up",     "Down",
                             "Tab",    "F1",     "F2",    "F5",   "Backspace", "Delete", "Home",
                             "End",    "P",      "S",     "U",    "A",         "Z",      "Q",
                             "M",      "0",      "1",     "9"};

// Code point ranges typed text is drawn from: Latin with accents, Arabic with
// its marks, Hebrew, Greek, CJK, emoji, combining marks and direction marks.
constexpr std::pair<char32_t, char32_t> kTextRanges[] = {
    {0x20, 0x7e},   {0xa0, 0x17f},    {0x600, 0x6ff},   {0x750, 0x77f},
    {0x5d0, 0x5ea}, {0x391, 0x3c9},   {0x4e00, 0x4e80}, {0x1f600, 0x1f64f},
    {0x300, 0x36f}, {0x200b, 0x200f}, {0xfe70, 0xfefc},
};

// The first byte tells the length and each later byte carries six bits. U+00E9 takes two: 0xe9 >>
// 6 is 3, giving 0xc3, and 0xe9 & 0x3f is 0x29, giving 0xa9. Surrogates are not checked for, so
// kTextRanges must stay clear of 0xd800 to 0xdfff.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        // U+4E00 comes out as e4 b8 80: the top four bits are 4, the middle six 0x38 and the low
        // six 0.
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        // U+1F600 comes out as f0 9f 98 80.
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

}  // namespace

// A screen the monkey visits: a flow state, and a popup on it when named
// (opened by tapping its openers in turn, or by the testers' swipe code).
// Fresh screens are only met on a first start.
struct Monkey::Target {
    const char* name;
    // Compared with the dump's "state" exactly.
    const char* state;
    // Must not be null, since Matches reads its first character; an empty string means the popup
    // does not matter.
    const char* popup;
    // Makes Start delete the save folder first.
    bool fresh;
    // In the order a player taps them; slots not used stay null and Guide skips them.
    std::array<const char*, 2> openers{};
    bool verbose = false;  // the developer tools on

    // A target without a popup also matches while some popup is open on its state, so a burst on
    // the world map carries on after it has opened the settings.
    bool Matches(const json& screen) const {
        return screen.value("state", "") == state && (*popup == 0 || PopupName(screen) == popup);
    }
};

namespace {

// Declared ahead of the table because Run needs it before kTargets is defined.
const Monkey::Target* Targets(std::size_t& count);

}  // namespace

// Only recorded failures count. A screen that was never reached shows up in Text but does not fail
// the run by itself.
bool MonkeySummary::Passed() const {
    return failures.empty();
}

std::string MonkeySummary::Text() const {
    std::ostringstream out;
    int reached = 0;
    for (const auto& s : screens) reached += s.reached ? 1 : 0;
    out << "monkey: " << (Passed() ? "passed" : "FAILED") << ": " << reached << "/"
        << screens.size() << " screens, " << commands << " commands, " << gameSeconds
        << " s of game time, " << starts << " starts, " << failures.size() << " failures, "
        << wallSeconds << " s wall\n";
    for (const auto& s : screens) {
        // The cast drops the fraction: 612.9 seconds print as 612.
        out << "  " << s.name << ": "
            << (s.reached ? std::to_string(static_cast<int>(s.gameSeconds)) + " s in " +
                                std::to_string(s.bursts) + " bursts"
                          : std::string("not reached"))
            << "\n";
    }
    out << "  seen:";
    for (const auto& s : seen) out << " " << s;
    for (std::size_t i = 0; i < failures.size(); ++i)
        out << "\nfailure " << i + 1 << ": " << failures[i];
    return out.str();
}

// random_ is seeded from options_, which works because options_ is declared before it in the
// class. Tracing goes by the variable's presence, whatever its value.
Monkey::Monkey(MonkeyOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      trace_(std::getenv("ZT_MONKEY_TRACE") != nullptr) {}

// Run has already stopped the game when it returns normally; this covers leaving it any other way,
// and Stop does nothing when game_ is null.
Monkey::~Monkey() {
    Stop();
}

// Meant to be called once per Monkey: summary_ is appended to and never cleared, and the reports
// are found by the target's index.
MonkeySummary Monkey::Run() {
    const auto begin = std::chrono::steady_clock::now();
    std::error_code ec;
    fs::create_directories(options_.runDir + "/home", ec);
    // Photo mode's pictures and anything else under home stay in the run's folder.
    setenv("HOME", (options_.runDir + "/home").c_str(), 1);
    // Programs that follow the XDG convention prefer these to HOME, so leaving them set could lead
    // files out of the run's folder.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) unsetenv(name);

    std::size_t count = 0;
    const Target* targets = Targets(count);
    // All reports are added before the first walk. Unreached screens are then listed even if the
    // run ends early, and the `report` reference below stays valid because the vector no longer
    // grows.
    for (std::size_t i = 0; i < count; ++i) summary_.screens.push_back({targets[i].name});
    for (std::size_t i = 0;
         i < count && static_cast<int>(summary_.failures.size()) < options_.maxFailures; ++i) {
        const Target& target = targets[i];
        MonkeyScreenReport& report = summary_.screens[i];
        // A fresh screen is met on a first start, so it begins with one.
        if (target.fresh) Stop();
        int fruitless = 0;
        while (report.gameSeconds < options_.secondsPerScreen && fruitless < kFruitlessReaches &&
               static_cast<int>(summary_.failures.size()) < options_.maxFailures) {
            const double had = report.gameSeconds;
            // Each walk counts as fruitless until it has earned game time; the check at the end of
            // the loop sets the count back to 0. Ten such walks in a row give the screen up, which
            // keeps an unreachable target from looping forever.
            fruitless = fruitless + 1;
            if (!Reach(target)) {
                Stop();  // lost on the way: the next try starts again on the save
                continue;
            }
            report.reached = true;
            // Bursts while it stays; a tap that leaves walks back.
            for (json screen = Screen(); screen.is_object() && target.Matches(screen) &&
                                         report.gameSeconds < options_.secondsPerScreen;) {
                // The time is measured from dump to dump, so it includes the settling at the end
                // of the burst.
                const double before = screen.value("time", 0.0);
                if (!Burst(screen)) break;
                screen = Screen();
                if (!screen.is_object()) break;
                // A clock that reads lower than before adds nothing. The time is added before
                // Matches is asked again, so a burst that left the screen still counts in full.
                const double spent = std::max(0.0, screen.value("time", 0.0) - before);
                report.gameSeconds += spent;
                summary_.gameSeconds += spent;
                ++report.bursts;
            }
            if (report.gameSeconds > had) fruitless = 0;
        }
    }
    Stop();
    summary_.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return summary_;
}

// Expects game_ to be null, as the new DrivenGame replaces the pointer without deleting; Reach
// calls it only then. Stop and Fail are the places that delete the game.
bool Monkey::Start(bool fresh, bool verbose) {
    std::error_code ec;
    if (fresh) fs::remove_all(options_.runDir + "/save", ec);
    // Raised before the log name is built, so the first log is number 1 and the count names the
    // current log until the next start.
    ++summary_.starts;
    const std::string log =
        options_.runDir + "/zentaro-" + std::to_string(summary_.starts) + ".log";
    // A new process writes a new log, so reading begins at its first byte again.
    logChecked_ = 0;
    game_ = new DrivenGame();
    // Each start gets a seed of its own, repeatable from the options: with seed 1 the first start
    // passes 2 and the second 3.
    const std::string args =
        "--size " + options_.size + " --data " + options_.data + " --save-dir " + options_.runDir +
        "/save --lang English --seed " +
        std::to_string(options_.seed + static_cast<std::uint64_t>(summary_.starts)) +
        (verbose ? " --verbose" : "");
    verbose_ = verbose;
    // A failure should list only commands this process was sent.
    recent_.clear();
    if (!game_->Start(options_.game, args, log)) {
        Fail("the game did not start: " + options_.game);
        return false;
    }
    return true;
}

// game_ is cleared before Fail can run, so Fail finds nothing to kill. The log is read last
// because leak reports are written as the process exits. One bad exit can thus record two
// failures, the exit code and the report.
void Monkey::Stop() {
    if (game_ == nullptr) return;
    std::string answer;
    const int code = game_->Finish(true, &answer);
    delete game_;
    game_ = nullptr;
    if (code != 0)
        Fail("quit ended with exit code " + std::to_string(code) + " (\"" + answer + "\")");
    CheckLog();
}

// The command is noted before it is sent, so the one that brings the game down stands last in the
// failure text. Any answer but "ok" is a failure, a settle that ran out of its bound included, and
// after it game_ is null.
bool Monkey::Send(const std::string& command, std::string* answerOut) {
    if (game_ == nullptr) return false;
    recent_.push_back(command);
    if (recent_.size() > kRecent) recent_.pop_front();
    ++summary_.commands;
    if (trace_) std::cerr << "monkey> " << command << "\n";
    const std::string answer = game_->Send(command);
    // Handed over before the checks, so the caller has the text of a bad answer too.
    if (answerOut != nullptr) *answerOut = answer;
    if (answer.empty()) {
        Fail("the game stopped answering");
        return false;
    }
    if (answer != "ok") {
        Fail("\"" + command + "\" answered \"" + answer + "\"");
        return false;
    }
    return true;
}

// Returns a null json when there is no game or no dump, so callers must test is_object() before
// reading fields.
json Monkey::Screen() {
    if (game_ == nullptr) return nullptr;
    recent_.push_back("dump");
    ++summary_.commands;
    json screen = game_->Dump();
    if (!screen.is_object()) {
        Fail("no dump");
        return nullptr;
    }
    Note(screen);
    if (trace_) std::cerr << "monkey: " << ScreenName(screen) << "\n";
    return screen;
}

// Keeps the window size for the random points. The floor of 1 keeps width_ - 1 from going below 0,
// as a distribution needs its low end no higher than its high end. A dump without a size leaves
// the last one standing.
void Monkey::Note(const json& screen) {
    summary_.seen.insert(ScreenName(screen));
    if (screen.contains("size") && screen["size"].is_array() && screen["size"].size() == 2) {
        width_ = std::max(1, screen["size"][0].get<int>());
        height_ = std::max(1, screen["size"][1].get<int>());
    }
}

// False means either that the game was lost or that kGuideSteps passed without a match; the second
// records no failure, and Run simply restarts and tries again.
bool Monkey::Reach(const Target& target) {
    for (int step = 0; step < kGuideSteps; ++step) {
        // The developer tools are a command line switch, so changing them takes a new process.
        if (game_ != nullptr && verbose_ != target.verbose) Stop();
        const bool started = game_ == nullptr;
        if (started && !Start(target.fresh, target.verbose)) return false;
        // The notice goes on by itself: a fresh screen is looked at before settling.
        if (!(started && target.fresh) && !Send("settle " + std::to_string(options_.settleBound)))
            return false;
        const json screen = Screen();
        if (!screen.is_object()) return false;
        if (target.Matches(screen)) return true;
        const std::string state = screen.value("state", "");
        // Past the first start's screens: only a fresh start shows them again.
        if (target.fresh && state != "Preloading" && state != "Loader_Intro" && state != "Intro") {
            // The next pass finds no game and starts one with the save removed, at the cost of one
            // step of the budget.
            Stop();
            continue;
        }
        if (!Guide(target, screen)) return false;
    }
    return false;
}

// False means no enabled element or a failed Send. Guide may go on to its next choice after
// either, because Send returns false at once when the game is gone.
bool Monkey::TapId(const json& screen, const std::string& id) {
    const json* e = EnabledElement(screen, id);
    return e != nullptr && Send(TapCommand(*e));
}

// One step a player would take towards the target from this screen.
bool Monkey::Guide(const Target& target, const json& screen) {
    const std::string want = target.state;
    const std::string state = screen.value("state", "");
    // A level is entered through its region's map, so both goals share the way in from the world
    // map.
    const bool intoLevels = want == "RegionMap" || want == "Game";
    const bool intoGame = want == "Game";
    // Out of a region the back button beats its lesson's hand.
    if (state == "RegionMap" && !intoGame && TapId(screen, "button:UI/RegionMap/WorldMap"))
        return true;
    // A tutorial's hand and a dialogue's line come next: nothing else takes taps.
    const bool followedHand = followedHand_;
    // Read and then cleared, so the mark lasts for exactly one step: only the screen right after a
    // followed hand sees it.
    followedHand_ = false;
    if (const json* hand = FirstOfKind(screen, "hand")) {
        if (TapId(screen, hand->value("target", ""))) return followedHand_ = true;
    }
    if (const json* line = EnabledElement(screen, "dialogue")) return Send(TapCommand(*line));
    // The way into the target's popup, the deepest step open now.
    if (state == want) {
        // Goes backwards, deepest opener first: for Credits the button inside Settings is tried
        // before the one that opens Settings.
        for (auto it = std::rbegin(target.openers); it != std::rend(target.openers); ++it) {
            if (*it == nullptr) continue;
            // The swipes are made only with no popup open; otherwise the code below closes the
            // popup and a later step tries again.
            if (std::string_view(*it) == kSwipeCode && PopupName(screen).empty()) {
                // Up, up, down, down, left, right, left, right, quickly.
                for (const char* swipe :
                     {"270 600 270 300", "270 600 270 300", "270 300 270 600", "270 300 270 600",
                      "400 500 100 500", "100 500 400 500", "400 500 100 500", "100 500 400 500"}) {
                    if (!Send("swipe " + std::string(swipe) + " 0.1")) return false;
                }
                return true;
            }
            if (TapId(screen, *it)) return true;
        }
    }

    const std::string popup = PopupName(screen);
    if (!popup.empty()) {
        if (popup == "Pause" &&
            TapId(screen, intoGame ? "button:UI/Pause/Resume" : "button:UI/Pause/Exit"))
            return true;
        // The map's lesson goes into the region it pointed at and back.
        if (popup == "Region" && (intoLevels || followedHand) &&
            TapId(screen, "button:UI/RegionSummary/Enter"))
            return true;
        if (popup == "Level" && intoGame && TapId(screen, "button:UI/LevelPopup/Play")) return true;
        if (popup == "GameOver" && TapId(screen, "button:UI/GameOver/Retry")) return true;
        // Reached when the popup has no special case above, or when its button could not be
        // tapped.
        if (const json* b = GoOnButton(screen, !(intoGame && popup == "Completed")))
            return Send(TapCommand(*b));
        return Send("key Escape") && Send("wait 0.5");
    }
    if (state == "WorldMap" && want == "Outro" && TapId(screen, "button:OutroButton")) return true;
    if (state == "WorldMap" && intoLevels && screen.contains("elements")) {
        // Takes the first region that is not locked, completed ones included, since any level will
        // do.
        for (const json& e : screen["elements"]) {
            if (e.value("kind", "") == "region" && Enabled(e) && e.value("state", "") != "locked")
                return Send(TapCommand(e));
        }
    } else if (state == "RegionMap") {
        if (intoGame && screen.contains("elements")) {
            for (const json& e : screen["elements"]) {
                if (e.value("kind", "") == "pin" && Enabled(e) && e.value("state", "") != "locked")
                    return Send(TapCommand(e));
            }
        }
    } else if (state == "Game") {
        if (TapId(screen, "button:UI/LevelPreview/Play")) return true;
        // In a level but bound elsewhere, the way out is the pause popup, whose Exit button is
        // tapped on a later step.
        if (!intoGame && TapId(screen, "button:UI/Hud/Pause")) return true;
    }
    if (const json* b = GoOnButton(screen, false)) return Send(TapCommand(*b));
    // Nothing to press, so time passes and Reach looks again.
    return Send("wait 1");
}

// All 4 to 14 draws use the dump from before the burst, so later commands may aim at elements that
// have since moved or gone. That is fine for random input, and Run takes a new dump afterwards.
bool Monkey::Burst(const json& screen) {
    std::uniform_int_distribution<int> length(4, 14);
    for (int n = length(random_); n > 0; --n) {
        for (const std::string& command : RandomCommands(screen)) {
            if (!Send(command)) return false;
        }
    }
    if (!Send("settle " + std::to_string(options_.settleBound))) return false;
    CheckLog();
    // CheckLog returns nothing, but a report it finds goes through Fail, which clears game_; this
    // is how the caller learns of it.
    return game_ != nullptr;
}

// Returns one command, or three for the focus change. Every draw comes from random_, so one more
// or one less shifts all that follows for the same seed.
std::vector<std::string> Monkey::RandomCommands(const json& screen) {
    auto number = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random_);
    };
    auto whole = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random_);
    };
    auto seconds = [&](double lo, double hi) {
        std::ostringstream s;
        // Three significant digits, not three decimals: 1.2345 is sent as 1.23 and 0.05234 as
        // 0.0523.
        s.precision(3);
        s << number(lo, hi);
        return s.str();
    };
    // A point: mostly in the window, sometimes a little outside it.
    auto point = [&]() {
        // One point in twenty gets the margin. At a width of 540, x runs from 0 to 539, or from
        // -40 to 579 with it.
        const int margin = whole(0, 19) == 0 ? 40 : 0;
        return std::to_string(whole(-margin, width_ - 1 + margin)) + " " +
               std::to_string(whole(-margin, height_ - 1 + margin));
    };
    // The centre of a listed element, enabled or not, or a random point.
    auto target = [&]() {
        if (!screen.contains("elements") || screen["elements"].empty()) return point();
        const auto& all = screen["elements"];
        const json& e = all[static_cast<std::size_t>(whole(0, static_cast<int>(all.size()) - 1))];
        const std::string tap = TapCommand(e);
        // Cuts the four characters "tap " off, leaving the coordinates for the other commands to
        // use.
        return tap.substr(4);
    };
    // The bounds are running totals, so a command's share is the gap to the bound before it: 26 in
    // 100 tap a point, 24 tap an element, and the last two numbers change the focus.
    const int roll = whole(0, 99);
    if (roll < 26) return {"tap " + point()};
    if (roll < 50) return {"tap " + target()};
    if (roll < 58) return {"swipe " + point() + " " + point() + " " + seconds(0.02, 1.0)};
    if (roll < 62) return {"drag " + target() + " " + point()};
    if (roll < 67) return {"hold " + target() + " " + seconds(0.1, 2.0)};
    if (roll < 71) return {"wheel " + point() + " " + std::to_string(whole(-6, 6))};
    if (roll < 75)
        return {"pinch " + point() + " " + std::to_string(whole(0, 300)) + " " +
                std::to_string(whole(0, 300)) + " " + seconds(0.05, 1.0)};
    if (roll < 88)
        return {
            "key " +
            std::string(
                kKeys[static_cast<std::size_t>(whole(0, static_cast<int>(std::size(kKeys)) - 1))])};
    if (roll < 93) return {"text " + RandomText()};
    if (roll < 98) return {"wait " + seconds(0.05, 3.0)};
    // Losing and regaining focus travel in one list, so a burst does not go on with the game in
    // the background.
    return {"focus-lost", "wait " + seconds(0.0, 1.0), "focus-gained"};
}

// The range is drawn first and then a character in it, so each of the eleven ranges is equally
// likely, the 27 Hebrew letters as much as the 129 CJK signs. None holds a line break, which keeps
// the command on one line.
std::string Monkey::RandomText() {
    std::uniform_int_distribution<int> length(1, 12);
    std::uniform_int_distribution<std::size_t> range(0, std::size(kTextRanges) - 1);
    std::string out;
    for (int n = length(random_); n > 0; --n) {
        const auto [lo, hi] = kTextRanges[range(random_)];
        // The standard distributions are not defined for char32_t, hence the way through uint32_t
        // and back.
        AppendUtf8(out, static_cast<char32_t>(
                            std::uniform_int_distribution<std::uint32_t>(lo, hi)(random_)));
    }
    return out;
}

// The text is put together before the game is killed and works without a game too, as after a
// failed quit. If the log cannot be opened, the tail is just empty.
void Monkey::Fail(const std::string& what) {
    std::ostringstream out;
    out << what << "\n  last commands:";
    for (const std::string& c : recent_) out << "\n    " << c;
    const std::string log =
        options_.runDir + "/zentaro-" + std::to_string(summary_.starts) + ".log";
    std::ifstream in(log);
    std::deque<std::string> tail;
    for (std::string line; std::getline(in, line);) {
        tail.push_back(line);
        // The whole log is read but only its last eight lines are kept.
        if (tail.size() > 8) tail.pop_front();
    }
    out << "\n  game log (" << log << "):";
    for (const std::string& l : tail) out << "\n    " << l;
    summary_.failures.push_back(out.str());
    // The game that failed is done with; the next screen starts it again on its save.
    if (game_ != nullptr) {
        game_->Kill();
        delete game_;
        game_ = nullptr;
    }
}

// Sanitizer reports in the game's log since the last look.
void Monkey::CheckLog() {
    const std::string log =
        options_.runDir + "/zentaro-" + std::to_string(summary_.starts) + ".log";
    // Opened as binary so that the stored position is a plain byte count.
    std::ifstream in(log, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(logChecked_));
    std::string line;
    while (std::getline(in, line)) {
        // The extra one is the newline that getline takes off. Counting before the search means a
        // reported line is not found again on the next look.
        logChecked_ += line.size() + 1;
        if (line.find("runtime error:") != std::string::npos ||
            line.find("ERROR: AddressSanitizer") != std::string::npos ||
            line.find("ERROR: LeakSanitizer") != std::string::npos) {
            Fail("sanitizer: " + line);
            // One report is enough, as Fail has ended the game; the next start begins a new log.
            return;
        }
    }
}

namespace {

// The run follows this order. The fresh entries come first and each removes the save, while the
// later ones build on one save. The two that need the developer tools stand together, so the
// switch costs one restart.
const Monkey::Target kTargets[] = {
    {"Splash", "Preloading", "", true},
    {"Intro", "Intro", "", true},
    {"WorldMap", "WorldMap", "", false},
    {"Settings", "WorldMap", "Settings", false, {"button:UI/WorldMap/Settings"}},
    {"Credits",
     "WorldMap",
     "Credits",
     false,
     {"button:UI/WorldMap/Settings", "button:UI/Settings/Credits"}},
    {"Album", "WorldMap", "Album", false, {"button:UI/WorldMap/Album"}},
    {"RegionMap", "RegionMap", "", false},
    {"Game", "Game", "", false},
    {"Pause", "Game", "Pause", false, {"button:UI/Hud/Pause"}},
    // The testers' popup with its text field, and the developer buttons around it.
    {"Cheat", "WorldMap", "Cheat", false, {kSwipeCode}, true},
    // The ending's cinematic, from the testers' button on the map.
    {"Outro", "Outro", "", false, {}, true},
};

const Monkey::Target* Targets(std::size_t& count) {
    count = std::size(kTargets);
    return kTargets;
}

}  // namespace

}  // namespace zt::tool
