// zentaro-tool play-through: the bot plays the whole game from a fresh save
// through the headless driver and prints what it did. See PlayThrough.hpp.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "DrivenGame.hpp"
#include "PlayThrough.hpp"
#include "ToolCommand.hpp"
#include "rules/content/ContentLoader.hpp"

namespace {


// Parses the options, prepares the run folder, loads the content and then takes one of two routes:
// crash trials if --kills is positive, otherwise a single run of the bot. Returns 2 for a setup
// failure, 0 for a finished run and 1 for one that fell short.
int PlayThrough(const zt::tool::Args& args) {
    zt::tool::PlayThroughOptions options;
    options.game = zt::tool::GameBesideTool();
    options.data = ZT_DEFAULT_DATA;
    std::string saves, commandLog;
    int kills = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool more = i + 1 < args.size();
        if (a == "--game" && more) {
            options.game = args[++i];
        } else if (a == "--data" && more) {
            options.data = args[++i];
        } else if (a == "--save-dir" && more) {
            saves = args[++i];
        } else if (a == "--seed" && more) {
            options.seed = std::strtoull(args[++i].c_str(), nullptr, 10);
        } else if (a == "--commands" && more) {
            commandLog = args[++i];
        } else if (a == "--kills" && more) {
            // Text that is no number gives 0, which selects the single run.
            kills = std::atoi(args[++i].c_str());
        } else if (a == "--trace") {
            options.trace = true;
        } else if (a == "--max-steps" && more) {
            options.maxSteps = std::atoi(args[++i].c_str());
        } else {
            return zt::tool::UsageError("play-through");
        }
    }
    saves = zt::tool::FreshRunFolder(saves, "zt-bot", "the bot");
    if (saves.empty()) return 2;
    // The save and the log sit side by side in the run folder, so the log stays out of the save
    // folder itself.
    options.saveDir = saves + "/save";
    options.log = saves + "/zentaro.log";

    zt::game::GameContent content;
    zt::ContentErrors errors;
    // The bot needs the content in this process as well, so it is loaded from the same folder that
    // options.data names. Any loading failure ends the command before a run starts.
    if (!zt::game::LoadContent(options.data, content, errors)) {
        for (const auto& e : errors) std::cerr << e.ToString() << "\n";
        return 2;
    }
    if (kills > 0) {
        const zt::tool::CrashTrialsSummary trials =
            zt::tool::RunCrashTrials(content, options, kills);
        std::cout << trials.Text() << "\n";
        // Both conditions count: the last run must have finished and no failure may have been
        // noted along the way.
        return trials.last.finished && trials.failure.empty() ? 0 : 1;
    }
    zt::tool::PlayThroughBot bot(content, options);
    const zt::tool::PlayThroughSummary summary = bot.Run();
    // Written before the summary is looked at, so an unfinished run leaves its commands behind
    // too.
    if (!commandLog.empty()) {
        std::ofstream out(commandLog);
        for (const std::string& c : summary.commands) out << c << "\n";
        // A file that could not be opened also shows up here, since writes to it leave the stream
        // failed. It is only a warning and does not change the exit code.
        if (!out) std::cerr << commandLog << ": could not be written\n";
    }
    std::cout << summary.Text() << "\n";
    std::cout << "save folder: " << options.saveDir << ", game log: " << options.log << "\n";
    return summary.finished ? 0 : 1;
}

}  // namespace

ZT_TOOL_COMMAND("play-through",
                "play-through [--game ZENTARO] [--data DIR] [--save-dir DIR] [--seed N] "
                "[--commands FILE] [--max-steps N] [--kills N] [--trace]",
                "Plays the whole game from a fresh save through the headless driver", PlayThrough);
