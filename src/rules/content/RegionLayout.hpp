#pragma once
// The layout of one region map, data/regions/<Region>.json: where the five level
// pins and the hotspots sit, what the camera may do and the colours of the map.
// Positions are in the world map's own units (data/map/italy.json: x east, y
// north), so a layout lines up with the region's outline without any transform.
// See data/regions/README.md.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/ContentError.hpp"
#include "rules/content/WorldMap.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/GeneralSettings.hpp"

namespace zt::game {

// What a hotspot shows; the region map draws a small symbol for each.
enum class EHotspotKind : std::int32_t {
    City = 0,
    Monument = 1,
    Mountain = 2,
    Lake = 3,
    Coast = 4,
    Island = 5,
    Volcano = 6,
    Vineyard = 7,
    Forest = 8,
    Harbour = 9,
};

template <>
struct EnumNames<EHotspotKind> {
    static constexpr std::array<std::string_view, 10> names = {
        "City",   "Monument", "Mountain", "Lake",   "Coast",
        "Island", "Volcano",  "Vineyard", "Forest", "Harbour"};
};

// The only coordinate system a layout may use.
inline constexpr std::string_view kLayoutCoordinates = "world";

struct LayoutPin {
    EGuardian guardian = EGuardian::Art;
    std::int32_t sortOrder = 0;  // the level's place along the region's path
    Vec2 position;
    int line = 0;
};

struct LayoutHotspot {
    std::string name;  // shown as is: place names are not translated
    EHotspotKind kind = EHotspotKind::City;
    Vec2 position;
    int line = 0;
};

// Orthographic sizes are half the visible height in world units. The camera's
// centre is kept inside `bounds`.
struct LayoutCamera {
    MapBounds bounds;
    float startSize = 1.0f;
    float minSize = 1.0f;
    float maxSize = 1.0f;
    int line = 0;
};

struct LayoutColors {
    Color land, border, water, path;
    int line = 0;
};

struct RegionLayout {
    ERegionType region = ERegionType::Veneto;
    float pinDiameter = 1.0f;     // world units
    std::vector<LayoutPin> pins;  // in path order
    std::vector<LayoutHotspot> hotspots;
    LayoutCamera camera;
    LayoutColors colors;

    std::string file;  // where it was read from, for messages
    int line = 0;      // of the "region" key

    const LayoutPin* FindPin(EGuardian guardian) const;
};

// Shape and types only: every key present and of the right kind, names known,
// sizes positive. Whether the points fit the region is ValidateLayouts' job.
// `out` changes only when the whole text is good.
bool ParseRegionLayout(std::string_view text, const std::string& file, RegionLayout& out,
                       ContentErrors& errors);
bool LoadRegionLayout(const std::string& path, RegionLayout& out, ContentErrors& errors);

// Every "<Region>.json" of the folder, in ERegionType order. A .json file that
// names no region, or names one region and holds another, is an error; a region
// without a file is left for the validator to report. True when every file
// read loaded cleanly.
bool LoadRegionLayouts(const std::string& folder, std::vector<RegionLayout>& out,
                       ContentErrors& errors);

// The file text for a layout, numbers rounded to 3 decimals; parsing it gives
// the layout back (up to that rounding).
std::string FormatRegionLayout(const RegionLayout& layout);

}  // namespace zt::game
