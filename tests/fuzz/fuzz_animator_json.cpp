// libFuzzer: authored animator descriptions (the flow graph's machine). What
// parses must print back to a text that parses to the same print.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/AnimatorJson.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zt::ContentErrors errors;
    const auto description = zt::engine::ParseAnimatorDescription(text, "fuzz.json", errors);
    if (!description) {
        if (errors.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    const std::string printed = zt::engine::AnimatorDescriptionToJson(*description);
    zt::ContentErrors again;
    const auto reparsed = zt::engine::ParseAnimatorDescription(printed, "printed.json", again);
    if (!reparsed || zt::engine::AnimatorDescriptionToJson(*reparsed) != printed) __builtin_trap();
    return 0;
}
