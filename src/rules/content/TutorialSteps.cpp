/*
 * Turns tutorial files into TutorialScript values, checks them against levels and dialogues,
 * derives their tile steps and writes them back as text. LoadTutorialScripts passes each file's
 * text to ParseTutorialScript, which parses the JSON and lets a ScriptReader fill the script.
 * ValidateTutorialScripts is a second stage that needs the levels already in the GameContent, so a
 * script that parsed can still fail there. Problems from both stages are appended to the caller's
 * ContentErrors, and the line numbers stored while reading let the later stage point into a text
 * that is no longer at hand.
 */
#include "rules/content/TutorialSteps.hpp"

#include <algorithm>
#include <filesystem>

#include "base/JsonText.hpp"
#include "base/TextFile.hpp"
#include "rules/board/LevelSearch.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/Utils.hpp"

namespace zt::game {
namespace {

using Json = nlohmann::json;

// Compares with each value's ToString and needs the whole text to be equal, so another case or a
// number written as text finds nothing.
template <typename E>
std::optional<E> ExactName(std::string_view name) {
    for (E value : AllValues<E>()) {
        if (ToString(value) == name) return value;
    }
    return std::nullopt;
}

// Collects problems instead of stopping at the first one, so an author sees them together. The
// sink counts for one text, which is why each script gets its own reader.
class ScriptReader {
public:
    ScriptReader(std::string_view text, const std::string& file, ContentErrors& errors)
        : sink_(text, file, errors) {}

    // Fills out as it goes, also when it ends in false. ParseTutorialScript therefore passes a
    // scratch script and moves it on only after success.
    bool Read(const Json& root, TutorialScript& out) {
        if (!root.is_object()) {
            sink_.Add("", "a tutorial is an object, not " + JsonKindName(root));
            return false;
        }
        // "comment" is accepted here and in steps but not stored, so FormatTutorialScript cannot
        // write it back.
        Known(root, "", {"tutorial", "level", "endLevelWithTutorial", "steps", "comment"});
        out.line = sink_.Line("");
        // A missing field has no line of its own, so it is reported at the root, while a wrong
        // value is reported at its own place. The same split is used for "steps" and "tile" below.
        if (const auto it = root.find("tutorial"); it == root.end()) {
            sink_.Add("", "no \"tutorial\" (FirstLevel, SecondLevel, LastLevel or Boost)");
        } else if (const auto kind = it->is_string()
                                         ? ExactName<ETutorialKind>(it->get<std::string>())
                                         : std::nullopt) {
            out.kind = *kind;
        } else {
            sink_.Add("/tutorial", "\"tutorial\" is not a tutorial: " + it->dump());
        }
        if (const auto it = root.find("level"); it != root.end()) {
            // Kept for ValidateTutorialScripts, which learns whether the level exists and can be
            // solved long after the text is gone.
            out.levelLine = sink_.Line("/level");
            if (it->is_string()) {
                out.level = it->get<std::string>();
            } else {
                sink_.Add("/level", "\"level\" must be a level id, not " + JsonKindName(*it));
            }
        }
        if (const auto it = root.find("endLevelWithTutorial"); it != root.end()) {
            if (it->is_boolean()) {
                out.endLevelWithTutorial = it->get<bool>();
            } else {
                sink_.Add("/endLevelWithTutorial",
                          "\"endLevelWithTutorial\" must be true or false");
            }
        }
        const auto steps = root.find("steps");
        // The order of these tests matters: the iterator may be dereferenced only once it is known
        // not to be the end. An empty list is refused like a missing one.
        if (steps == root.end() || !steps->is_array() || steps->empty()) {
            sink_.Add(steps == root.end() ? "" : "/steps", "\"steps\" must be a list of steps");
        } else {
            for (std::size_t i = 0; i < steps->size(); ++i) {
                // A broken step is pushed too. That does no more than fill the scratch script,
                // since its error already makes the result false.
                out.steps.push_back(ReadStep((*steps)[i], "/steps/" + std::to_string(i)));
            }
        }
        return sink_.Count() == 0;
    }

private:
    // Reports keys outside the list. Without this a misspelt optional field, such as "zoomin",
    // would silently leave the default in place.
    void Known(const Json& object, const std::string& at, std::initializer_list<const char*> keys) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            const std::string& key = it.key();
            // The lambda compares a std::string with each entry, so the characters are compared
            // and not the pointers.
            if (std::find_if(keys.begin(), keys.end(),
                             [&key](const char* k) { return key == k; }) == keys.end())
                sink_.Add(at + "/" + key, "unknown field \"" + key + "\"");
        }
    }

