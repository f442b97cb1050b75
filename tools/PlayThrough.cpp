/*
 * Plays the game from its first screen to the last region through the driver, and can kill it on
 * the way to see whether its save still loads. Run repeats Step until it returns false or the
 * command budget is spent, then reads the results back from the save. Step takes a new dump and
 * makes one choice from it, leaving maps, quizzes and levels to their own methods. What the bot
 * remembers between steps is small: the last fingerprint, the last level and its number, and the
 * levels already failed. RunCrashTrials uses a new bot for each run, so only the save folder
 * carries progress.
 */
#include "PlayThrough.hpp"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>

#include "DrivenGame.hpp"
#include "base/Random.hpp"
#include "engine/Localization.hpp"
#include "rules/board/LevelSearch.hpp"
#include "rules/content/ContentLoader.hpp"
#include "rules/core/LocalizationKey.hpp"
#include "rules/progress/SaveTables.hpp"
#include "rules/save/SaveLoadManager.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::tool {
namespace {

using nlohmann::json;

bool Enabled(const json& e) {
    return e.value("enabled", false);
}

// Keeps the order of the dump, which the callers that take the first or last match rely on. The
// pointers lead into `screen` and must not outlive it.
std::vector<const json*> OfKind(const json& screen, std::string_view kind) {
    std::vector<const json*> out;
    if (!screen.contains("elements")) return out;
    for (const json& e : screen["elements"]) {
        if (e.value("kind", "") == kind) out.push_back(&e);
    }
    return out;
}

// What changes when the game moves on: the state and every element's id and
// whether it takes a tap. Level progress (a tile's turn) is in the tiles' fields.
std::string Fingerprint(const json& screen) {
    std::string f = screen.value("state", "");
    if (!screen.contains("elements")) return f;
    for (const json& e : screen["elements"]) {
        f += "|" + e.value("id", "") + (Enabled(e) ? "+" : "-") + e.value("orientation", "") +
             e.value("text", "");
    }
    // The level goes in whole, so a change in its counters alone already makes a different
    // fingerprint.
    if (screen.contains("level")) f += screen["level"].dump();
    return f;
}

// Buttons a player presses to go on, best first, by the end of their key or name.
const char* const kGoOn[] = {"Play",  "Next",   "AddToAlbum", "Continue", "Ok",    "Confirm",
                             "Enter", "Resume", "Close",      "Skip",     "Button"};

// The word decides before the position on screen, so an enabled Play is chosen over a Close listed
// earlier.
const json* GoOnButton(const json& screen) {
    const auto buttons = OfKind(screen, "button");
    for (const char* word : kGoOn) {
        for (const json* b : buttons) {
            const std::string id = b->value("id", "");
            if (Enabled(*b) && id.ends_with(word)) return b;
        }
    }
    return nullptr;
}

// Callers must allow for no value: Search then leaves the piece as the content has it, and
// PlayLevel passes over it.
std::optional<game::EOrientation> OrientationOf(const json& tile) {
    return game::EnumFromString<game::EOrientation>(tile.value("orientation", ""));
}

}  // namespace

// `levels` counts the Completed popups the bot tapped through, replays included, while the
// completed levels, regions, stars and coins come from the save.
std::string PlayThroughSummary::Text() const {
    std::ostringstream out;
    out << (finished  ? "completed"
            : stopped ? "stopped"
                      : "gave up")
        << ": " << levels << " levels played, " << levelsCompleted << "/100 completed, " << regions
        << "/20 regions, " << stars << " stars, " << coins << " coins, " << cards << " cards, "
        << quizzes << " quizzes, " << boostsBought << " boosts bought, " << steps
        << " steps, outro " << (outroSeen ? "seen" : "not seen") << ", " << wallSeconds << " s";
    if (!failure.empty()) out << "\n" << failure;
    return out.str();
}

