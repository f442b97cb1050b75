// libFuzzer: the dialogue tree loader and the content checks on a tree (loops that
// never wait, actions against the story screen's list) on arbitrary bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/DialogueTree.hpp"
#include "game/story/DialogueActionList.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zt::ContentErrors errors;
    zt::engine::DialogueTree tree;
    tree.id = "untouched";
    if (!zt::engine::DialogueTree::Parse(text, "X.json", tree, errors)) {
        // A refused tree says why and leaves the target as it was.
        if (errors.empty() || tree.id != "untouched") __builtin_trap();
        return 0;
    }
    if (!errors.empty() || tree.nodes.empty()) __builtin_trap();
    const int loop = tree.FindLoopWithoutWait();
    if (loop >= static_cast<int>(tree.nodes.size())) __builtin_trap();
    zt::game::CheckDialogueActions(tree, errors);
    return 0;
}
