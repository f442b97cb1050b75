// libFuzzer: the world map (data/map/italy.json). A refusal says why; the
// geometry the game and the tools run on what loads must take any shape.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rules/content/WorldMap.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zt::ContentErrors errors;
    const auto map = zt::game::WorldMap::Parse(text, "fuzz.json", errors);
    if (!map) {
        if (errors.empty()) __builtin_trap();
        return 0;
    }
    for (const zt::game::MapRegion& region : map->regions) {
        if (map->Find(region.region) == nullptr) __builtin_trap();
        for (const zt::game::MapRing& ring : region.polygons) {
            (void)zt::game::RingSignedArea(ring);
            (void)zt::game::RingSelfIntersects(ring);
        }
        (void)zt::game::PointInRegion(region, region.labelAnchor);
        (void)zt::game::DistanceToBoundary(region, region.centre);
        (void)zt::game::RegionBounds(region);
    }
    if (map->regions.size() >= 2) {
        (void)zt::game::AreNeighbours(map->regions[0], map->regions[1], 0.01f, 0.05f);
    }
    return 0;
}
