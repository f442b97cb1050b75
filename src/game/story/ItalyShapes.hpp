#pragma once
// Italy for the cinematics: every region of the world map triangulated once,
// fitted into a box (north up) and filled region by region in a colour the
// scene picks, so a scene can light the regions one after another. The same
// map data and palettes the world map draws with.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Rect.hpp"
#include "engine/render/Canvas.hpp"
#include "rules/content/WorldMap.hpp"

namespace zt::game {

class ItalyShapes {
public:
    // A missing map leaves nothing to draw.
    void Setup(const WorldMap* map);
    bool Empty() const { return regions_.empty(); }
    std::size_t Count() const { return regions_.size(); }
    ERegionType RegionAt(std::size_t index) const { return regions_[index].region; }

    // Fits the country into `box` with a margin; later calls draw in that fit.
    void FitInto(const engine::RectF& box, float margin);
    // The region's centre in the fitted box; the box's centre for a region the map lacks.
    engine::PointF Centre(ERegionType region) const;
    // `fill` gives each region's colour; holes show `water`, edges `coast`.
    void Draw(engine::Canvas& canvas, const std::function<engine::Color(ERegionType)>& fill,
              engine::Color coast, engine::Color water, float edgeWidth) const;

private:
    struct Ring {
        std::vector<engine::PointF> points;  // map units, closing point dropped
        std::vector<std::int32_t> triangles;
        bool hole = false;
    };
    struct Region {
        ERegionType region = ERegionType::Veneto;
        std::vector<Ring> rings;
        Vec2 centre;
    };
    engine::PointF ToBox(Vec2 p) const;
    engine::PointF ToBox(engine::PointF p) const { return ToBox(Vec2{p.x, p.y}); }

    std::vector<Region> regions_;
    MapBounds bounds_;
    engine::RectF box_;
    float scale_ = 1;
    engine::PointF offset_;
    mutable std::vector<engine::PointF> scratch_;
};

}  // namespace zt::game
