#pragma once
// Italy seen through an orthographic camera: the twenty regions as filled
// polygons with their borders, each in its state (locked ones dimmed under a
// padlock, completed ones under a crystal, the one to play next outlined), the
// sea and the borders lit for the player's progress, the sun and the moon on
// their arc. A tap casts a ray against the regions' colliders on kLayer; one
// finger drags the camera inside the map's bounds, two fingers or the wheel
// zoom. Arrows move a keyboard focus between regions, Enter selects it.
// The dump lists every region, in window pixels around its label anchor.

#include <functional>
#include <optional>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/RoutineHost.hpp"
#include "engine/input/Touch.hpp"
#include "engine/render/Geometry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/debug/ScreenElement.hpp"
#include "game/maps/MapLook.hpp"
#include "game/maps/MapShapes.hpp"
#include "rules/content/WorldMap.hpp"

namespace zt::game {

class Progression;
class WorldMapKeys;

class WorldMapView final : public engine::ui::Graphic,
                           public engine::ui::PointerDownHandler,
                           public engine::ui::PointerUpHandler,
                           public engine::ui::PointerClickHandler,
                           public engine::ui::DragHandler,
                           public engine::ui::EndDragHandler,
                           public engine::ui::ScrollHandler,
                           public ScreenPieces {
public:
    static constexpr const char* kLayer = "MapElement";
    static constexpr float kFlightSeconds = 0.7f;

    // Builds the camera and the regions' colliders under `worldRoot` (a node
    // outside the canvas). States and light follow `progression` (null: all locked).
    void Setup(const WorldMap& map, const Progression* progression, engine::Node& worldRoot);
    // States, highlight and light again from the progression.
    void Refresh();

    // A region was tapped or chosen with the keyboard.
    engine::Event<ERegionType> OnRegionSelected;
    // A one-finger stroke across the map (the testers' swipe code listens).
    engine::Event<engine::ESwipeDirection> OnSwipe;

    // Off: taps, drags and keys leave the map alone (a popup is over it).
    void SetInputEnabled(bool enabled);
    bool InputEnabled() const { return inputEnabled_; }

    RegionState StateOf(ERegionType region) const;
    std::optional<ERegionType> Highlighted() const { return highlighted_; }
    std::optional<ERegionType> Focused() const { return focused_; }
    const MapPalette& Palette() const { return palette_; }
    int Phase() const { return phase_; }

    // The camera flies to frame the region (cuts with reduced motion), then
    // `onDone`. A region the map lacks still calls `onDone`.
    void FocusRegion(ERegionType region, std::function<void()> onDone = {});
    bool Flying() const { return flying_; }

    // What a tap at this canvas point hits.
    std::optional<ERegionType> PickAt(engine::Vec2 canvas);
    // Where the region's anchor box is drawn, canvas units / window pixels.
    std::optional<engine::Rect> RegionCanvasRect(ERegionType region);
    std::optional<engine::Rect> RegionScreenRect(ERegionType region);

    // Camera in world units; moves keep to the limits.
    engine::Camera* GetCamera() const { return camera_.Get(); }
    const MapCameraLimits& Limits() const { return limits_; }
    Vec2 CameraCentre() const;
    float CameraSize() const;
    void PanCanvas(engine::Vec2 canvasDelta);
    void PinchCanvas(float distanceBefore, float distanceAfter);
    void WheelZoom(float notches);

    // Keyboard: the nearest region that way; false when there is none.
    bool MoveFocus(engine::ui::MoveDirection direction);
    void SubmitFocus();

    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    void OnScroll(engine::ui::PointerEventData& data) override;

    void AppendElements(std::vector<ScreenElement>& out, const ScreenSpace& space) const override;
    const char* Activity() const override { return flying_ ? "camera flight" : nullptr; }

protected:
    void Update() override;

private:
    struct Region {
        const MapRegion* data = nullptr;
        MapShape shape;
        MapBounds bounds, mainBounds;  // all its land / its largest ring
        float anchorRadius = 1;        // world units of free land around the label anchor
        RegionState state = RegionState::Locked;
    };

    void SyncCamera() const;
    float Aspect();
    Vec2 ClampCentre(Vec2 centre, float size);
    void KeepInBounds();
    engine::Vec2 ToView(engine::Vec2 canvas);
    const Region* Find(ERegionType region) const;
    void StartPulse();
    engine::Routine Fly(Vec2 centre, float size, std::function<void()> onDone);
    engine::Routine Pulse();
    void DrawRegion(engine::Canvas& canvas, const Region& region, engine::Color fill,
                    const engine::Rect& rect);
    void DrawOutline(engine::Canvas& canvas, const Region& region, float width, engine::Color color,
                     const engine::Rect& rect);
    void DrawSky(engine::Canvas& canvas, const engine::Rect& rect);
    engine::Rect AnchorBox(const Region& region, const engine::Rect& view) const;
    MapFrame Frame(const engine::Rect& view) const;
    engine::PointF ToCanvas(Vec2 world, const engine::Rect& view) const;

    const Progression* progression_ = nullptr;
    engine::Handle<engine::Camera> camera_;
    std::vector<Region> regions_;
    MapCameraLimits limits_;
    MapPalette palette_ = NightPalette();
    int phase_ = 0;
    int phases_ = 21;
    std::optional<ERegionType> highlighted_;
    std::optional<ERegionType> focused_;
    bool inputEnabled_ = true;
    bool flying_ = false;
    bool fitted_ = false;
    engine::RoutineHandle flight_;
    engine::RoutineHandle pulseRoutine_;
    float pulse_ = 0;  // 0..1 of the highlight's breath; still when nothing moves
    MapDrags drags_;
    std::vector<std::int32_t> down_;  // pointers pressed on the map
    bool twoFingers_ = false;         // the touch under way has had a second finger
    std::vector<engine::PointF> scratch_;
    engine::Handle<WorldMapKeys> keys_;
};

// The map's keyboard focus as a control over the focused region: arrows move
// between regions while it is selected, Enter selects the focused region. The
// dump lists it as "focus:map" with the region and whether the keys are on it
// (a tap does not reach it: the region under it takes the tap).
class WorldMapKeys final : public engine::ui::Selectable, public ScreenMark {
public:
    engine::Handle<WorldMapView> map;
    bool OnMove(engine::ui::MoveDirection direction) override;
    void OnSubmit() override;
    void Mark(ScreenElement& element) const override;
};

}  // namespace zt::game