PlayThroughSummary PlayThroughBot::Run() {
    const auto begin = std::chrono::steady_clock::now();
    PlayThroughSummary summary;
    words_.LoadFromFile(options_.data + "/" + std::string(game::ContentFiles::Localization),
                        wordErrors_);
    // Must be the language the game is started in, because AnswerQuiz looks for these translated
    // titles in the question on screen.
    words_.SetCurrentLanguage("English");
    DrivenGame game;
    const std::string args = "--size " + options_.size + " --data " + options_.data +
                             " --save-dir " + options_.saveDir + " --lang English --seed " +
                             std::to_string(options_.seed) +
                             (options_.developerTools ? " --verbose" : "");
    if (!game.Start(options_.game, args, options_.log)) {
        summary.failure = "the game did not start: " + options_.game;
    } else {
        // The budget counts commands, not calls of Step. One Step sends several, so the total can
        // end a little above maxSteps.
        while (summary.steps < options_.maxSteps && Step(game, summary)) {
        }
        // Set only when no better reason is known, so an earlier message is not overwritten.
        if (summary.steps >= options_.maxSteps && summary.failure.empty() && !summary.finished)
            summary.failure = "no end after " + std::to_string(summary.steps) + " steps";
        if (summary.stopped) {
            // A stopped run has to end like a crash, without the orderly quit that the other
            // branch asks for.
            game.Kill();
        } else if (game.Running()) {
            game.Finish(true);
        }
        // Read once the process has ended, so the files are in their final state.
        ReadSave(summary);
    }
    summary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return summary;
}

// Builds empty tables, registers every record with the manager and lets Load fill them. The
// manager gets pointers to records held in `tables` and `player`, so both are declared before it
// and outlive it.
void PlayThroughBot::ReadSave(PlayThroughSummary& summary) const {
    // What the player has, as the game saved it.
    game::SaveTables tables = game::BuildSaveTables(content_);
    game::PersistentData player(std::string(game::SaveLoadId::PersistentDataId), "English");
    game::SaveLoadManager manager(options_.saveDir, game::ESaveType::Binary);
    std::vector<game::SaveLoadData*> records = tables.regionSaves.GetData();
    for (auto* d : tables.levelSaves.GetData()) records.push_back(d);
    records.push_back(&player);
    manager.Register(records);
    summary.saveLoaded = manager.Load("Saves").kind == game::LoadOutcome::Kind::Loaded;
    // Without a loaded save the counters are left alone, and RunCrashTrials goes by saveLoaded.
    if (!summary.saveLoaded) return;
    summary.levelsCompleted = summary.stars = summary.regions = 0;
    for (const auto& level : tables.levelSaves.levelSaves) {
        summary.levelsCompleted += level.lockContent.completed ? 1 : 0;
        summary.stars += level.lockContent.stars;
    }
    for (const auto& [region, save] : tables.regionSaves.regionSaves)
        summary.regions += save.lockContent.completed ? 1 : 0;
    summary.coins = player.coins;
}

// False ends the run, because Step passes it on to Run's loop. A stop asked for by onStep sets
// `stopped` and no failure.
bool PlayThroughBot::Send(DrivenGame& game, const std::string& command,
                          PlayThroughSummary& summary) {
    summary.commands.push_back(command);
    ++summary.steps;
    if (options_.trace && !command.starts_with("settle"))
        std::cerr << state_ << ": " << command << "\n";
    const std::string answer = game.Send(command);
    if (answer.empty()) {
        summary.failure = "the game stopped answering at \"" + command + "\"";
        return false;
    }
    // Asked after the answer has come, so a kill at step n lands when the game has already dealt
    // with command n.
    if (options_.onStep && !options_.onStep(summary.steps)) {
        summary.stopped = true;
        return false;
    }
    // A settle that ran out is no failure: the stuck check below decides.
    return answer == "ok" || command.starts_with("settle");
}

