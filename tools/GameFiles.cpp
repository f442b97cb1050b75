/*
 * Runs the loaders over the flow graph, the audio table and the dialogue folder for the sake of
 * the errors they append; the loaded values are not passed on. The dialogue pass also checks each
 * tree's structure and actions, then compares the trees found with the ids that the regions and
 * the tutorial settings name. One shared error list collects everything, and a problem in one file
 * does not stop the checks of the others.
 */
#include "GameFiles.hpp"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/DialogueTree.hpp"
#include "game/audio/synth/AudioTable.hpp"
#include "game/flow/FlowGraph.hpp"
#include "game/story/DialogueActionList.hpp"
#include "rules/content/ContentLoader.hpp"

namespace zt::tool {
namespace {

namespace fs = std::filesystem;

void CheckDialogues(const std::string& folder, const game::GameContent& content,
                    ContentErrors& errors, GameFilesReport& report) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        errors.push_back({folder, 0, "cannot read the dialogue trees: not a folder"});
        return;
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path().string());
    }
    // Set when the folder could not be opened, in which case the loop above saw no entries.
    if (ec) {
        errors.push_back({folder, 0, "cannot list the dialogue trees: " + ec.message()});
        return;
    }
    // Directory order is unspecified; sorting makes the errors come out in the same order on each
    // run.
    std::sort(files.begin(), files.end());
    std::set<std::string> ids;
    for (const std::string& file : files) {
        engine::DialogueTree tree;
        // A tree that fails to load has its errors appended, but is neither counted nor added to
        // ids.
        if (!engine::DialogueTree::LoadFile(file, tree, errors)) continue;
        ids.insert(tree.id);
        ++report.dialogueTrees;
        // A negative result means no such loop. An unnamed node is reported by position counted
        // from one, so index 0 reads as node 1.
        if (const int node = tree.FindLoopWithoutWait(); node >= 0) {
            const engine::DialogueNode& n = tree.nodes[static_cast<std::size_t>(node)];
            errors.push_back({file, n.line,
                              "node " +
                                  (n.id.empty() ? std::to_string(node + 1) : "\"" + n.id + "\"") +
                                  " is on a loop of set and branch nodes that never waits for a "
                                  "line or an action"});
        }
        game::CheckDialogueActions(tree, errors);
    }
    // Trees the game plays by id, as named by the other tables.
    std::set<std::string> wanted;
    for (const game::RegionData& region : content.regions.regionsList) {
        if (!region.endRegionDialogue.empty()) wanted.insert(region.endRegionDialogue);
    }
    for (const auto& [type, id] : content.settings.tutorialDialogues) {
        if (!id.empty()) wanted.insert(id);
    }
    for (const std::string& id : wanted) {
        // A file that exists but did not load is missing from ids, yet its own errors are already
        // listed; the exists test avoids also claiming that it has no tree.
        if (!ids.contains(id) && !fs::exists(fs::path(folder) / (id + ".json"), ec)) {
            errors.push_back({(fs::path(folder) / (id + ".json")).string(), 0,
                              "the game plays dialogue \"" + id + "\", which has no tree"});
        }
    }
}

}  // namespace

bool CheckGameFiles(const std::string& dataDir, const game::GameContent& content,
                    ContentErrors& errors, GameFilesReport& report) {
    // The list may arrive with errors from earlier checks, so success is judged by growth: 3
    // before and 3 after is true.
    const std::size_t before = errors.size();
    game::FlowGraph::LoadFile((fs::path(dataDir) / game::FlowGraph::kFileName).string(), errors);
    game::AudioTable audio;
    game::LoadAudioTable((fs::path(dataDir) / "AudioTable.json").string(), audio, errors);
    CheckDialogues((fs::path(dataDir) / game::ContentFiles::Dialogues).string(), content, errors,
                   report);
    return errors.size() == before;
}

}  // namespace zt::tool
