#pragma once
// An authored dialogue tree (data/dialogues/<ID>.json) and its loader.
//
//   {
//     "id": "R03",
//     "actors": ["Artifex", "Player"],
//     "variables": { "tries": 0 },
//     "nodes": [
//       { "kind": "action", "action": "ActorEnter", "args": { "actor": "Artifex", "side": "Left" }
//       }, { "id": "ask", "kind": "statement", "actor": "Artifex", "text": "Dialogue/R03/S01",
//         "voice": "VO_R03_S01",
//         "options": [ { "text": "Dialogue/R03/S02", "goto": "yes" },
//                      { "text": "Dialogue/R03/S03", "goto": "no" } ] },
//       { "id": "yes", "kind": "set", "variable": "answer", "value": "yes", "next": "check" },
//       { "id": "no", "kind": "set", "variable": "tries", "add": 1 },
//       { "id": "check", "kind": "branch", "variable": "tries", "op": "<", "value": 3,
//         "goto": "ask", "else": "bye" },
//       { "id": "bye", "kind": "action", "action": "PlaySfx", "args": { "clip": "DIALOGUE_SHOW" },
//         "onFailure": "end" },
//       { "id": "end", "kind": "end", "success": true }
//     ]
//   }
//
// Play starts at the first node. A node goes on to its "next" node, or to the one after
// it in the list; running past the last node ends the tree with success. Node ids are
// optional except on nodes something jumps to. Any object may carry a "comment" field,
// which is ignored; every other unknown field is an error (it is usually a typo).
//
// Node kinds:
//   statement  "text" (a localization key), optional "actor" (one of "actors"), "voice"
//              (a clip id) and "options" ([{ "text", "goto" }]; a statement with options
//              has no "next"). The line is shown through a subtitle request.
//   action     "action" (a name registered with the runner), optional "args" (an object
//              handed to the action) and "onFailure" (where to go when the action fails;
//              without it a failure ends the tree with failure). Waits for the action.
//   set        "variable" and either "value" (string, number, bool or null) or "add"
//              (a number added to a numeric variable; unset counts as 0).
//   branch     "variable", "op" (==, !=, <, <=, >, >=; default ==), "value", "goto" (taken
//              when the comparison holds) and optional "else" (default: the next node).
//              Numbers compare as numbers, strings as strings; other mixes only != holds.
//              An unset variable equals null.
//   end        optional "success" (default true).
//
// Variables live on the runner's blackboard; "variables" gives their values at start.
// Texts name them in square brackets, "[playerName]" (braces are taken by the
// localization's {0} arguments). Names are letters, digits and '_', not starting with
// a digit.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/ContentError.hpp"

namespace zt::engine {

enum class DialogueNodeKind : std::int32_t {
    Statement = 0,
    Action = 1,
    Set = 2,
    Branch = 3,
    End = 4
};

enum class DialogueCompare : std::int32_t {
    Equal = 0,
    NotEqual = 1,
    Less = 2,
    LessOrEqual = 3,
    Greater = 4,
    GreaterOrEqual = 5
};

struct DialogueOption {
    std::string textKey;
    std::string target;    // node id
    int targetIndex = -1;  // filled by Resolve
    int line = 0;
};

struct DialogueNode {
    DialogueNodeKind kind = DialogueNodeKind::End;
    std::string id;
    int line = 0;  // where the node starts in its file; 0 for trees built in code

    std::string next;    // empty: the node after this one
    int nextIndex = -1;  // filled by Resolve; nodes.size() means "past the end"

    // statement
    std::string actor;
    std::string textKey;
    std::string voice;
    std::vector<DialogueOption> options;

    // action
    std::string action;
    nlohmann::json args = nlohmann::json::object();
    std::string onFailure;    // empty: a failure ends the tree with failure
    int onFailureIndex = -1;  // filled by Resolve

    // set and branch
    std::string variable;
    nlohmann::json value;  // set: the new value; branch: the value compared with
    bool add = false;      // set: value is added to the variable
    DialogueCompare compare = DialogueCompare::Equal;
    std::string target;      // branch: taken when the comparison holds
    int targetIndex = -1;    // filled by Resolve
    std::string elseTarget;  // branch: empty means the next node
    int elseIndex = -1;      // filled by Resolve

    // end
    bool success = true;
};

struct DialogueTree {
    std::string id;
    std::string file;  // for messages; empty for trees built in code
    std::vector<std::string> actors;
    nlohmann::json variables = nlohmann::json::object();
    std::vector<DialogueNode> nodes;

    // Index of the node with that id, or -1.
    int IndexOf(std::string_view nodeId) const;

    // Checks ids and turns every jump into a node index. Trees built in code call it
    // (the runner does so on its copy); Parse already has.
    bool Resolve(zt::ContentErrors& errors);

    // Parses and resolves one tree. On failure `out` is left unchanged.
    static bool Parse(std::string_view text, const std::string& fileName, DialogueTree& out,
                      zt::ContentErrors& errors);
    static bool LoadFile(const std::string& path, DialogueTree& out, zt::ContentErrors& errors);

    // A node on a loop made only of set and branch nodes, or -1. Those run on at once,
    // so such a loop spins until the runner's step limit stops the tree (a counter
    // may end it sooner, but content has no reason to loop without a line).
    // Needs resolved jumps.
    int FindLoopWithoutWait() const;

    static bool IsVariableName(std::string_view name);
};

}  // namespace zt::engine
