#pragma once
// The land around a level's board: its region of Italy and the neighbours,
// drawn from the map under the board's own camera, centred on the level's pin
// and large enough that the region frames the zoomed-out board. The scenery is
// night, and lit in day colours through the cut-out of the board's area in
// play (seen between its tiles and in its empty cells), with a warm edge.
// It moves and zooms with the board's camera; it has no motion of its own.
// During the outro it shows the region's hotspots, labelled as on the region
// map, on their places.

#include <string>
#include <vector>

#include "base/Int2.hpp"
#include "engine/Handle.hpp"
#include "engine/math/Rect.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Geometry.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/maps/MapLook.hpp"
#include "game/maps/RegionMapView.hpp"
#include "rules/content/WorldMap.hpp"

namespace zt::engine {
class Node;
}

namespace zt::game {

class BoardView;
class LevelData;
struct GameContent;

class LevelScenery final : public engine::ui::Graphic {
public:
    // The level's region and its neighbours, around the level's pin (the
    // region's centre without one). False, with `problem` set, when the content
    // has no map or no such region: the scenery then draws a plain night.
    bool Build(const GameContent& content, const LevelData& level, std::string& problem);
    // The board whose camera the scenery is seen through.
    void Follow(BoardView& board);

    bool Built() const { return !regions_.empty(); }
    std::size_t RegionCount() const { return regions_.size(); }
    ERegionType Region() const { return region_; }
    // Map units to board units, once the board's view is known (0 before).
    float Scale() const { return scale_; }
    // The region's hotspot labels, on `layer` (a full-screen node drawn over
    // the board; the scenery's own node until then), hidden until shown.
    void PutHotspotsOn(engine::Node& layer);
    void ShowHotspots(bool shown);
    bool HotspotsShown() const { return hotspotsShown_; }
    std::size_t HotspotCount() const { return hotspots_.size(); }
    HotspotLabel* HotspotAt(std::size_t i) const { return hotspots_[i].label.Get(); }
    // Where a map point is drawn now, canvas units; false before the board's view is known.
    bool CanvasPoint(Vec2 map, engine::PointF& at);

    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;

protected:
    void LateUpdate() override;

private:
    struct Hotspot {
        std::string name;
        Vec2 place;
        engine::Handle<HotspotLabel> label;
        float width = 0;
    };
    // This frame's map-to-canvas transform, from the board's camera.
    bool Frame();
    struct Ring {
        std::vector<engine::PointF> points;  // map units
        std::vector<std::int32_t> triangles;
        bool hole = false;
    };
    struct Piece {
        ERegionType region;
        MapBounds bounds;
        std::vector<Ring> rings;
    };
    void DrawLand(engine::Canvas& canvas, const MapPalette& palette, const engine::Rect& view,
                  engine::Color ownLand);

    std::vector<Piece> regions_;  // the level's own first
    std::vector<Hotspot> hotspots_;
    engine::Handle<engine::Node> hotspotLayer_;
    bool hotspotsShown_ = false;
    ERegionType region_ = ERegionType::Veneto;
    Int2 active_{0, 0};
    Vec2 centre_;
    float mainHeight_ = 1;  // of the region's largest ring, map units
    float scale_ = 0;
    engine::Color ownDay_ = engine::Color::Rgb(226, 210, 160);
    engine::Handle<BoardView> board_;
    std::vector<engine::PointF> scratch_;
    // The transform of this frame: map point to canvas.
    engine::PointF origin_;
    float unitsToCanvas_ = 1;
    engine::PointF ToCanvas(engine::PointF map) const;
};

// The scenery at `r` on the reference canvas, built for the session's current
// level (a plain night when it cannot be: the problem is logged).
LevelScenery& BuildLevelScenery(engine::Node& parent, const GameContent* content,
                                const LevelData* level, const engine::Rect& r);

}  // namespace zt::game
