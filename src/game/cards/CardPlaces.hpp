#pragma once
// Where each card's place is: the Latitude and Longitude columns of Pills.csv,
// projected into the world map's units so a pin can be set on the region's
// outline. The card records themselves do not keep the coordinates; only the
// card picture needs them.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/ContentError.hpp"
#include "rules/content/WorldMap.hpp"

namespace zt::game {

// The map's outlines are a Mercator projection scaled so the country is 100 units
// tall, pinned by Italy's extreme points (north, south and west).
Vec2 ProjectToMap(double latitude, double longitude);

struct CardPlaces {
    std::map<std::string, Vec2> byId;  // card id -> map position

    std::optional<Vec2> Find(const std::string& id) const;

    // Rows without both coordinates are skipped; a coordinate that is not a number,
    // or one outside -90..90 / -180..180, is an error with its line. `out` changes
    // only when the whole text is good.
    static bool Parse(std::string_view text, const std::string& file, CardPlaces& out,
                      ContentErrors& errors);
    static bool Load(const std::string& path, CardPlaces& out, ContentErrors& errors);
};

}  // namespace zt::game