// Costs two commands of the budget, the tap and the settle after it.
bool PlayThroughBot::Tap(DrivenGame& game, const json& element, PlayThroughSummary& summary) {
    if (options_.trace) std::cerr << "  " << element.value("id", "") << "\n";
    return Send(game, TapCommand(element), summary) && Send(game, "settle", summary);
}

// Looks once and acts once. The order is a ranking: the tutorial hand, dialogue, a quiz, popups,
// then the map or level underneath, and last any button that leads on. What lies on top has to be
// dealt with first, since it can keep taps from the rest.
bool PlayThroughBot::Step(DrivenGame& game, PlayThroughSummary& summary) {
    if (!Send(game, "settle", summary)) return false;
    const json screen = game.Dump();
    if (!screen.is_object()) {
        summary.failure = "no dump";
        return false;
    }
    const std::string state = screen.value("state", "");
    state_ = state;
    // Remembers the failed attempt, so PlayLevel fails a level on purpose only once and then plays
    // it properly.
    if (screen.contains("level") && screen["level"].value("failed", false))
        failedOnce_.insert(screen["level"].value("id", ""));
    if (state == "Outro") summary.outroSeen = true;
    const std::string print = Fingerprint(screen);
    // The count is 0 on a new screen and grows by one with each equal look, so the limit below
    // trips on the 41st repeat. Waits count as well, which gives long scenes some forty looks to
    // change.
    sameScreen_ = print == lastScreen_ ? sameScreen_ + 1 : 0;
    lastScreen_ = print;
    if (sameScreen_ > 40) {
        summary.failure = "stuck on " + screen.dump();
        return false;
    }

    // A tutorial's hand says what to tap.
    for (const json* hand : OfKind(screen, "hand")) {
        // A hand whose target is missing or disabled is passed over and the choices below get
        // their turn.
        if (const json* target = FindElement(screen, hand->value("target", ""));
            target != nullptr && Enabled(*target))
            return Tap(game, *target, summary);
    }
    if (const json* line = FindElement(screen, "dialogue"); line != nullptr && Enabled(*line))
        return Tap(game, *line, summary);
    if (!OfKind(screen, "answer").empty()) return AnswerQuiz(game, screen, summary);

    for (const json* popup : OfKind(screen, "popup")) {
        const std::string name = popup->value("name", "");
        const char* choice = nullptr;
        if (name == "Completed") {
            choice = "button:UI/Completed/Next";
            // Counted with the tap and not on sight, so a popup whose button is still disabled is
            // not counted at every look.
            if (const json* b = FindElement(screen, choice); b != nullptr && Enabled(*b)) {
                ++summary.levels;
                return Tap(game, *b, summary);
            }
        } else if (name == "GameOver") {
            choice = "button:UI/GameOver/Retry";
        } else if (name == "OutOf") {
            // A boost only when it can finish the level; else give up and retry,
            // as a player who counts would.
            if (TapsLeft(screen) <= kBoostTaps) {
                if (const json* buy = FindElement(screen, "button:UI/OutOf/ConfirmButton/Buy");
                    buy != nullptr && Enabled(*buy)) {
                    ++summary.boostsBought;
                    return Tap(game, *buy, summary);
                }
                choice = "button:UI/OutOf/ConfirmButton/Use";
            } else {
                // Also taken when the search finds no solution, as TapsLeft then returns a huge
                // number.
                choice = "button:UI/OutOf/GiveUp";
            }
        } else if (name == "Pause") {
            choice = "button:UI/Pause/Resume";
        } else if (name == "Pill") {
            if (const json* b = FindElement(screen, "button:UI/Card/AddToAlbum");
                b != nullptr && Enabled(*b)) {
                ++summary.cards;
                return Tap(game, *b, summary);
            }
        }
        if (choice != nullptr) {
            if (const json* b = FindElement(screen, choice); b != nullptr && Enabled(*b))
                return Tap(game, *b, summary);
        }
        // Serves popups without a choice above and those whose chosen button cannot be tapped now.
        // If this finds nothing either, the code after the loop decides.
        if (const json* b = GoOnButton(screen)) return Tap(game, *b, summary);
    }

    if (state == "WorldMap") return OnWorldMap(game, screen, summary);
    if (state == "RegionMap") return OnRegionMap(game, screen, summary);
    if (state == "Game" && screen.contains("level")) {
        const json& level = screen["level"];

        // A level that has ended needs no more turns, so it falls through to the buttons or the
        // wait below.
        if (!level.value("completed", false) && !level.value("failed", false))
            return PlayLevel(game, screen, summary);
    }
    if (const json* b = GoOnButton(screen)) return Tap(game, *b, summary);
    // Nothing to press: let time pass (a cinematic, an animation the driver does not count).
    return Send(game, "wait 1", summary);
}

