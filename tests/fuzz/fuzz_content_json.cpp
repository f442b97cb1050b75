// libFuzzer: the general settings and regions loaders on arbitrary bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/content/GeneralSettingsLoader.hpp"
#include "rules/content/RegionsLoader.hpp"

// Feeds the same bytes to both parsers. The regions half goes on even when nothing parses:
// whatever entries were read are joined to two fixed level regions, and the table must still come
// out with both.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zt::ContentErrors errors;

    zt::game::GeneralSettings settings;
    const zt::game::GeneralSettings before = settings;
    if (!zt::game::ParseGeneralSettings(text, "fuzz", settings, errors)) {
        // A bad file leaves the settings as they were.
        if (settings.guardianNames != before.guardianNames ||
            settings.levelsPerRegion != before.levelsPerRegion)
            __builtin_trap();
    }

    std::vector<zt::game::RegionSettingsEntry> entries;
    // The result is not looked at, so the table below is also built from what a failed parse
    // leaves in entries, an empty list included.
    zt::game::ParseRegionsFile(text, "fuzz", entries, errors);
    std::vector<zt::game::LevelSourceRegion> ordered(2);
    ordered[1].region = zt::game::ERegionType::FriuliVeneziaGiulia;
    ordered[1].sortOrder = 1;
    zt::game::RegionsTable table;
    zt::game::BuildRegionsTable(ordered, "levels", entries, "regions", table, errors);
    if (table.regionsList.size() != 2) __builtin_trap();
    return 0;
}
