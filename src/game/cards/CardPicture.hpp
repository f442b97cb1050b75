#pragma once
// The picture of a knowledge card, drawn from data instead of an image file:
// the card's region filled in the guardian's secondary colour and edged in its
// primary colour, the neighbouring regions pale around it, a pin where the
// card's place is, and the guardian's emblem in a badge in the top-right corner.
// The region is fitted into the element's rectangle with a margin (the pin is
// always inside the fit); north is up.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vec2.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Geometry.hpp"
#include "engine/ui/Graphic.hpp"
#include "rules/content/WorldMap.hpp"
#include "rules/core/GeneralSettings.hpp"

namespace zt::game {

class CardPicture final : public engine::ui::Graphic {
public:
    struct Look {
        engine::Color seaTop = engine::Color::Rgb(226, 238, 243);
        engine::Color seaBottom = engine::Color::Rgb(203, 223, 232);
        engine::Color otherLand = engine::Color::Rgb(240, 236, 226);
        engine::Color otherCoast = engine::Color::Rgb(190, 184, 170);
        engine::Color land = engine::Color::Rgb(240, 228, 66);
        engine::Color coast = engine::Color::Rgb(230, 159, 0);
        engine::Color pin = engine::Color::Rgb(230, 159, 0);
    };

    // The whole map gives the neighbours; `region` picks the card's own. A region
    // the map lacks leaves the picture empty.
    void SetRegion(const WorldMap* map, ERegionType region);
    void ClearRegion();
    // In map units; none hides the pin.
    void SetPin(std::optional<Vec2> place);
    void SetEmblem(Drawing emblem);
    const Look& GetLook() const { return look_; }
    void SetLook(const Look& look);

    bool HasPicture() const { return region_ != nullptr; }
    // Where the pin's tip lands in the element's own space (the rectangle given).
    std::optional<engine::Vec2> PinPoint(const engine::Rect& rect) const;

    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;

private:
    struct Ring {
        std::vector<engine::PointF> points;  // map units, closing point dropped
        std::vector<std::int32_t> triangles;
        bool hole = false;
    };
    struct Shape {
        std::vector<Ring> rings;
        MapBounds bounds;  // map units
    };
    struct Fit {
        float scale = 1;
        engine::PointF offset;  // screen = offset + (x, -y) * scale
    };

    static Shape Triangulate(const MapRegion& region);
    Fit FitInto(const engine::Rect& rect) const;
    // `step` is the shortest edge drawn, in the rectangle's units: a coastline
    // keeps no more detail than a thumbnail can show.
    void DrawShape(engine::Canvas& canvas, const Shape& shape, const Fit& fit, engine::Color fill,
                   engine::Color edge, float edgeWidth, engine::Color hole, float step);
    void DrawPin(engine::Canvas& canvas, engine::PointF tip, float size);

    const WorldMap* map_ = nullptr;
    const MapRegion* region_ = nullptr;
    Shape own_;
    std::vector<Shape> others_;  // triangulated once per map
    const WorldMap* othersOf_ = nullptr;
    std::optional<Vec2> pin_;
    Drawing emblem_;
    Look look_;
    std::vector<engine::PointF> scratch_;
};

}  // namespace zt::game
