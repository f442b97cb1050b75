// zentaro-tool monkey: seeded hostile input on every screen of the real game
// through the headless driver. See Monkey.hpp.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "DrivenGame.hpp"
#include "Monkey.hpp"
#include "ToolCommand.hpp"

namespace {

namespace fs = std::filesystem;

// Defaults are set first and then overridden by the arguments. Returns 2 if no run folder can be
// had, otherwise 0 or 1 by whether the summary passed.
int RunMonkey(const zt::tool::Args& args) {
    zt::tool::MonkeyOptions options;
    options.game = zt::tool::GameBesideTool();
    options.data = ZT_DEFAULT_DATA;
    std::string saves;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Guards each ++i below. A flag in last place without its value matches no branch and ends
        // in the usage error.
        const bool more = i + 1 < args.size();
        if (a == "--game" && more) {
            options.game = args[++i];
        } else if (a == "--data" && more) {
            options.data = args[++i];
        } else if (a == "--save-dir" && more) {
            saves = args[++i];
        } else if (a == "--seed" && more) {
            options.seed = std::strtoull(args[++i].c_str(), nullptr, 10);
        } else if (a == "--minutes" && more) {
            // Minutes become seconds, so 0.5 gives 30 seconds per screen.
            options.secondsPerScreen = 60.0 * std::strtod(args[++i].c_str(), nullptr);
            // Written as a negated comparison so that NaN is refused too. Text that is no number
            // parses as 0 and is refused with it.
            if (!(options.secondsPerScreen > 0)) return zt::tool::UsageError("monkey");
        } else {
            return zt::tool::UsageError("monkey");
        }
    }
    std::error_code ec;
    // Takes the --save-dir value, or an empty string if none was given, and hands back the folder
    // to use; an empty result means failure.
    saves = zt::tool::FreshRunFolder(saves, "zt-monkey", "the monkey");
    if (saves.empty()) return 2;
    // Made absolute so that the path still holds for a process with another working directory.
    options.runDir = fs::absolute(saves, ec).string();
    zt::tool::Monkey monkey(options);
    const zt::tool::MonkeySummary summary = monkey.Run();
    std::cout << summary.Text() << "\n";
    std::cout << "run folder (save, game logs): " << options.runDir << "\n";
    return summary.Passed() ? 0 : 1;
}

}  // namespace

ZT_TOOL_COMMAND("monkey",
                "monkey [--game ZENTARO] [--data DIR] [--seed N] [--minutes M] [--save-dir DIR]",
                "Throws seeded random input at every screen through the headless driver",
                RunMonkey);