    // Reads one step; at is its JSON pointer, for example "/steps/2". Absent fields keep the
    // defaults of TutorialStep, which is what lets the formatter leave them out.
    TutorialStep ReadStep(const Json& value, const std::string& at) {
        TutorialStep step;
        step.line = sink_.Line(at);
        if (!value.is_object()) {
            sink_.Add(at, "a step is an object, not " + JsonKindName(value));
            return step;
        }
        Known(value, at, {"dialogue", "zoomIn", "hand", "wait", "tile", "comment"});
        if (const auto it = value.find("dialogue"); it != value.end()) {
            // An empty string is refused because an empty dialogue already means that the step has
            // none.
            if (it->is_string() && !it->get<std::string>().empty()) {
                step.dialogue = it->get<std::string>();
            } else {
                sink_.Add(at + "/dialogue", "\"dialogue\" must name a dialogue tree");
            }
        }
        if (const auto it = value.find("zoomIn"); it != value.end()) {
            if (it->is_boolean()) {
                step.zoomIn = it->get<bool>();
            } else {
                sink_.Add(at + "/zoomIn", "\"zoomIn\" must be true or false");
            }
        }
        if (const auto it = value.find("hand"); it != value.end()) {
            // The hand has its own lookup because its values skip 2 and it has no EnumNames table.
            const auto hand =
                it->is_string() ? HandStatusByName(it->get<std::string>()) : std::nullopt;
            if (hand) {
                step.hand = *hand;
            } else {
                sink_.Add(at + "/hand",
                          "\"hand\" must be Disabled, Enabled or Delayed, not " + it->dump());
            }
        }
        if (const auto it = value.find("wait"); it != value.end()) {
            const auto wait =
                it->is_string() ? ExactName<ETutorialWait>(it->get<std::string>()) : std::nullopt;
            if (wait) {
                step.wait = *wait;
            } else {
                sink_.Add(at + "/wait",
                          "\"wait\" is not something a step waits for: " + it->dump());
            }
        }
        // Handled after "wait", because that decides whether a tile is required or forbidden. When
        // "wait" was unreadable it is still None, so a tile beside it is reported as well.
        const auto tile = value.find("tile");
        if (step.wait == ETutorialWait::Tile) {
            std::int32_t x = 0, y = 0;
            // The size is tested before the elements are indexed. There is no upper limit here
            // since the level's grid is not known yet; CheckTiles tests that.
            if (tile == value.end() || !tile->is_array() || tile->size() != 2 ||
                !JsonInt32((*tile)[0], x) || !JsonInt32((*tile)[1], y) || x < 0 || y < 0) {
                sink_.Add(tile == value.end() ? at : at + "/tile",
                          "a Tile step needs \"tile\": [x, y], two cell numbers");
            } else {
                step.tile = {x, y};
            }
        } else if (tile != value.end()) {
            sink_.Add(at + "/tile", "\"tile\" belongs only to a step that waits for a Tile");
        }
        return step;
    }

    JsonErrorSink sink_;
};

}  // namespace

// Disabled is the default branch, so a value outside the enum is also written as Disabled.
std::string_view ToString(ETutorialHandStatus status) {
    switch (status) {
        case ETutorialHandStatus::Enabled:
            return "Enabled";
        case ETutorialHandStatus::Delayed:
            return "Delayed";
        default:
            return "Disabled";
    }
}

// Searches through ToString, so the spelling of the names is kept in one place for both
// directions.
std::optional<ETutorialHandStatus> HandStatusByName(std::string_view name) {
    for (ETutorialHandStatus s : {ETutorialHandStatus::Disabled, ETutorialHandStatus::Enabled,
                                  ETutorialHandStatus::Delayed}) {
        if (ToString(s) == name) return s;
    }
    return std::nullopt;
}

// On failure out keeps its old value and errors has gained the reasons.
bool ParseTutorialScript(std::string_view text, const std::string& file, TutorialScript& out,
                         ContentErrors& errors) {
    Json root;
    if (!ParseJsonText(text, file, root, errors)) return false;
    TutorialScript script;
    script.file = file;
    ScriptReader reader(text, file, errors);
    if (!reader.Read(root, script)) return false;
    out = std::move(script);
    return true;
}

