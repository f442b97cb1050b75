/*
 * Builds one name chip for each region in the map data and keeps a handle to its label. A late
 * update compares the map's camera with the centre and size last used, and only on a difference
 * moves the chips to their regions' current canvas rectangles. Hiding and showing switch the whole
 * node and discard the remembered size, which forces a fresh placement.
 */
#include "game/maps/WorldMapHotspots.hpp"

#include "engine/Node.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/level/LevelText.hpp"
#include "game/maps/WorldMapView.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/LocalizationKey.hpp"

namespace zt::game {

namespace ui = engine::ui;

namespace {
constexpr float kW = 300, kH = 56;
}

void WorldMapHotspots::Build(const ScreenContext& context) {
    // Without map data no chips are made, and toggling then only switches an empty node.
    if (context.content == nullptr || !context.content->worldMap) return;
    for (const MapRegion& region : context.content->worldMap->regions) {
        const std::string name = "Hotspot" + std::string(ToString(region.region));
        // The zero position is temporary; placement sets the real one from the camera.
        engine::Node& node = uibuild::At(GetNode(), name.c_str(), {0, 0, kW, kH});
        auto& back = uibuild::Fill(node, engine::Color{12, 16, 30, 190});
        back.SetCornerRadius(kH * 0.5f);
        back.SetRaycastTarget(false);
        auto& label = uibuild::Text(uibuild::At(node, "Name", {12, 0, kW - 24, kH}), 30,
                                    engine::Color::Rgb(255, 255, 255), ui::HorizontalAlign::Center);
        label.SetAutoSize(true, 18, 30);
        label.SetWrapping(false);
        level_text::ShowPlain(
            label, context,
            context.Translate(LocalizationKey::Format(LocalizationKey::RegionName, region.region)));
        labels_.push_back({region.region, engine::MakeHandle(&label)});
    }
}

bool WorldMapHotspots::Shown() const {
    return GetNode().ActiveSelf();
}

void WorldMapHotspots::SetShown(bool shown) {
    GetNode().SetActive(shown);
    // A size of -1 matches no real camera size, so the next late update places the names even if
    // the camera stood still.
    placedSize_ = -1;
}

void WorldMapHotspots::Toggle() {
    SetShown(!Shown());
}

void WorldMapHotspots::LateUpdate() {
    const WorldMapView* view = map.Get();
    if (view == nullptr) return;
    if (view->CameraCentre() == placedCentre_ && view->CameraSize() == placedSize_) return;
    Place();
}

void WorldMapHotspots::Place() {
    WorldMapView* view = map.Get();
    if (view == nullptr) return;
    placedCentre_ = view->CameraCentre();
    placedSize_ = view->CameraSize();
    // Regions come in canvas coordinates but chips are placed relative to this node, so its origin
    // is subtracted. With the node at 0,0 and a region box at x 400, y 600, 120 wide and 90 high,
    // the chip goes to x 400 + 60 - 150 = 310 and y 690.
    const engine::Rect own = ui::RectTransform::Of(GetNode()).CanvasBounds();
    for (const Name& name : labels_) {
        ui::Label* label = name.label.Get();
        const auto box = view->RegionCanvasRect(name.region);
        if (label == nullptr || !box) continue;
        // The handle points at the text; its parent is the chip with the background, and that is
        // what moves.
        engine::Node* chip = label->GetNode().Parent();
        if (chip == nullptr) continue;
        // Under the region's mark, centred on it.
        ui::RectTransform::Of(*chip).Place(
            {0, 0}, {box->x + box->w * 0.5f - kW * 0.5f - own.x, box->y + box->h - own.y},
            {kW, kH});
    }
}

}  // namespace zt::game
