#pragma once
// What the world map shows of the player's progress, as plain values: each
// region's state, the light of the scenery (night, dawn, day), where the sun and
// the moon stand, and the limits the map camera keeps to.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vec2.hpp"
#include "engine/render/Color.hpp"
#include "rules/content/WorldMap.hpp"
#include "rules/core/Enums.hpp"

namespace zt::game {

class Progression;

enum class RegionState { Locked, Unlocked, Completed };
const char* ToString(RegionState state);

RegionState RegionStateOf(const Progression& progression, ERegionType region);
// The region the map draws attention to: the last unlocked one, unless it is done.
std::optional<ERegionType> HighlightedRegion(const Progression& progression);

struct MapPalette {
    engine::Color land, sea, border;
    friend bool operator==(const MapPalette&, const MapPalette&) = default;
};
// Completion 0..1: night to dawn over the first half, dawn to day over the
// second, each blended by twice the value within its half.
MapPalette PaletteAt(float completion);
MapPalette NightPalette();
MapPalette DawnPalette();
MapPalette DayPalette();

// Sun and moon on one arc across the sky, as fractions of the view (x from the
// left, y from the top). Phase 0 of `phases` is deep night: the moon high, the
// sun below the horizon; the last phase is the other way round.
inline constexpr float kBelowHorizon = 0.35f;  // radians past the horizon at either end
struct AstralPlaces {
    Vec2 sun, moon;
    bool sunUp = false, moonUp = false;
};
AstralPlaces AstralAt(int phase, int phases);

// The camera's framing: a centre kept inside `bounds` and a half height kept
// between `minSize` and `maxSize` (world units).
struct MapCameraLimits {
    MapBounds bounds;
    float minSize = 3, maxSize = 12;

    Vec2 Clamp(Vec2 centre) const;
    // Clamp for a view `size` high and `size * aspect` wide: zoomed right out the
    // country stays in the middle of the view; closer in, the view may reach past
    // the map's edge by up to 60 % of its half, so a coastal region can be centred.
    Vec2 ClampView(Vec2 centre, float size, float aspect) const;
    float ClampSize(float size) const;
    // Fingers spread from `before` to `after` apart: the view shrinks by that ratio.
    float Pinch(float size, float before, float after) const;
    // One wheel notch (y > 0 away from the player: closer) is a steady step.
    float Wheel(float size, float notches) const;
};

// The fingers dragging a map, in canvas units: one pans; two pinch (by the
// ratio of their distances) and pan by half the step; three neither pan nor zoom.
class MapDrags {
public:
    struct Step {
        bool pans = false;
        engine::Vec2 pan{};
        bool pinches = false;
        float before = 0, after = 0;  // the two fingers' distance
    };
    Step Move(std::int32_t pointer, engine::Vec2 position, engine::Vec2 delta);
    void End(std::int32_t pointer);
    void Clear() { drags_.clear(); }

private:
    struct Drag {
        std::int32_t pointer;
        engine::Vec2 at;
    };
    std::vector<Drag> drags_;
};

}  // namespace zt::game
