#pragma once
// The actions the story screen plays from dialogue trees, with the arguments each
// reads. An action ignores an argument it does not read, so a misspelt one would
// pass silently: content is checked against this list instead.

#include <string>
#include <vector>

#include "base/ContentError.hpp"
#include "engine/DialogueTree.hpp"

namespace zt::game {

struct DialogueActionArgument {
    std::string name;
    bool required = false;
    std::vector<std::string> values;  // the names it takes; empty: true or false
};

struct DialogueAction {
    std::string name;
    std::vector<DialogueActionArgument> arguments;
};

const std::vector<DialogueAction>& DialogueActions();
const DialogueAction* FindDialogueAction(const std::string& name);

// Every action node of `tree`: a known action, only arguments it reads, each of a value
// it takes, and the ones it needs. Actors that enter are among the tree's actors.
// Problems at the node's line; true when there were none.
bool CheckDialogueActions(const engine::DialogueTree& tree, ContentErrors& errors);

}  // namespace zt::game
