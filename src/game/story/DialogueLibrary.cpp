/*
 * Reads a folder of dialogue tree files into a map keyed by tree id and looks trees up in it. A
 * file that fails adds its errors and is skipped, so one bad file costs only its own tree. Find
 * returns a pointer into the map, so the library must outlive its use.
 */
#include "game/story/DialogueLibrary.hpp"

#include <algorithm>
#include <filesystem>

namespace zt::game {

bool DialogueLibrary::LoadFolder(const std::string& folder, zt::ContentErrors& errors) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        errors.push_back({folder, 0, "no such folder of dialogue trees"});
        return false;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified, and Add replaces a tree with the same id. Sorting makes the
    // last path win on every machine.
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const fs::path& file : files) {
        engine::DialogueTree tree;
        if (!engine::DialogueTree::LoadFile(file.string(), tree, errors)) {
            ok = false;
            continue;
        }
        Add(std::move(tree));
    }
    return ok;
}

DialogueFolder ReadDialogueFolder(const std::string& folder) {
    DialogueFolder read;
    read.library.LoadFolder(folder, read.errors);
    return read;
}

void DialogueLibrary::Add(engine::DialogueTree tree) {
    // The id is copied first, because moving the tree takes its id along.
    std::string id = tree.id;
    trees_.insert_or_assign(std::move(id), std::move(tree));
}

const engine::DialogueTree* DialogueLibrary::Find(std::string_view id) const {
    const auto it = trees_.find(id);
    return it != trees_.end() ? &it->second : nullptr;
}

std::vector<std::string> DialogueLibrary::Ids() const {
    std::vector<std::string> ids;
    for (const auto& [id, tree] : trees_) ids.push_back(id);
    return ids;
}

}  // namespace zt::game