bool PlayThroughBot::OnWorldMap(DrivenGame& game, const json& screen, PlayThroughSummary& summary) {
    const auto regions = OfKind(screen, "region");
    int completed = 0;
    const json* next = nullptr;
    for (const json* r : regions) {
        const std::string s = r->value("state", "");
        if (s == "completed") ++completed;
        if (s == "unlocked" && next == nullptr && Enabled(*r)) next = r;
    }
    // The only place that sets `finished`; returning false then ends Run's loop without a failure.
    // An empty list does not count as done, since a map that shows no regions yet would otherwise
    // end the game.
    if (!regions.empty() && completed == static_cast<int>(regions.size())) {
        summary.finished = true;
        return false;
    }

    if (next != nullptr) return Tap(game, *next, summary);
    // No region can be entered at the moment, so a button that leads on is tried before giving up.
    if (const json* b = GoOnButton(screen)) return Tap(game, *b, summary);
    summary.failure = "no region to enter: " + screen.dump();
    return false;
}

bool PlayThroughBot::OnRegionMap(DrivenGame& game, const json& screen,
                                 PlayThroughSummary& summary) {
    // Pins when the map has them: the first open one not yet completed.
    for (const json* pin : OfKind(screen, "pin")) {
        if (pin->value("state", "") == "unlocked" && Enabled(*pin)) return Tap(game, *pin, summary);
    }
    // Else the level buttons: the last one open is the next to play.
    const json* last = nullptr;
    for (const json* b : OfKind(screen, "button")) {
        const std::string id = b->value("id", "");
        if (id.starts_with("button:Level") && id.ends_with("Button") && Enabled(*b)) last = b;
    }
    // Used only on maps without pins. Where pins exist and none is open, the region has nothing
    // left to play and the bot goes back to the world map.
    if (OfKind(screen, "pin").empty() && last != nullptr) return Tap(game, *last, summary);
    const std::string back = "button:" + std::string(game::UiKey::RegionMapWorldMap);
    if (const json* b = FindElement(screen, back); b != nullptr && Enabled(*b))
        return Tap(game, *b, summary);
    summary.failure = "no level to play: " + screen.dump();
    return false;
}

bool PlayThroughBot::AnswerQuiz(DrivenGame& game, const json& screen, PlayThroughSummary& summary) {
    const auto answers = OfKind(screen, "answer");
    // The question names the subject of a picture quiz; the answer showing it is right.
    std::string question;
    for (const json* l : OfKind(screen, "label")) {
        if (l->value("key", "").starts_with("UI/Quiz/Question")) question = l->value("text", "");
    }
    const json* pick = nullptr;
    for (const json* a : answers) {
        if (!Enabled(*a)) continue;
        // The card name, the array and the views are temporaries that last until the end of this
        // statement. Taking it apart without storing the string would leave the views dangling.
        const std::string title = words_.Translate(game::LocalizationKey::Format(
            game::LocalizationKey::PillTitle,
            std::span<const std::string_view>(std::array{std::string_view(a->value("card", ""))})));
        // Both must hold text: find() reports an empty title at position 0 of any question, which
        // would make the first such answer look right.
        if (!question.empty() && !title.empty() && question.find(title) != std::string::npos) {
            pick = a;
            break;
        }
    }
    // With no title found in the question, the first enabled answer is a guess that keeps the game
    // moving.
    if (pick == nullptr) {
        for (const json* a : answers) {
            if (Enabled(*a)) {
                pick = a;
                break;
            }
        }
    }
    // Answers are shown but none takes a tap yet, so the quiz is not counted and the next step
    // looks again.
    if (pick == nullptr) return Send(game, "wait 1", summary);
    ++summary.quizzes;
    return Tap(game, *pick, summary);
}

