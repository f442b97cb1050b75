#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zt::app {

// The size each mode opens at without --size. A window reopens at its last size
// when that was saved; headless draws offscreen at the canvas's reference size.
inline constexpr int kWindowDefaultWidth = 540, kWindowDefaultHeight = 960;
inline constexpr int kHeadlessDefaultWidth = 1080, kHeadlessDefaultHeight = 1920;

struct CommandLine {
    bool headless = false;
    std::optional<std::int64_t> frames;  // headless: stop after N frames
    double dt = 1.0 / 30.0;              // fixed time step (headless)
    std::string script;                  // scripted input (headless)
    std::string screenshot;              // PNG after the run (or on F12 in a window)
    std::optional<std::string> saveDir;
    std::string dataDir;   // empty: found by ResolveDataFolder
    std::string language;  // English name; empty = system / saved
    std::optional<std::uint64_t> seed;
    int fps = 30;
    bool verbose = false;
    bool gallery = false;
    bool version = false;
    bool help = false;
    int width = 0, height = 0;  // window or offscreen size; 0 = default
};

// Parses argv; false with a one-line reason in `error` on a bad or unknown flag.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);

std::string HelpText();

}  // namespace zt::app
