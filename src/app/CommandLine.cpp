/*
 * Walks the arguments once from left to right, writing each recognised flag straight into the
 * caller's struct and stopping at the first bad one. Number and size values go through two small
 * parsers that accept a string only as a whole. Since results are stored as they are found, a
 * repeated flag keeps its last value, and after a failure the struct still holds what came before.
 */
#include "app/CommandLine.hpp"

#include <charconv>

namespace zt::app {
namespace {

// Succeeds only if the number uses up the entire text: "12" passes, while "12s" stops at the 's'
// and fails, as do empty text, a leading space or plus sign, and a value too large for T. With an
// unsigned T a minus sign fails too.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc{} && ptr == last;
}

// Splits at the first 'x', so "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
// is not a whole number. w and h may already be overwritten when this returns false.
bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 &&
           h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        const std::string v = hasValue ? args[i + 1] : std::string();
        // Flags with a value: check it is there, take it, validate it.
        auto take = [&](bool ok, const char* want) {
            // The caller's check has already run by now, on an empty string if the value is
            // missing, so this test comes first to report the absence instead of a bad value.
            if (!hasValue) {
                error = a + " needs a value";
                return false;
            }
            // Steps over the value so the loop does not read it as a flag; v and hasValue were
            // fixed beforehand and stay valid for the message.
            ++i;
            if (!ok) error = a + " wants " + want + ", not '" + v + "'";
            return ok;
        };
        std::int64_t n = 0;
        double d = 0;
        std::uint64_t u = 0;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--verbose") {
            out.verbose = true;
        } else if (a == "--gallery") {
            out.gallery = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--frames") {
            if (!take(ParseNumber(v, n) && n >= 0, "a whole number >= 0")) return false;
            out.frames = n;
        } else if (a == "--dt") {
            // Parsing also accepts "nan" and "inf"; the two comparisons turn both away.
            if (!take(ParseNumber(v, d) && d > 0 && d <= 1.0, "seconds in (0, 1]")) return false;
            out.dt = d;
        } else if (a == "--fps") {
            if (!take(ParseNumber(v, n) && n >= 1 && n <= 240, "1..240")) return false;
            // The range was checked on the 64-bit number, so narrowing to int loses nothing.
            out.fps = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!take(ParseNumber(v, u), "a whole number")) return false;
            out.seed = u;
        } else if (a == "--size") {
            if (!take(ParseSize(v, out.width, out.height), "WxH, e.g. 540x960")) return false;
        } else if (a == "--script" || a == "--screenshot" || a == "--save-dir" || a == "--data" ||
                   a == "--lang") {
            // An empty folder or language means "not given" elsewhere, so an explicit empty value
            // is refused.
            if (!take(!v.empty(), "a non-empty value")) return false;
            if (a == "--script") out.script = v;
            if (a == "--screenshot") out.screenshot = v;
            if (a == "--save-dir") out.saveDir = v;
            if (a == "--data") out.dataDir = v;
            if (a == "--lang") out.language = v;
        } else {
            error = "unknown option '" + a + "' (try --help)";
            return false;
        }
    }
    return true;
}

std::string HelpText() {
    // Built from the shared constants so the help follows the real defaults.
    const std::string window =
        std::to_string(kWindowDefaultWidth) + "x" + std::to_string(kWindowDefaultHeight);
    const std::string headless =
        std::to_string(kHeadlessDefaultWidth) + "x" + std::to_string(kHeadlessDefaultHeight);
    return "usage: zentaro [options]\n"
           "  --headless          no window: fixed time step, scripted input, offscreen rendering\n"
           "  --frames N          stop after N frames\n"
           "  --dt S              headless time step in seconds (default 1/30)\n"
           "  --script FILE|-     drive the headless game: one command a line (tap X Y, hold,\n"
           "                      swipe, key, text, wait, frames, settle, dump, screenshot,\n"
           "                      focus-lost, focus-gained, quit), each answered with one line\n"
           "                      on stdout\n"
           "  --screenshot FILE   write a PNG after the run (F12 in a window)\n"
           "  --size WxH          window size (default " +
           window +
           ", or the last size used)\n"
           "                      or headless offscreen size (default " +
           headless +
           ")\n"
           "  --save-dir DIR      save folder (else $ZENTARO_SAVE_DIR, else "
           "$XDG_DATA_HOME/Zentaro)\n"
           "  --data DIR          content folder (default: ../share/zentaro beside the\n"
           "                      program when installed, else data)\n"
           "  --lang NAME         language by English name: English, Italian, Arabic\n"
           "  --seed N            seed of every random source (default: the clock)\n"
           "  --fps N             window frames per second (default 30)\n"
           "  --verbose           debug log on\n"
           "  --gallery           the engine gallery instead of the game\n"
           "  --version           print the version\n"
           "  --help              this text\n";
}

}  // namespace zt::app
