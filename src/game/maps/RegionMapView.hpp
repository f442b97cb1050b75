#pragma once
// A region map: the region drawn large from the map of Italy with its
// neighbours pale around it, the sea, the path from pin to pin and the
// hotspots, in the light of the region's progress (night, dawn, day by levels
// completed). The pins and the hotspot labels are UI elements under the view
// that follow their places as the camera moves; the pins appear one by one in
// level order. One finger drags the camera (its centre kept inside the
// layout's bounds), two fingers or the wheel zoom between the layout's sizes.

#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.hpp"
#include "engine/RoutineHost.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "game/debug/ScreenElement.hpp"
#include "game/maps/LevelPins.hpp"
#include "game/maps/MapLook.hpp"
#include "game/maps/MapShapes.hpp"
#include "rules/content/RegionLayout.hpp"

namespace zt::engine::ui {
class Label;
}

namespace zt::game {

class LevelPin;
class PinGraphic;

// A hotspot's name in a rounded label, its pointed corner on the place. The
// corner is the one nearest the screen's edge the place lies by, so the
// label leans into the screen.
enum class HotspotCorner { HighLeft, HighRight, LowLeft, LowRight };
const char* ToString(HotspotCorner corner);
// Left when x < half the width, else right; high when y (down) is at most half the height.
HotspotCorner CornerFor(engine::PointF at, const engine::Rect& view);

class HotspotLabel final : public engine::ui::Graphic {
public:
    HotspotCorner corner = HotspotCorner::HighLeft;
    void SetCorner(HotspotCorner c) {
        corner = c;
        Changed();
    }
    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;
};

// A hotspot's label on `parent`, sized to the name, placed later by
// PlaceHotspotLabel. `show` (may be empty) puts the name on its label.
struct HotspotLabelParts {
    HotspotLabel* label = nullptr;
    float width = 0;
};
HotspotLabelParts AddHotspotLabel(
    engine::Node& parent, const std::string& name,
    const std::function<void(engine::ui::Label&, const std::string&)>& show);
// Hangs the label off the canvas point `at` of the place, leaning into `own`
// (the parent's canvas rectangle).
void PlaceHotspotLabel(HotspotLabel& label, engine::PointF at, const engine::Rect& own,
                       float width);

class RegionMapView final : public engine::ui::Graphic,
                            public engine::ui::PointerDownHandler,
                            public engine::ui::PointerUpHandler,
                            public engine::ui::DragHandler,
                            public engine::ui::EndDragHandler,
                            public engine::ui::ScrollHandler,
                            public ScreenPieces {
public:
    static constexpr float kPinW = 120, kPinH = 150;  // canvas units
    static constexpr float kTipY = 0.86f;             // the drop's tip, of its height

    // The region's outline comes from `map` (may be null: only the layout's
    // pins and hotspots are drawn). `completion` 0..1 lights the map.
    void Setup(const RegionLayout& layout, const WorldMap* map, float completion);
    // Builds the level's pin at its layout place (none when the layout lacks
    // its guardian); hidden until revealed.
    LevelPin* AddPin(const PinInfo& info, engine::Color guardian);
    // How the pins' numbers and the labels' names reach their labels (shaped
    // for the language); without it they are set as they are.
    using TextShow = std::function<void(engine::ui::Label&, const std::string&)>;
    void SetTextShow(TextShow show) { show_ = std::move(show); }
    // A label per hotspot, named as the layout has it. Before the pins, which
    // are drawn over the labels.
    void AddHotspots();
    // Shows the pins one by one, `delay` seconds apart (real time), calling
    // `onReveal` as each appears.
    void RevealPins(float delay, std::function<void(LevelPin&)> onReveal);
    bool Revealing() const { return revealing_; }

    const std::vector<engine::Handle<LevelPin>>& Pins() const { return pins_; }
    const MapPalette& Palette() const { return palette_; }

    // The camera, world units; every move keeps to the limits.
    const MapCameraLimits& Limits() const { return limits_; }
    Vec2 CameraCentre() const { return centre_; }
    float CameraSize() const { return size_; }
    void SetCamera(Vec2 centre, float size);
    void PanCanvas(engine::Vec2 canvasDelta);
    void PinchCanvas(float distanceBefore, float distanceAfter);
    void WheelZoom(float notches);
    // Off while a popup is over the map.
    void SetInputEnabled(bool enabled);
    bool InputEnabled() const { return inputEnabled_; }

    // Where a world point is drawn, canvas units.
    engine::PointF ToCanvas(Vec2 world) const;
    HotspotCorner CornerOf(std::size_t hotspot) const;

    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    void OnScroll(engine::ui::PointerEventData& data) override;
    const char* Activity() const override { return revealing_ ? "pins appearing" : nullptr; }

protected:
    void LateUpdate() override;

private:
    struct Neighbour {
        MapShape shape;
        MapBounds bounds;
    };
    struct Hotspot {
        LayoutHotspot data;
        engine::Handle<HotspotLabel> label;
        float width = 0;
    };

    MapFrame Frame(const engine::Rect& view) const;
    void Show(engine::ui::Label& label, const std::string& text) const;
    void Place();
    engine::Routine Reveal(float delay, std::function<void(LevelPin&)> onReveal);

    const RegionLayout* layout_ = nullptr;
    MapShape region_;
    std::vector<Neighbour> neighbours_;
    std::vector<Vec2> path_;
    std::vector<Vec2> pinPlaces_;  // parallel to pins_
    std::vector<engine::Handle<LevelPin>> pins_;
    std::vector<Hotspot> hotspots_;
    MapCameraLimits limits_;
    MapPalette palette_ = NightPalette();
    engine::Color land_, sea_, border_, pathColor_, neighbour_;
    int phase_ = 0, phases_ = 6;
    Vec2 centre_;
    float size_ = 10;
    // What the pins and labels were last placed for: a still camera moves nothing.
    struct Placed {
        engine::Rect own;
        Vec2 centre;
        float size = 0, widths = 0;
        std::size_t pins = 0;
        friend bool operator==(const Placed&, const Placed&) = default;
    };
    Placed placed_;
    bool inputEnabled_ = true;
    bool revealing_ = false;
    MapDrags drags_;
    std::vector<engine::PointF> scratch_;
    TextShow show_;
};

}  // namespace zt::game
