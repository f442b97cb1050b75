#pragma once
// The regions' names over the map, each under its region's mark, following
// the camera as it pans and zooms; shown and hidden by the Places button. They
// move only when the camera has, so a still map costs nothing.

#include <vector>

#include "engine/Component.hpp"
#include "engine/Handle.hpp"
#include "game/progress/ScreenContext.hpp"
#include "rules/content/WorldMap.hpp"
#include "rules/core/Enums.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Label;
}

namespace zt::game {

class WorldMapView;

class WorldMapHotspots final : public engine::Component {
public:
    engine::Handle<WorldMapView> map;

    // Every region of the map gets its name, in the context's language.
    void Build(const ScreenContext& context);
    void Toggle();
    bool Shown() const;
    void SetShown(bool shown);
    std::size_t Count() const { return labels_.size(); }

protected:
    void LateUpdate() override;

private:
    struct Name {
        ERegionType region;
        engine::Handle<engine::ui::Label> label;
    };
    void Place();
    std::vector<Name> labels_;
    Vec2 placedCentre_{1e9f, 1e9f};
    float placedSize_ = -1;
};

}  // namespace zt::game
