#pragma once
// A bot that plays the real game through the headless driver only, as a
// player would: it reads each dump, taps what is listed (a tutorial hand's
// target first, then the dialogue, the popup's way on, the next region and
// level), and solves a level from the tiles it sees with the path search.
// Some levels it plays on purpose with spare taps (fewer stars) or lets fail
// (the rescue quiz, a boost bought). Every command it sends is logged, so the
// run can be replayed.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/ContentError.hpp"
#include "engine/Localization.hpp"
#include "rules/board/LevelSearch.hpp"
#include "rules/content/ContentTables.hpp"

namespace zt::tool {

class DrivenGame;

struct PlayThroughOptions {
    std::string game;     // the zentaro program
    std::string data;     // its data folder
    std::string saveDir;  // the player's save folder (a fresh one for a first start)
    std::string log;      // the game's standard error
    std::string size = "540x960";
    std::uint64_t seed = 1;
    int fewerStarsEvery = 7;      // every n-th level: spare taps (0: never)
    int failEvery = 11;           // every n-th level: fail it first (0: never)
    int maxSteps = 40000;         // a stuck run ends here
    bool trace = false;           // each command on standard error, with the screen it was for
    bool developerTools = false;  // the game with --verbose: its testers' buttons on screen
    // Called after every command; false ends the run as "stopped": the game is
    // killed (SIGKILL, as a crash would end it), not closed.
    std::function<bool(int step)> onStep;
};

struct PlayThroughSummary {
    int levels = 0;  // completions seen (replays included)
    // From the save at the end:
    bool saveLoaded = false;
    int levelsCompleted = 0;
    int stars = 0;
    int regions = 0;
    int coins = 0;
    int cards = 0;  // cards seen in card popups
    int quizzes = 0;
    int boostsBought = 0;
    int steps = 0;
    bool outroSeen = false;
    bool finished = false;  // every region completed and back on the map
    bool stopped = false;   // onStep said stop
    std::string failure;    // why it gave up, with the last screen
    double wallSeconds = 0;
    std::vector<std::string> commands;  // every command sent, in order

    std::string Text() const;
};

// Crash trials: the bot plays on the same save, the game killed `kills` times
// at seeded random commands; after each kill the game starts again, its save
// must load, and the bot goes on from there. The summary is the last run's,
// with `restarts` and every run's steps.
struct CrashTrialsSummary {
    PlayThroughSummary last;
    int restarts = 0;
    int totalSteps = 0;
    std::string failure;  // a restart whose save did not load, or the last run's failure
    std::string Text() const;
};
CrashTrialsSummary RunCrashTrials(const game::GameContent& content,
                                  const PlayThroughOptions& options, int kills);

class PlayThroughBot {
public:
    PlayThroughBot(const game::GameContent& content, PlayThroughOptions options)
        : content_(content), options_(std::move(options)) {}

    // Starts the game on the options' save folder and plays until the game is
    // completed, a step limit, a stop, or a screen it cannot go on from.
    PlayThroughSummary Run();

private:
    bool Step(DrivenGame& game, PlayThroughSummary& summary);
    void ReadSave(PlayThroughSummary& summary) const;
    bool Send(DrivenGame& game, const std::string& command, PlayThroughSummary& summary);
    bool Tap(DrivenGame& game, const nlohmann::json& element, PlayThroughSummary& summary);
    bool PlayLevel(DrivenGame& game, const nlohmann::json& screen, PlayThroughSummary& summary);
    bool AnswerQuiz(DrivenGame& game, const nlohmann::json& screen, PlayThroughSummary& summary);
    bool OnWorldMap(DrivenGame& game, const nlohmann::json& screen, PlayThroughSummary& summary);
    bool OnRegionMap(DrivenGame& game, const nlohmann::json& screen, PlayThroughSummary& summary);

    // Taps a boost of moves brings (the shipped tuning's value).
    static constexpr int kBoostTaps = 5;
    const game::LevelData* LevelOf(const nlohmann::json& screen) const;
    // The fewest taps that solve the level as the screen shows it.
    game::LevelSearchResult Search(const nlohmann::json& screen) const;
    int TapsLeft(const nlohmann::json& screen) const;

    const game::GameContent& content_;
    PlayThroughOptions options_;
    engine::Localization words_;  // English, to read a quiz's question
    ContentErrors wordErrors_;
    std::set<std::string> failedOnce_;  // levels that failed once, on purpose or not
    std::string state_;                 // the flow state of the last dump
    std::string lastLevel_;
    int levelOrdinal_ = 0;
    int sameScreen_ = 0;
    std::string lastScreen_;
};

}  // namespace zt::tool