// One bad file does not stop the others: the result is false, yet out still holds the scripts that
// were good.
bool LoadTutorialScripts(const std::string& folder, std::vector<TutorialScript>& out,
                         ContentErrors& errors) {
    namespace fs = std::filesystem;
    out.clear();
    std::error_code ec;
    // A missing folder counts as having no tutorials, so this is success with an empty list.
    if (!fs::is_directory(folder, ec)) return true;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting makes the errors come out in the same order on each
    // run.
    std::sort(names.begin(), names.end());
    bool good = true;
    for (const std::string& name : names) {
        const std::string path = (fs::path(folder) / name).string();
        // Cuts the five characters of ".json", which the extension test above has made certain:
        // "Boost.json" has 10 characters and leaves "Boost".
        const std::string stem = name.substr(0, name.size() - 5);
        const auto kind = ExactName<ETutorialKind>(stem);
        if (!kind) {
            errors.push_back({path, 0,
                              "\"" + stem + "\" is not a tutorial: files are named " +
                                  "FirstLevel, SecondLevel, LastLevel or Boost"});
            good = false;
            continue;
        }
        std::string text;
        TutorialScript script;
        if (!ReadTextFile(path, text, errors) || !ParseTutorialScript(text, path, script, errors)) {
            good = false;
            continue;
        }
        // Name and content must agree. As file names in a folder differ, this also keeps out to at
        // most one script per kind, which FindTutorial relies on for a clear answer.
        if (script.kind != *kind) {
            errors.push_back({path, script.line,
                              "the steps are for " + std::string(ToString(script.kind)) +
                                  " but the file is named for " + stem});
            good = false;
            continue;
        }
        out.push_back(std::move(script));
    }
    // By name Boost would come first; the enum order puts it last.
    std::sort(out.begin(), out.end(),
              [](const TutorialScript& a, const TutorialScript& b) { return a.kind < b.kind; });
    return good;
}

// Expands each cell and goal orientation of the solution into that many single turns. An empty
// result can also mean that no cell needs a turn.
std::vector<Int2> MinimumTapSequence(const LevelData& level) {
    std::vector<Int2> taps;
    const LevelSearchResult best = FindMinimumTaps(level);
    if (!best.solvable) return taps;
    for (const auto& [cell, goal] : best.solution) {
        const int from = static_cast<int>(level.Tiles().At(cell).orientation);
        // Turns go one way only, and % keeps the sign in C++, hence the added 4. From 3 to goal 1:
        // -2 % 4 is -2, plus 4 is 2, so two turns; from 1 to 3 it is 2 as well.
        const int turns = ((static_cast<int>(goal) - from) % 4 + 4) % 4;
        for (int i = 0; i < turns; ++i) taps.push_back(cell);
    }
    return taps;
}

// Changes the script in place: after false, the tile steps before the failing one already hold new
// cells.
bool DeriveTutorialTiles(TutorialScript& script, const LevelData& level, std::string& problem) {
    const std::vector<Int2> taps = MinimumTapSequence(level);
    std::size_t next = 0;
    for (TutorialStep& step : script.steps) {
        if (step.wait != ETutorialWait::Tile) continue;
        // With 2 turns and 3 tile steps, the third step finds next at 2 and fails. Fewer tile
        // steps than turns are fine; the rest is left to the player.
        if (next == taps.size()) {
            problem = level.id + " is solved in " + std::to_string(taps.size()) +
                      " turns: fewer than the tutorial's tile steps";
            return false;
        }
        step.tile = taps[next++];
    }
    return true;
}

// The outer object is laid out by hand to keep a step on one line, while texts go through Json for
// their quotes and escapes.
std::string FormatTutorialScript(const TutorialScript& script) {
    std::string out = "{\n  \"tutorial\": " + Json(std::string(ToString(script.kind))).dump();
    if (!script.level.empty()) out += ",\n  \"level\": " + Json(script.level).dump();
    out += ",\n  \"endLevelWithTutorial\": ";
    out += script.endLevelWithTutorial ? "true" : "false";
    out += ",\n  \"steps\": [";
    for (std::size_t i = 0; i < script.steps.size(); ++i) {
        const TutorialStep& step = script.steps[i];
        // ordered_json keeps the order of insertion, where plain json would sort the keys.
        // Defaults are left out, so a tile step becomes {"wait":"Tile","tile":[2,3]}.
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        if (!step.dialogue.empty()) j["dialogue"] = step.dialogue;
        if (step.zoomIn) j["zoomIn"] = true;
        if (step.hand != ETutorialHandStatus::Disabled)
            j["hand"] = std::string(ToString(step.hand));
        if (step.wait != ETutorialWait::None) j["wait"] = std::string(ToString(step.wait));
        if (step.wait == ETutorialWait::Tile) j["tile"] = {step.tile.x, step.tile.y};
        // The separator goes in front of a step, so no comma trails after the last one.
        out += (i == 0 ? "\n    " : ",\n    ") + j.dump();
    }
    out += "\n  ]\n}\n";
    return out;
}

