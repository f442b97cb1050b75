/*
 * Assembles the world map's base layer: the map when there is data for it, then a header of three
 * counters filled from the progression and the player record. The pieces come back as plain
 * pointers in one struct, and the popup is added to that same struct by a later call so it can lie
 * above what is built in between. The counters' texts are written once here from the values at
 * build time.
 */
#include "game/maps/WorldMapScreen.hpp"

#include <string>

#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/level/LevelText.hpp"
#include "game/maps/RegionPopup.hpp"
#include "game/maps/WorldMapView.hpp"
#include "game/ui/DrawingImage.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/progress/Progression.hpp"
#include "rules/save/SaveRecords.hpp"

namespace zt::game {

namespace ui = engine::ui;
using EColor = engine::Color;
using engine::Node;
using engine::Rect;

namespace {

constexpr const char* kStar = "shape:star fill:#F5B400 stroke:#FFFFFF width:0.1";
constexpr const char* kRegion = "shape:hexagon fill:#60B278 stroke:#FFFFFF width:0.1";
constexpr const char* kCoin =
    "shape:circle fill:#F2C230 stroke:#C68A12 width:0.14 | shape:star fill:#C68A12 scale:0.5";

// A rounded chip with an icon and a number.
ui::Label& Counter(Node& bar, const char* name, float x, const char* icon,
                   const ScreenContext& context, const std::string& value) {
    // The icon is centred in the height (17 + 76 + 17 = 110), and the value starts at 104, 10
    // units after the icon ends at 94.
    Node& chip = uibuild::At(bar, name, {x, 0, 320, 110});
    auto& back = uibuild::Fill(chip, EColor{12, 16, 30, 150});
    back.SetCornerRadius(55);
    // Plain counters ignore taps; one that should respond must have this turned back on.
    back.SetRaycastTarget(false);
    Node& iconNode = uibuild::At(chip, "Icon", {18, 17, 76, 76});
    auto& picture = iconNode.AddComponent<DrawingImage>();
    picture.SetRaycastTarget(false);
    picture.SetPicture(icon);
    auto& label = uibuild::Text(uibuild::At(chip, "Value", {104, 0, 200, 110}), 54,
                                EColor::Rgb(255, 255, 255), ui::HorizontalAlign::Center);
    label.SetFontStyle(engine::FontStyle::Bold);
    // A long value shrinks from 54 down to 30 to stay on its single line.
    label.SetAutoSize(true, 30, 54);
    label.SetWrapping(false);
    level_text::ShowPlain(label, context, value);
    return label;
}

}  // namespace

WorldMapParts BuildWorldMapScene(Node& root, const ScreenContext& context) {
    WorldMapParts parts;
    // Without map data the map pointer stays null, but the header is still built, so callers must
    // test that pointer.
    if (context.content != nullptr && context.content->worldMap) {
        Node& mapNode = root.AddChild("Map");
        ui::RectTransform::Of(mapNode).Stretch();
        auto& map = mapNode.AddComponent<WorldMapView>();
        // The world node is created in the scene, not under the root, so it does not belong to the
        // root's subtree.
        Node& world = root.GetScene().CreateNode("WorldMapWorld");
        map.Setup(*context.content->worldMap, context.progression, world);
        parts.map = &map;
    }
    // These zeros stand when there is no progression, and the counters then read 0/0.
    int won = 0, total = 0, done = 0, regions = 0;
    if (const Progression* p = context.progression) {
        won = p->GetGainedStars();
        total = p->GetTotalStars();
        done = p->GetTotalCompletedRegions();
        regions = p->GetTotalRegions();
    }
    const int coins = context.player != nullptr ? context.player->coins : 0;
    // Left to right in every language: numbers read the same way.
    Node& bar = uibuild::At(root, "Header", {40, 50, 1000, 110});
    parts.stars = &Counter(bar, "StarsCounter", 0, kStar, context,
                           std::to_string(won) + "/" + std::to_string(total));
    parts.regions = &Counter(bar, "RegionsCounter", 340, kRegion, context,
                             std::to_string(done) + "/" + std::to_string(regions));
    parts.coins = &Counter(bar, "CoinsCounter", 680, kCoin, context, std::to_string(coins));
    return parts;
}

// Fills only the popup field, so it takes the struct returned by the scene build. Calling it
// earlier would put the popup beneath whatever is added to the root afterwards.
void BuildWorldMapPopup(WorldMapParts& parts, Node& root, const ScreenContext& context) {
    parts.popup = &BuildRegionPopup(root, context);
}

}  // namespace zt::game
