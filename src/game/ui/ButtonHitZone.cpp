/*
 * Builds a child node at least as large as the button and forwards its pointer events to the
 * button's node. Awake settles the size first, then places the zone and subscribes the three
 * handlers. The connections are kept in members.
 */
#include "game/ui/ButtonHitZone.hpp"

#include <algorithm>

#include "engine/ui/EventSystem.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/util/Layer.hpp"

namespace zt::game {

void ButtonHitZone::Validate() {
    const engine::Vec2 own = engine::ui::RectTransform::Of(GetNode()).Size();
    // A width of 40 on a button 64 wide becomes 64, while 120 stays 120.
    width = std::max(width, own.x);
    height = std::max(height, own.y);
}

void ButtonHitZone::Awake() {
    Validate();
    engine::Node& button = GetNode();
    engine::Node& zone = button.AddChild(kZoneName);
    zone.SetLayer(Layer::UI);
    zone.GetTransform().position = {};
    zone.GetTransform().scale = engine::Vec3::One();
    engine::ui::RectTransform& rt = engine::ui::RectTransform::Of(zone);
    rt.Place({0.5f, 0.5f}, {0, 0}, {width, height});
    zone.AddComponent<engine::ui::EmptyGraphic>();
    auto& trigger = zone.AddComponent<engine::ui::EventTrigger>();
    // The handlers hold a handle, not a reference, and look the button up at each event, so an
    // event after the button is gone is dropped.
    const engine::Handle<engine::Node> target = button.GetHandle();
    down_ = trigger.onPointerDown.Subscribe([target](engine::ui::PointerEventData& data) {
        if (engine::Node* n = target.Get()) engine::ui::EventSystem::SendPointerDown(*n, data);
    });
    up_ = trigger.onPointerUp.Subscribe([target](engine::ui::PointerEventData& data) {
        if (engine::Node* n = target.Get()) engine::ui::EventSystem::SendPointerUp(*n, data);
    });
    click_ = trigger.onPointerClick.Subscribe([target](engine::ui::PointerEventData& data) {
        if (engine::Node* n = target.Get()) engine::ui::EventSystem::SendPointerClick(*n, data);
    });
    zone_ = zone.GetHandle();
}

}  // namespace zt::game
