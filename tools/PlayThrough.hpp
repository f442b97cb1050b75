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
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/ContentError.hpp"
#include "engine/Localization.hpp"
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
    int fewerStarsEvery = 7;  // every n-th level: spare taps (0: never)
    int failEvery = 11;       // every n-th level: fail it first (0: never)
    int maxSteps = 40000;     // a stuck run ends here
    bool trace = false;       // each command on standard error, with the screen it was for
    // Called after every command (the crash trials kill the game from here);
    // false ends the run as "stopped".
    std::function<bool(int step)> onStep;
};

struct PlayThroughSummary {
    int levels = 0;   // completions seen
    int stars = 0;    // on the world map at the end
    int regions = 0;  // completed, on the world map at the end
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

class PlayThroughBot {
public:
    PlayThroughBot(const game::GameContent& content, PlayThroughOptions options)
        : content_(content), options_(std::move(options)) {}

    // Starts the game on the options' save folder and plays until the game is
    // completed, a step limit, a stop, or a screen it cannot go on from.
    PlayThroughSummary Run();

private:
    bool Step(DrivenGame& game, PlayThroughSummary& summary);
    bool Send(DrivenGame& game, const std::string& command, PlayThroughSummary& summary);
    bool Tap(DrivenGame& game, const nlohmann::json& element, PlayThroughSummary& summary);
    bool PlayLevel(DrivenGame& game, const nlohmann::json& screen, PlayThroughSummary& summary);
    bool AnswerQuiz(DrivenGame& game, const nlohmann::json& screen, PlayThroughSummary& summary);
    bool OnWorldMap(DrivenGame& game, const nlohmann::json& screen, PlayThroughSummary& summary);
    bool OnRegionMap(DrivenGame& game, const nlohmann::json& screen, PlayThroughSummary& summary);

    const game::GameContent& content_;
    PlayThroughOptions options_;
    engine::Localization words_;  // English, to read a quiz's question
    ContentErrors wordErrors_;
    std::map<std::string, int> attempts_;  // level id → attempts begun
    bool playing_ = false;                 // an attempt is under way
    std::string state_;                    // the flow state of the last dump
    std::string lastLevel_;
    int levelOrdinal_ = 0;
    int sameScreen_ = 0;
    std::string lastScreen_;
};

}  // namespace zt::tool