// The result points into content_ and is null when the dump has no level or an id the content does
// not know.
const game::LevelData* PlayThroughBot::LevelOf(const json& screen) const {
    if (!screen.contains("level")) return nullptr;
    const std::string id = screen["level"].value("id", "");
    for (const auto& l : content_.levels.levelsList) {
        if (l.id == id) return &l;
    }
    return nullptr;
}

game::LevelSearchResult PlayThroughBot::Search(const json& screen) const {
    const game::LevelData* data = LevelOf(screen);
    if (data == nullptr) return {};
    // The level as it stands on screen: its pieces turned as the dump shows them.
    game::TileGrid grid = data->Tiles();
    for (const json* t : OfKind(screen, "tile")) {
        const auto& cell = (*t)["cell"];
        const Int2 p{cell[0].get<int>(), cell[1].get<int>()};
        const auto o = OrientationOf(*t);
        // Cells outside the grid and orientations that cannot be read are skipped; such pieces
        // keep the turn the content gives them.
        if (grid.Contains(p) && o) grid.At(p).orientation = *o;
    }
    return game::FindMinimumTaps(grid, data->activeDimensions);
}

int PlayThroughBot::TapsLeft(const json& screen) const {
    const game::LevelSearchResult best = Search(screen);
    // 1 << 20 is 1048576, far more taps than a level allows, so comparisons treat an unsolvable
    // board as out of reach without a separate flag.
    return best.solvable ? best.minimumTaps : 1 << 20;
}

// Makes at most one tap or wait per call and works everything out again on the next dump, so no
// plan can go stale. Levels picked to fail or to lose stars are dealt with first; the rest follow
// the solution.
bool PlayThroughBot::PlayLevel(DrivenGame& game, const json& screen, PlayThroughSummary& summary) {
    const json& level = screen["level"];
    const std::string id = level.value("id", "");
    const game::LevelData* data = nullptr;
    for (const auto& l : content_.levels.levelsList) {
        if (l.id == id) data = &l;
    }
    if (data == nullptr) {
        summary.failure = "a level the content does not have: " + id;
        return false;
    }
    // Counts changes of level, not attempts: a retry right after a failure keeps its number, so
    // the every-nth choices below stay the same for it.
    if (id != lastLevel_) {
        lastLevel_ = id;
        ++levelOrdinal_;
    }
    const bool failedBefore = failedOnce_.count(id) > 0;

    const json* spare = nullptr;
    // The first tile that can be turned. Spare taps keep landing on the same one while it stays
    // turnable, which is what brings it round in four.
    for (const json* t : OfKind(screen, "tile")) {
        if (t->value("turnable", false) && !t->value("locked", false) && Enabled(*t)) {
            spare = t;
            break;
        }
    }
    const bool moves = level.value("limit", "") == "Moves";
    const int used = level.value("used", 0);
    // Every failEvery-th level fails once: spare taps, or a Time level's clock
    // (started by a first turn) left to run out.
    if (options_.failEvery > 0 && levelOrdinal_ % options_.failEvery == 0 && !failedBefore) {
        if (moves || used == 0) {
            // Without a tile to waste, the level is played normally below.
            if (spare != nullptr) return Tap(game, *spare, summary);
        } else {
            // One second past the limit: a limit of 60 sends "wait 61".
            return Send(game, "wait " + std::to_string(level.value("limitValue", 60) + 1), summary);
        }
    }
    // Spare taps (a whole turn round, so nothing changes) for fewer stars.
    if (options_.fewerStarsEvery > 0 && levelOrdinal_ % options_.fewerStarsEvery == 0 &&
        !failedBefore && moves && spare != nullptr && used < 4 &&
        level.value("limitValue", 0) - 4 > TapsLeft(screen)) {
        // The four taps are wasted only if the solution still fits. With a limit of 12 and 7 taps
        // left, 8 > 7 allows it; with a limit of 11, 7 > 7 does not. The search stands last in the
        // condition, so it runs only when the cheap tests pass.
        return Tap(game, *spare, summary);
    }

    // Searches from the orientations on screen, so earlier taps, spare ones included, are already
    // accounted for.
    const game::LevelSearchResult best = Search(screen);
    if (!best.solvable) {
        summary.failure = "the search finds no solution for " + id + " as shown";
        return false;
    }
    for (const auto& [cell, target] : best.solution) {
        const json* tile =
            FindElement(screen, "tile:" + std::to_string(cell.x) + "," + std::to_string(cell.y));
        if (tile == nullptr) continue;
        const auto now = OrientationOf(*tile);
        // Passes over pieces that already stand right, cannot be read or take no tap now. If that
        // leaves none, the wait below gives the board time.
        if (!now || *now == target || !Enabled(*tile)) continue;
        // One tap, then look again: the board may have moved on.
        return Tap(game, *tile, summary);
    }
    // Solved as shown: the game is on its way to the end of the level.
    return Send(game, "wait 1", summary);
}

