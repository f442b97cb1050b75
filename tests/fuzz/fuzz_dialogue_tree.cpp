// libFuzzer: dialogue trees. A bad tree is refused with a reason and leaves
// the tree it would have replaced alone.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/DialogueTree.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zt::engine::DialogueTree tree;
    tree.id = "before";
    zt::ContentErrors errors;
    if (!zt::engine::DialogueTree::Parse(text, "fuzz.json", tree, errors)) {
        if (errors.empty() || tree.id != "before") __builtin_trap();
    } else if (!errors.empty()) {
        __builtin_trap();
    }
    return 0;
}
