#pragma once
// The authored dialogue trees (data/dialogues/<ID>.json) by id. A file that
// does not load is reported with its file and line and left out; the rest play.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/ContentError.hpp"
#include "engine/DialogueTree.hpp"

namespace zt::game {

class DialogueLibrary {
public:
    // Every *.json of the folder; false when one of them failed (see errors).
    bool LoadFolder(const std::string& folder, zt::ContentErrors& errors);
    void Add(engine::DialogueTree tree);

    const engine::DialogueTree* Find(std::string_view id) const;
    std::vector<std::string> Ids() const;
    std::size_t Size() const { return trees_.size(); }

private:
    std::map<std::string, engine::DialogueTree, std::less<>> trees_;
};

// A folder's trees and what went wrong reading them, so they can be read ahead
// (on another thread) and the errors told when the trees are put to use.
struct DialogueFolder {
    DialogueLibrary library;
    zt::ContentErrors errors;
};
DialogueFolder ReadDialogueFolder(const std::string& folder);

}  // namespace zt::game