std::string CrashTrialsSummary::Text() const {
    std::ostringstream out;
    out << restarts << " kills and restarts, " << totalSteps
        << " steps in all; last run: " << last.Text();
    if (!failure.empty()) out << "\n" << failure;
    return out.str();
}

// Plays over the same save folder again and again, killing the first `kills` runs at random
// commands. It ends with the first run that was not stopped, which may come before all the kills
// are used up if a run ends ahead of its kill point.
CrashTrialsSummary RunCrashTrials(const game::GameContent& content,
                                  const PlayThroughOptions& options, int kills) {
    CrashTrialsSummary trials;
    Random random;
    // The kill points follow from the seed, so a failing trial can be repeated.
    random.Seed(options.seed);
    // A whole play-through takes about 8000 commands: kills land all over it.
    constexpr int kTypicalSteps = 8000;
    bool hadSave = false;
    for (int run = 0;; ++run) {
        PlayThroughOptions these = options;
        const bool killThisRun = run < kills;
        // More kills mean shorter runs. For 3 kills the range reaches 8000 / 4 * 2 = 4000
        // commands; for 6 it is 8000 / 7 = 1142, doubled to 2284. The added 1 is there because
        // steps are counted from 1.
        const int killAt = killThisRun ? 1 + random.Range(0, kTypicalSteps / (kills + 1) * 2) : 0;
        // killAt is captured by value because the hook is kept in the options and called later,
        // from inside Run.
        if (killThisRun) these.onStep = [killAt](int step) { return step < killAt; };
        PlayThroughBot bot(content, these);
        trials.last = bot.Run();
        trials.totalSteps += trials.last.steps;
        if (!trials.last.stopped) break;
        ++trials.restarts;
        const bool loaded = trials.last.saveLoaded;
        // Once a save exists, whatever a kill leaves behind must load (the
        // game writes beside it and keeps a backup).
        if (hadSave && !trials.last.saveLoaded) {
            trials.failure = "after kill " + std::to_string(trials.restarts) + " at command " +
                             std::to_string(killAt) + " the save did not load";
            return trials;
        }
        hadSave = hadSave || loaded;
    }
    // A run that finished leaves the failure empty; one that gave up passes its own reason on.
    if (!trials.last.finished && trials.failure.empty()) trials.failure = trials.last.failure;
    return trials;
}

}  // namespace zt::tool
