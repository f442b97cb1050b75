#pragma once
// The four in-level tutorials as data, data/tutorials/<Kind>.json: a list of
// steps, each of which may play a dialogue tree, run the tutorial's camera
// shot, show the pointing hand, and wait for one thing (a given tile turned,
// the path completed, the crystal caught, the boost button, a boost bought).
// The tile steps of a tutorial that names its level are the first turns of
// that level's minimum-tap solution (`zentaro-tool tutorial-tiles` writes
// them). See data/tutorials/README.md.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ContentError.hpp"
#include "base/Int2.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/LevelData.hpp"

namespace zt::game {

struct GameContent;

enum class ETutorialKind : std::int32_t {
    FirstLevel = 0,
    SecondLevel = 1,
    LastLevel = 2,
    Boost = 3
};

template <>
struct EnumNames<ETutorialKind> {
    static constexpr std::array<std::string_view, 4> names = {"FirstLevel", "SecondLevel",
                                                              "LastLevel", "Boost"};
};

// Numbered as the game has always numbered them (2 was never used).
enum class ETutorialHandStatus : std::int32_t { Disabled = 0, Enabled = 1, Delayed = 3 };

enum class ETutorialWait : std::int32_t {
    None = 0,
    Tile = 1,
    LevelComplete = 2,
    CrystalCatch = 3,
    BoostSelection = 4,
    BoostPurchasing = 5
};

template <>
struct EnumNames<ETutorialWait> {
    static constexpr std::array<std::string_view, 6> names = {
        "None", "Tile", "LevelComplete", "CrystalCatch", "BoostSelection", "BoostPurchasing"};
};

std::string_view ToString(ETutorialHandStatus status);
std::optional<ETutorialHandStatus> HandStatusByName(std::string_view name);

struct TutorialStep {
    std::string dialogue;  // tree id; empty: none
    bool zoomIn = false;
    ETutorialHandStatus hand = ETutorialHandStatus::Disabled;
    ETutorialWait wait = ETutorialWait::None;
    Int2 tile{-1, -1};  // the cell a Tile step waits for
    int line = 0;
};

struct TutorialScript {
    ETutorialKind kind = ETutorialKind::FirstLevel;
    // The level the tile steps were derived from; empty when there are none.
    std::string level;
    int levelLine = 0;
    // The tutorial, not the path walk, has the level's last word.
    bool endLevelWithTutorial = false;
    std::vector<TutorialStep> steps;
    std::string file;
    int line = 0;
};

// Reads one script; problems name the file and line.
bool ParseTutorialScript(std::string_view text, const std::string& file, TutorialScript& out,
                         ContentErrors& errors);
// Every <Kind>.json of the folder, in ETutorialKind order; a missing kind is no
// error (that tutorial has no steps), a file named for no kind is.
bool LoadTutorialScripts(const std::string& folder, std::vector<TutorialScript>& out,
                         ContentErrors& errors);

// The level's minimum-tap solution as single taps, in the order a player
// makes them: each cell's quarter turns together, cells by x then y. Empty
// for an unsolvable level.
std::vector<Int2> MinimumTapSequence(const LevelData& level);

// Fills the script's tile steps, in order, with the first turns of
// MinimumTapSequence(level); false (and why) when it has more tile steps than
// the level needs turns.
bool DeriveTutorialTiles(TutorialScript& script, const LevelData& level, std::string& problem);
// The script as its file holds it: one step a line.
std::string FormatTutorialScript(const TutorialScript& script);

// Cross-checks against the rest of the content: the dialogues exist (when
// `dialoguesDir` is given), the level exists and its tile steps are the
// first turns of a minimum-tap solution within par, and no step both plays a
// dialogue and zooms or waits for a tile.
void ValidateTutorialScripts(const GameContent& content, const std::string& dialoguesDir,
                             ContentErrors& errors);

const TutorialScript* FindTutorial(const std::vector<TutorialScript>& scripts, ETutorialKind kind);

}  // namespace zt::game