namespace {

// Plays the tile steps on a grid of its own and solves again after each turn. This accepts the
// turns of any minimum solution in any order, not just those MinimumTapSequence would give.
void CheckTiles(const TutorialScript& script, const LevelData& level, ContentErrors& errors) {
    const LevelSearchResult best = FindMinimumTaps(level);
    if (!best.solvable) {
        errors.push_back(
            {script.file, script.levelLine, "level " + level.id + " cannot be solved"});
        return;
    }
    TileGrid grid = level.Tiles();
    std::int32_t taps = 0;
    for (const TutorialStep& step : script.steps) {
        if (step.wait != ETutorialWait::Tile) continue;
        const Int2 c = step.tile;
        // Contains comes first because the next test reads the cell. This check ends at the first
        // bad step, as the counts of later steps build on its turn.
        if (!grid.Contains(c) || !Utils::IsTurnable(grid.At(c).tile) ||
            !Utils::IsBetween(c, {0, 0}, level.activeDimensions)) {
            errors.push_back({script.file, step.line,
                              "cell [" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                                  "] of " + level.id + " is not a piece the player can turn"});
            return;
        }
        grid.At(c).orientation = Utils::Next(grid.At(c).orientation, 1);
        ++taps;
        const LevelSearchResult rest = FindMinimumTaps(grid, level.activeDimensions);
        // Turns made plus turns still needed must stay at the minimum. With a minimum of 5, two
        // turns that leave 3 are fine, but two that leave 4 make 6 and waste one. The max in the
        // message keeps a negative count from lowering the total.
        if (!rest.solvable || taps + rest.minimumTaps > best.minimumTaps) {
            errors.push_back({script.file, step.line,
                              "turning [" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                                  "] wastes a turn: " + level.id + " then needs " +
                                  std::to_string(taps + std::max(0, rest.minimumTaps)) +
                                  " in all against a minimum of " +
                                  std::to_string(best.minimumTaps) +
                                  " (zentaro-tool tutorial-tiles writes the right ones)"});
            return;
        }
    }
}

}  // namespace

// Returns nothing: the caller must look at errors. A script with a problem does not keep the next
// ones from being checked.
void ValidateTutorialScripts(const GameContent& content, const std::string& dialoguesDir,
                             ContentErrors& errors) {
    namespace fs = std::filesystem;
    for (const TutorialScript& script : content.tutorials) {
        bool tiles = false;
        for (const TutorialStep& step : script.steps) {
            tiles = tiles || step.wait == ETutorialWait::Tile;
            if (!step.dialogue.empty() && step.zoomIn)
                errors.push_back({script.file, step.line,
                                  "a step plays a dialogue or zooms, not both: make two steps"});
            if (!step.dialogue.empty() && step.wait == ETutorialWait::Tile)
                errors.push_back(
                    {script.file, step.line,
                     "a step that waits for a tile plays no dialogue: make two steps"});
            std::error_code ec;
            // An empty dialoguesDir skips the test, as it would otherwise search the working
            // directory. With ec a file system failure reads as a missing dialogue instead of
            // throwing.
            if (!step.dialogue.empty() && !dialoguesDir.empty() &&
                !fs::exists(fs::path(dialoguesDir) / (step.dialogue + ".json"), ec))
                errors.push_back({script.file, step.line,
                                  "no dialogue tree \"" + step.dialogue + "\" in " + dialoguesDir});
        }
        if (script.level.empty()) {
            if (tiles)
                errors.push_back(
                    {script.file, script.line, "tile steps need the \"level\" they were made for"});
            continue;
        }
        const auto& levels = content.levels.levelsList;
        const auto level = std::find_if(levels.begin(), levels.end(),
                                        [&](const LevelData& l) { return l.id == script.level; });
        if (level == levels.end()) {
            errors.push_back({script.file, script.levelLine, "no level \"" + script.level + "\""});
            continue;
        }
        // Also runs for a script without tile steps, so a named level must be solvable in any
        // case.
        CheckTiles(script, *level, errors);
    }
}

// The pointer leads into the caller's vector and is valid until that changes or goes away. Null
// means the tutorial has no script.
const TutorialScript* FindTutorial(const std::vector<TutorialScript>& scripts, ETutorialKind kind) {
    for (const TutorialScript& s : scripts) {
        if (s.kind == kind) return &s;
    }
    return nullptr;
}

}  // namespace zt::game
