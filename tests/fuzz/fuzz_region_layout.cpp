// libFuzzer: region map layouts (data/regions/*.json). What parses must print
// back to a text that parses to the same print; a refusal keeps the old layout.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rules/content/RegionLayout.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zt::game::RegionLayout layout;
    layout.file = "before";
    zt::ContentErrors errors;
    if (!zt::game::ParseRegionLayout(text, "fuzz.json", layout, errors)) {
        if (errors.empty() || layout.file != "before") __builtin_trap();
        return 0;
    }
    const std::string printed = zt::game::FormatRegionLayout(layout);
    zt::game::RegionLayout again;
    zt::ContentErrors againErrors;
    if (!zt::game::ParseRegionLayout(printed, "printed.json", again, againErrors) ||
        zt::game::FormatRegionLayout(again) != printed) {
        __builtin_trap();
    }
    return 0;
}
