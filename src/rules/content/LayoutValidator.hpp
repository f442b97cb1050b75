#pragma once
// Checks of the world map and the region layouts against each other and against
// the levels and settings: every region has its outline and its layout, pins and
// hotspots sit inside their region clear of its border and of each other, the
// camera can show the whole region, and each pin belongs to its level.

#include "base/ContentError.hpp"
#include "rules/content/ContentLocations.hpp"
#include "rules/content/ContentTables.hpp"

namespace zt::game {

// How much room the map's markers take, as fractions of a layout's pinDiameter.
namespace LayoutRules {
inline constexpr float kPinBorderClearance = 0.5f;       // a whole pin on land
inline constexpr float kHotspotBorderClearance = 0.25f;  // a hotspot marker is half a pin wide
inline constexpr float kHotspotPinClearance = 0.75f;     // pin radius + marker radius
inline constexpr float kHotspotSpacing = 0.5f;
inline constexpr int kMinHotspots = 2;
inline constexpr int kMaxHotspots = 4;
// The region maps are laid out for a portrait phone screen (1080 x 1920).
inline constexpr float kScreenAspect = 1080.0f / 1920.0f;
}  // namespace LayoutRules

// The orthographic size (half the visible height) that shows all of `bounds`
// on the portrait reference screen.
float SizeToShow(const MapBounds& bounds);

// Appends every problem found to `errors`. Skipped when the content folder has
// no maps at all (`locations.mapsPresent` false); checks against the map, the
// levels or the settings are skipped when that table did not load.
void ValidateLayouts(const GameContent& content, const ContentLocations& locations,
                     ContentErrors& errors);

}  // namespace zt::game
