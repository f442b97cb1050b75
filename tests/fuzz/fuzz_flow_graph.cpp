// libFuzzer: the flow graph loader (and the animator description inside it) on
// arbitrary bytes. Whatever comes in, it answers with a graph or with errors.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/flow/FlowGraph.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zt::ContentErrors errors;
    const auto graph = zt::game::FlowGraph::Parse(text, "flow.json", errors);
    // A refusal always says why, and a graph comes with no complaints.
    if (graph.has_value() != errors.empty()) __builtin_trap();
    for (const auto& e : errors) {
        if (e.file != "flow.json" || e.message.empty()) __builtin_trap();
    }
    return 0;
}
