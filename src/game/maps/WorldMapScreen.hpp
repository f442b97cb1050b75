#pragma once
// The world map's own pieces on the screen's 1080 x 1920 canvas: the map of
// Italy filling it (its camera and colliders in a node of the scene outside the
// canvas), the header with the stars, the completed regions and the coins, and
// the region popup (hidden). The screen's face adds its buttons and wires them.

#include "game/progress/ScreenContext.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Label;
}

namespace zt::game {

class RegionPopup;
class WorldMapView;

struct WorldMapParts {
    WorldMapView* map = nullptr;  // null without map data
    RegionPopup* popup = nullptr;
    engine::ui::Label* stars = nullptr;
    engine::ui::Label* regions = nullptr;
    engine::ui::Label* coins = nullptr;
};

// The map goes under `root` first (drawn below everything); call BuildWorldMapPopup
// after the screen's buttons so the popup lies over them.
WorldMapParts BuildWorldMapScene(engine::Node& root, const ScreenContext& context);
void BuildWorldMapPopup(WorldMapParts& parts, engine::Node& root, const ScreenContext& context);

class WorldMapFace;
// Over the map, under the popups: the unlock burst, the counters' tooltips.
void BuildWorldMapOverlays(WorldMapFace& face, WorldMapParts& parts, engine::Node& root,
                           const ScreenContext& context);
// Above everything, built last: the crystal panel and the splash picture.
void BuildWorldMapTopLayers(WorldMapFace& face, engine::Node& root, const ScreenContext& context);

}  // namespace zt::game
