// libFuzzer: the credits (data/credits.json). A refusal says why and leaves
// what was read before as it was; what loads has a name on every entry.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rules/content/Credits.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zt::ContentErrors errors;
    zt::game::Credits credits;
    credits.closing = "before";
    if (!zt::game::Credits::Parse(text, "fuzz.json", credits, errors)) {
        if (errors.empty() || credits.closing != "before") __builtin_trap();
        return 0;
    }
    for (const auto& section : credits.sections) {
        if (section.heading.empty()) __builtin_trap();
        for (const auto& entry : section.entries) {
            if (entry.name.empty()) __builtin_trap();
        }
    }
    return 0;
}
