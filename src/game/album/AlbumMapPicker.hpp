#pragma once
// A small map of Italy in the album to choose the region by tapping it, beside
// the region grid: the chosen region in the guardian's colour, locked ones grey
// (and not chosen). Its picture camera pans with a finger that started on it and
// zooms with the wheel, never past Italy's box. The dump lists its regions as
// `albumregion:<Region>` so they never clash with the world map's `region:`.

#include <array>
#include <optional>
#include <vector>

#include "engine/Event.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Geometry.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "game/debug/ScreenElement.hpp"
#include "game/maps/MapShapes.hpp"
#include "rules/content/WorldMap.hpp"

namespace zt::game {

class AlbumMapPicker final : public engine::ui::Graphic,
                             public engine::ui::PointerClickHandler,
                             public engine::ui::BeginDragHandler,
                             public engine::ui::DragHandler,
                             public engine::ui::EndDragHandler,
                             public engine::ui::ScrollHandler,
                             public ScreenPieces {
public:
    engine::Event<ERegionType> OnRegionPicked;

    // Without a map it draws nothing and lists nothing.
    void Setup(const WorldMap* map);
    void SetOpen(ERegionType region, bool open);
    void SetChoice(ERegionType region, engine::Color colour);
    // The whole of Italy again.
    void ResetView();

    // The region under a canvas point, if any.
    std::optional<ERegionType> PickAt(engine::Vec2 canvas);
    MapFrame Frame();
    Vec2 Centre() const { return centre_; }
    float Size() const { return size_; }

    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;
    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;
    void OnScroll(engine::ui::PointerEventData& data) override;
    void AppendElements(std::vector<ScreenElement>& out, const ScreenSpace& space) const override;

private:
    struct Region {
        const MapRegion* data = nullptr;
        MapShape shape;
        bool open = false;
    };
    MapFrame Frame(const engine::Rect& view) const { return {centre_, size_, view}; }
    float FullSize() const;
    void KeepInBounds();

    const WorldMap* map_ = nullptr;
    std::vector<Region> regions_;
    std::optional<ERegionType> choice_;
    engine::Color choiceColour_ = engine::Color::Rgb(0, 114, 178);
    Vec2 centre_;
    float size_ = 1;
    int dragPointer_ = -2;  // none
    std::vector<engine::PointF> scratch_;
};

}  // namespace zt::game
