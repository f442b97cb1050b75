// zentaro-tool thresholds L: the star thresholds of a par.

#include <charconv>
#include <iostream>
#include <string>

#include "ToolCommand.hpp"
#include "rules/play/LevelAttempt.hpp"

namespace {

int Thresholds(const zt::tool::Args& args) {
    if (args.size() != 1) return zt::tool::UsageError("thresholds");
    const std::string& text = args[0];
    std::int32_t par = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), par);
    // from_chars stops at the first character it cannot use, so "12x" yields 12 and only the ptr
    // check rejects it. Empty text and 2147483648 are caught by ec. "-5" parses cleanly, which is
    // why the sign is tested too.
    if (ec != std::errc{} || ptr != text.data() + text.size() || par < 0) {
        std::cerr << "zentaro-tool thresholds: '" << text
                  << "' is not a par (a whole number from 0 to 2147483647)\n";
        return 2;
    }
    const auto t = zt::game::GetLevelStarThresholds(par);
    std::cout << t[0] << " " << t[1] << " " << t[2] << "\n";
    return 0;
}

}  // namespace

ZT_TOOL_COMMAND("thresholds", "thresholds L",
                "Prints the star thresholds t0 t1 t2 of par L (fail at t0, 3 stars below t2)",
                Thresholds);
