/*
 * Checks the region layouts against the map, the general settings and the level list, and adds one
 * error for each problem found. ValidateLayouts starts a LayoutChecker, whose Run first looks for
 * regions without an outline or a layout and then takes the layouts one by one. Checks on a
 * layout's own lists and colours come first; checks of places and camera follow only if the map
 * has the region's shape. Comparisons with another file depend on that file's flag in `loaded`, so
 * a file that failed to load does not cause a trail of further errors.
 */
#include "rules/content/LayoutValidator.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

namespace zt::game {
namespace {

std::string Name(ERegionType region) {
    return std::string(ToString(region));
}

// Rounds to three significant digits for messages only; the checks compare the full values. A
// distance of 0.4996 is therefore printed as 0.5 and may look equal to the limit it misses.
std::string Fixed(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3g", static_cast<double>(v));
    return buffer;
}

std::string Point(Vec2 p) {
    return "(" + Fixed(p.x) + ", " + Fixed(p.y) + ")";
}

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Colours closer than this in RGB cannot be told apart on a phone in daylight.
constexpr float kMinColourDistance = 0.12f;

float ColourDistance(const Color& a, const Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// Keeps references to the content, the locations and the error list, so all three must outlive it.
class LayoutChecker {
public:
    LayoutChecker(const GameContent& content, const ContentLocations& where, ContentErrors& errors)
        : c_(content), w_(where), errors_(errors) {}

    void Run() {
        // Stays null unless the map loaded and is present. Everything below that needs an outline
        // tests this pointer.
        const WorldMap* map = w_.loaded.map && c_.worldMap ? &*c_.worldMap : nullptr;
        for (ERegionType region : AllValues<ERegionType>()) {
            if (map != nullptr && map->Find(region) == nullptr) {
                errors_.push_back({w_.mapFile, 0, "the map has no outline for " + Name(region)});
            }
            const bool laidOut =
                std::any_of(c_.regionLayouts.begin(), c_.regionLayouts.end(),
                            [&](const RegionLayout& l) { return l.region == region; });
            // A layout that failed to load has already been reported.
            if (!laidOut && w_.loaded.layouts) {
                errors_.push_back(
                    {w_.layoutsFolder, 0,
                     "no layout for " + Name(region) + " (" + Name(region) + ".json)"});
            }
        }
        for (const RegionLayout& layout : c_.regionLayouts) {
            CheckPins(layout);
            CheckHotspotList(layout);
            CheckColours(layout);
            const MapRegion* shape = map != nullptr ? map->Find(layout.region) : nullptr;
            // Without a shape there is nothing to measure against. If the map did load, the
            // missing outline has been reported by the loop above.
            if (shape == nullptr) continue;
            CheckPinPlaces(layout, *shape);
            CheckHotspotPlaces(layout, *shape);
            CheckCamera(layout, *shape);
        }
    }

private:
    // For problems in the layout's own file. Errors about the map or the layouts folder are pushed
    // directly, since they carry another file name.
    void Add(const RegionLayout& layout, int line, std::string message) {
        errors_.push_back({layout.file, line, std::move(message)});
    }

    static std::string PinName(const LayoutPin& pin) {
        return "pin " + std::string(ToString(pin.guardian));
    }

    // One pin per guardian, numbered 0, 1, 2, ... in the order the file lists
    // them, and each at the place its level has in the region.
    void CheckPins(const RegionLayout& layout) {
        std::map<EGuardian, int> seen;
        for (const LayoutPin& pin : layout.pins) {
            // The first pin of a guardian stays in the map, so each later one is reported with the
            // first one's line.
            const auto [it, added] = seen.emplace(pin.guardian, pin.line);
            if (!added) {
                Add(layout, pin.line,
                    "a second " + PinName(pin) + " (also at line " + std::to_string(it->second) +
                        ")");
            }
        }
        // Goes through the guardians rather than the pins, because only this way does a missing
        // one show up.
        for (EGuardian g : AllValues<EGuardian>()) {
            if (!seen.count(g)) {
                Add(layout, layout.line,
                    Name(layout.region) + " has no pin for " + std::string(ToString(g)));
            }
        }
        for (std::size_t i = 0; i < layout.pins.size(); ++i) {
            const LayoutPin& pin = layout.pins[i];
            if (pin.sortOrder == static_cast<std::int32_t>(i)) continue;
            Add(layout, pin.line,
                PinName(pin) + " has sortOrder " + std::to_string(pin.sortOrder) + " where " +
                    std::to_string(i) + " is due: pins are listed along the path, 0, 1, 2, ...");
            // One gap shifts every pin after it, so only the first is reported. With sortOrder 0,
            // 1, 3, 4 the pin at index 2 is named as having 3 where 2 is due, and the 4 behind it
            // is left alone.
            break;
        }
        // The expected count comes from the settings file, so it is compared only when that file
        // has loaded.
        if (w_.loaded.settings &&
            static_cast<std::int32_t>(layout.pins.size()) != c_.settings.levelsPerRegion) {
            Add(layout, layout.line,
                std::to_string(layout.pins.size()) + " pins; levelsPerRegion in " +
                    w_.settingsFile + " is " + std::to_string(c_.settings.levelsPerRegion));
        }
        // All that follows compares with the level list, so new checks that do not need levels
        // belong above this line.
        if (!w_.loaded.levels) return;
        // Runs by index because LevelLine finds a level's line by its position in the list.
        for (std::size_t i = 0; i < c_.levels.levelsList.size(); ++i) {
            const LevelData& level = c_.levels.levelsList[i];
            if (level.region != layout.region) continue;
            const LayoutPin* pin = layout.FindPin(level.guardian);
            // A level whose guardian has no pin is passed over, as the missing pin was reported
            // above.
            if (pin == nullptr || pin->sortOrder == level.sortOrder) continue;
            Add(layout, pin->line,
                PinName(*pin) + " has sortOrder " + std::to_string(pin->sortOrder) +
                    " but its level \"" + level.id + "\" (" + w_.levelsFile + ":" +
                    std::to_string(w_.LevelLine(i)) + ") has " + std::to_string(level.sortOrder) +
                    "; rerun zentaro-tool layout-regions");
        }
    }

    // Distances are measured in pin diameters, so the limits grow and shrink with the layout's
    // pinDiameter.
    void CheckPinPlaces(const RegionLayout& layout, const MapRegion& shape) {
        const float d = layout.pinDiameter;
        for (std::size_t i = 0; i < layout.pins.size(); ++i) {
            const LayoutPin& pin = layout.pins[i];
            CheckInside(layout, shape, pin.line, PinName(pin), pin.position,
                        d * LayoutRules::kPinBorderClearance);
            // Looking only at earlier pins visits each pair once and never compares a pin with
            // itself. The error lands on the later pin and names the earlier one's line.
            for (std::size_t j = 0; j < i; ++j) {
                const LayoutPin& other = layout.pins[j];
                const float apart = Distance(pin.position, other.position);
                // Pins exactly one diameter apart just touch and are allowed.
                if (apart < d) {
                    Add(layout, pin.line,
                        PinName(pin) + " is " + Fixed(apart) + " from " + PinName(other) +
                            " (line " + std::to_string(other.line) +
                            "); pins must be at least a pin diameter (" + Fixed(d) + ") apart");
                }
            }
        }
    }

    // Both ends of the allowed range are valid counts. This check and the one for repeated names
    // need no map, so they also run when the outline is missing.
    void CheckHotspotList(const RegionLayout& layout) {
        const auto n = static_cast<int>(layout.hotspots.size());
        if (n < LayoutRules::kMinHotspots || n > LayoutRules::kMaxHotspots) {
            Add(layout, layout.line,
                Name(layout.region) + " has " + std::to_string(n) + " hotspots; a region has " +
                    std::to_string(LayoutRules::kMinHotspots) + " to " +
                    std::to_string(LayoutRules::kMaxHotspots));
        }
        std::map<std::string, int> names;
        for (const LayoutHotspot& spot : layout.hotspots) {
            const auto [it, added] = names.emplace(spot.name, spot.line);
            if (!added) {
                Add(layout, spot.line,
                    "hotspot \"" + spot.name + "\" is listed twice (also at line " +
                        std::to_string(it->second) + ")");
            }
        }
    }

    // A hotspot has three separate limits, each a multiple of the pin diameter: to the border, to
    // every pin and to the hotspots listed before it. One spot can therefore get several errors.
    void CheckHotspotPlaces(const RegionLayout& layout, const MapRegion& shape) {
        const float d = layout.pinDiameter;
        for (std::size_t i = 0; i < layout.hotspots.size(); ++i) {
            const LayoutHotspot& spot = layout.hotspots[i];
            const std::string what = "hotspot \"" + spot.name + "\"";
            CheckInside(layout, shape, spot.line, what, spot.position,
                        d * LayoutRules::kHotspotBorderClearance);
            for (const LayoutPin& pin : layout.pins) {
                const float apart = Distance(spot.position, pin.position);
                if (apart < d * LayoutRules::kHotspotPinClearance) {
                    Add(layout, spot.line,
                        what + " is " + Fixed(apart) + " from " + PinName(pin) + " (line " +
                            std::to_string(pin.line) + "); it must keep " +
                            Fixed(d * LayoutRules::kHotspotPinClearance) + " clear of a pin");
                }
            }
            for (std::size_t j = 0; j < i; ++j) {
                const LayoutHotspot& other = layout.hotspots[j];
                const float apart = Distance(spot.position, other.position);
                if (apart < d * LayoutRules::kHotspotSpacing) {
                    Add(layout, spot.line,
                        what + " is " + Fixed(apart) + " from hotspot \"" + other.name +
                            "\"; hotspots must be at least " +
                            Fixed(d * LayoutRules::kHotspotSpacing) + " apart");
                }
            }
        }
    }

    // Shared by pins and hotspots; `what` names the item in the message and `clearance` is in map
    // units, already scaled by the caller.
    void CheckInside(const RegionLayout& layout, const MapRegion& shape, int line,
                     const std::string& what, Vec2 p, float clearance) {
        if (!PointInRegion(shape, p)) {
            Add(layout, line,
                what + " at " + Point(p) + " is outside " + Name(layout.region) + " on the map");
            // A point outside gets this one error; its distance to the border would add nothing
            // useful.
            return;
        }
        const float border = DistanceToBoundary(shape, p);
        if (border < clearance) {
            Add(layout, line,
                what + " at " + Point(p) + " is " + Fixed(border) + " from the border of " +
                    Name(layout.region) + "; it must keep " + Fixed(clearance) + " clear");
        }
    }

    void CheckCamera(const RegionLayout& layout, const MapRegion& shape) {
        const LayoutCamera& cam = layout.camera;
        const MapBounds region = RegionBounds(shape);
        const MapBounds& b = cam.bounds;
        // The region's box may touch the camera bounds but not cross them. Written as a negated
        // "contains" test, it also reports bounds that are not numbers, for which each comparison
        // is false.
        if (!(b.min.x <= region.min.x && b.min.y <= region.min.y && region.max.x <= b.max.x &&
              region.max.y <= b.max.y)) {
            Add(layout, cam.line,
                "the camera bounds " + Point(b.min) + " - " + Point(b.max) + " do not contain " +
                    Name(layout.region) + ", " + Point(region.min) + " - " + Point(region.max));
        }
        // Equal sizes are allowed, so a camera with a fixed zoom passes.
        if (!(cam.minSize <= cam.startSize && cam.startSize <= cam.maxSize)) {
            Add(layout, cam.line,
                "camera sizes must run minSize <= startSize <= maxSize, not " + Fixed(cam.minSize) +
                    ", " + Fixed(cam.startSize) + ", " + Fixed(cam.maxSize));
        }
        // The region map opens on the whole region, every pin in sight.
        const float whole = SizeToShow(region);
        // Only the lower limit matters here: a larger startSize still shows the whole region.
        if (cam.startSize < whole) {
            Add(layout, cam.line,
                "camera startSize " + Fixed(cam.startSize) + " does not show all of " +
                    Name(layout.region) + " on a portrait screen; it needs " + Fixed(whole));
        }
    }

    // Land is compared with each of the other three colours, but those are not compared with one
    // another.
    void CheckColours(const RegionLayout& layout) {
        const LayoutColors& k = layout.colors;
        const std::pair<const char*, const Color*> against[] = {
            {"water", &k.water}, {"border", &k.border}, {"path", &k.path}};
        for (const auto& [name, colour] : against) {
            if (ColourDistance(k.land, *colour) < kMinColourDistance) {
                Add(layout, k.line,
                    std::string("the ") + name + " colour is too close to the land colour");
            }
        }
    }

    const GameContent& c_;
    const ContentLocations& w_;
    ContentErrors& errors_;
};

}  // namespace

// Gives half the visible height needed to fit the box both ways. The width is divided by the
// screen's width-to-height ratio to turn it into a height: at a ratio of 0.5, a box 4 wide and 6
// high needs max(3, 2 / 0.5) = 4, so the width decides.
float SizeToShow(const MapBounds& b) {
    const float halfHeight = (b.max.y - b.min.y) * 0.5f;
    const float halfWidth = (b.max.x - b.min.x) * 0.5f;
    return std::max(halfHeight, halfWidth / LayoutRules::kScreenAspect);
}

void ValidateLayouts(const GameContent& content, const ContentLocations& locations,
                     ContentErrors& errors) {
    // Without maps there is nothing to lay out, and going on could report a missing layout for
    // every region.
    if (!locations.mapsPresent) return;
    LayoutChecker(content, locations, errors).Run();
}

}  // namespace zt::game
