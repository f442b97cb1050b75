/*
 * Turns the world map's rings into triangulated pieces once, then paints them on each Draw through
 * a transform taken from the board's camera. Build gathers pieces, hotspots, centre and main
 * height in map units, and Follow supplies the board. Frame derives scale, origin and
 * units-to-canvas from both, and ToCanvas gives current positions only after Frame has returned
 * true, so Draw, LateUpdate and CanvasPoint call it first. Draw paints the land twice: at night
 * over the whole rectangle, then by day clipped to the area in play. Build must come before
 * PutHotspotsOn, which makes labels from the hotspots it collected.
 */
#include "game/level/LevelScenery.hpp"

#include <algorithm>
#include <cmath>

#include "base/Log.hpp"
#include "engine/Camera.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/render/Tessellate.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/cards/CardEmblem.hpp"
#include "game/level/BoardView.hpp"
#include "game/ui/UiBuild.hpp"
#include "rules/content/ContentTables.hpp"
#include "rules/core/LevelData.hpp"

namespace zt::game {

using EColor = engine::Color;
using engine::PointF;

namespace {

// The region's height against the zoomed-out view's: a little more, so it
// frames the board with its own coast and borders.
constexpr float kRegionOverView = 1.3f;
// Neighbours farther than this many region heights from the pin stay undrawn.
constexpr float kNeighbourReach = 1.5f;

// The comparisons are inclusive, so boxes that merely touch count as overlapping and a neighbour
// exactly at the reach is kept.
bool Overlap(const MapBounds& a, const MapBounds& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

// Height of the ring with the largest positive signed area. Holes wind the other way and have a
// negative area, so they never win; with no positive ring the height stays 1.
float MainRingHeight(const MapRegion& region) {
    float best = 0, height = 1;
    for (const MapRing& ring : region.polygons) {
        const float area = RingSignedArea(ring);
        if (area <= best || ring.empty()) continue;
        best = area;
        float lo = ring.front().y, hi = ring.front().y;
        for (const Vec2 p : ring) {
            lo = std::min(lo, p.y);
            hi = std::max(hi, p.y);
        }
        // Kept above zero because Frame divides by it.
        height = std::max(1e-3f, hi - lo);
    }
    return height;
}

}  // namespace

bool LevelScenery::Build(const GameContent& content, const LevelData& level, std::string& problem) {
    regions_.clear();
    // The labels are nodes of their own, so clearing the list alone would leave them on the layer.
    for (Hotspot& h : hotspots_) {
        if (HotspotLabel* label = h.label.Get()) label->GetNode().Destroy();
    }
    hotspots_.clear();
    region_ = level.region;
    active_ = level.activeDimensions;
    // Both early returns leave the pieces empty, which is what makes Frame fail and Draw fall back
    // to the plain night.
    if (!content.worldMap) {
        problem = "no world map loaded";
        return false;
    }
    const WorldMap& map = *content.worldMap;
    const MapRegion* own = map.Find(level.region);
    if (own == nullptr || own->polygons.empty()) {
        problem = "the world map has no " + std::string(ToString(level.region));
        return false;
    }
    centre_ = own->centre;
    const auto index = static_cast<std::size_t>(level.region);
    // The region's enum value is the index, and the entry's own region is checked as well. If they
    // disagree, the region's centre stays in use and no hotspots are added, rather than taking
    // another region's.
    if (index < content.regionLayouts.size()) {
        const RegionLayout& layout = content.regionLayouts[index];
        if (layout.region == level.region) {
            if (const LayoutPin* pin = layout.FindPin(level.guardian)) centre_ = pin->position;
            ownDay_ = ToEngineColor(layout.colors.land);
            for (const LayoutHotspot& h : layout.hotspots)
                hotspots_.push_back({h.name, h.position, {}, 0});
        }
    }
    mainHeight_ = MainRingHeight(*own);
    // A main ring 4 units high gives a reach of 6, so neighbours are looked for in a box 12 units
    // wide and high around the centre.
    const float reach = mainHeight_ * kNeighbourReach;
    const MapBounds near{{centre_.x - reach, centre_.y - reach},
                         {centre_.x + reach, centre_.y + reach}};
    std::vector<std::int32_t> scratch;
    auto add = [&](const MapRegion& r) {
        Piece piece;
        piece.region = r.region;
        piece.bounds = RegionBounds(r);
        for (const MapRing& ring : r.polygons) {
            Ring out;
            // A closed ring repeats its first point at the end; that copy is dropped, so five
            // stored points become four corners. Rings left with fewer than three have no area and
            // are skipped.
            const std::size_t n =
                ring.size() > 1 && ring.front() == ring.back() ? ring.size() - 1 : ring.size();
            for (std::size_t i = 0; i < n; ++i) out.points.push_back({ring[i].x, ring[i].y});
            if (out.points.size() < 3) continue;
            out.hole = RingSignedArea(ring) < 0.0f;
            engine::EarClip(out.points, out.triangles, scratch);
            piece.rings.push_back(std::move(out));
        }
        regions_.push_back(std::move(piece));
    };
    add(*own);
    for (const MapRegion& r : map.regions) {
        if (r.region != level.region && Overlap(RegionBounds(r), near)) add(r);
    }
    Changed();
    return true;
}

// May be called again to move the labels to another layer: the old ones are destroyed and new ones
// take the current shown state. They get their places later, from LateUpdate, which needs the
// width kept here.
void LevelScenery::PutHotspotsOn(engine::Node& layer) {
    hotspotLayer_ = engine::MakeHandle(&layer);
    for (Hotspot& h : hotspots_) {
        if (HotspotLabel* old = h.label.Get()) old->GetNode().Destroy();
        const HotspotLabelParts made = AddHotspotLabel(layer, h.name, {});
        made.label->GetNode().SetActive(hotspotsShown_);
        h.label = engine::MakeHandle(made.label);
        h.width = made.width;
    }
}

void LevelScenery::ShowHotspots(bool shown) {
    hotspotsShown_ = shown;
    for (Hotspot& h : hotspots_) {
        if (HotspotLabel* label = h.label.Get()) label->GetNode().SetActive(shown);
    }
    // Places the labels at once, so they don't appear where the camera last had them. The flag
    // must be set before, or LateUpdate returns early.
    if (shown) LateUpdate();
}

// Looks the board up afresh on each call and fails without pieces, board, camera or a positive
// view size.
bool LevelScenery::Frame() {
    BoardView* board = board_.Get();
    engine::Camera* cam = board != nullptr ? board->GetCamera() : nullptr;
    if (regions_.empty() || cam == nullptr || cam->orthographicSize <= 0) return false;
    // Worked out only while it is 0, from the zoomed-out shot and not the current zoom. A
    // zoomed-out size of 5 shows 10 board units; times 1.3 over a main height of 4 gives 3.25
    // board units per map unit.
    if (scale_ <= 0)
        scale_ = board->ZoomOutShot().orthographicSize * 2 * kRegionOverView / mainHeight_;
    // Seen through the board's camera: its screen is the board's rectangle.
    const engine::Rect boardRect = board->GetRectTransform().CanvasBounds();
    // The map's centre sits at the board world's origin, so that point's canvas position anchors
    // the whole map.
    const engine::Vec3 s = cam->WorldToScreen({0, 0, 0});
    origin_ = {boardRect.x + s.x, boardRect.y + s.y};
    // With a board rectangle 1000 high and a camera size of 5, a board unit is 100 canvas units;
    // at scale 3.25 a map unit is 325.
    unitsToCanvas_ = (boardRect.h / (cam->orthographicSize * 2)) * scale_;
    return true;
}

bool LevelScenery::CanvasPoint(Vec2 map, PointF& at) {
    if (!Frame()) return false;
    at = ToCanvas({map.x, map.y});
    return true;
}

// The labels follow the camera as the outro zooms out.
void LevelScenery::LateUpdate() {
    engine::Node* layer = hotspotLayer_.Get();
    // Frame is tested last, so the transform is not worked out while there are no labels to place.
    if (!hotspotsShown_ || hotspots_.empty() || layer == nullptr || !Frame()) return;
    const engine::Rect own = engine::ui::RectTransform::Of(*layer).CanvasBounds();
    for (Hotspot& h : hotspots_) {
        if (HotspotLabel* label = h.label.Get())
            PlaceHotspotLabel(*label, ToCanvas({h.place.x, h.place.y}), own, h.width);
    }
}

void LevelScenery::Follow(BoardView& board) {
    board_ = engine::MakeHandle(&board);
    // The land shows where no tile is.
    board.SetBackdrop(EColor{0, 0, 0, 0});
    Changed();
}

// Map y grows upwards and canvas y downwards, hence the minus. With the centre at (0, 0), the
// origin at (500, 800) and 100 canvas units per map unit, (1, 2) lands on (600, 600).
PointF LevelScenery::ToCanvas(PointF map) const {
    return {origin_.x + (map.x - centre_.x) * unitsToCanvas_,
            origin_.y - (map.y - centre_.y) * unitsToCanvas_};
}

void LevelScenery::DrawLand(engine::Canvas& canvas, const MapPalette& palette,
                            const engine::Rect& view, EColor ownLand) {
    canvas.FillRect({view.x, view.y, view.w, view.h}, palette.sea);
    engine::StrokeStyle edge;
    edge.width = std::clamp(unitsToCanvas_ * 0.08f, 1.5f, 5.0f);
    edge.closed = true;
    edge.join = engine::LineJoin::Bevel;
    for (const Piece& piece : regions_) {
        // The flipped y makes the top left corner come from the smallest x and the largest y.
        // Pieces wholly outside the view are skipped.
        const PointF a = ToCanvas({piece.bounds.min.x, piece.bounds.max.y});
        const PointF b = ToCanvas({piece.bounds.max.x, piece.bounds.min.y});
        if (b.x < view.x || a.x > view.x + view.w || b.y < view.y || a.y > view.y + view.h)
            continue;
        const bool own = piece.region == region_;
        const EColor land = own ? ownLand : engine::Lerp(palette.land, palette.sea, 0.35f);
        // Land first, holes second: a hole listed before its outer ring would otherwise be painted
        // over.
        for (int pass = 0; pass < 2; ++pass) {
            for (const Ring& ring : piece.rings) {
                if (ring.hole != (pass == 1)) continue;
                // All points are kept here, because the triangles index into them; only the
                // outline below may be thinned.
                scratch_.clear();
                for (const PointF p : ring.points) scratch_.push_back(ToCanvas(p));
                canvas.FillPolygon(scratch_, ring.triangles, pass == 0 ? land : palette.sea);
            }
        }
        for (const Ring& ring : piece.rings) {
            scratch_.clear();
            for (const PointF p : ring.points) {
                const PointF at = ToCanvas(p);
                // No more detail than a pixel and a half shows.
                if (!scratch_.empty() &&
                    std::hypot(at.x - scratch_.back().x, at.y - scratch_.back().y) < 1.5f)
                    continue;
                scratch_.push_back(at);
            }
            // A ring that shrinks to fewer than three distinct points on screen keeps its fill but
            // gets no outline.
            if (scratch_.size() >= 3)
                canvas.StrokePolyline(scratch_, edge,
                                      own ? palette.border : palette.border.Faded(0.5f));
        }
    }
}

void LevelScenery::Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) {
    engine::Canvas& canvas = context.canvas;
    const MapPalette night = NightPalette();
    if (!Frame()) {
        canvas.FillRect({rect.x, rect.y, rect.w, rect.h}, night.sea);
        return;
    }
    // Frame has just succeeded, so the board and its camera exist.
    BoardView* board = board_.Get();
    engine::Camera* cam = board->GetCamera();
    const engine::Rect boardRect = board->GetRectTransform().CanvasBounds();
    const auto toCanvas = [&](engine::Vec3 world) {
        const engine::Vec3 s = cam->WorldToScreen(world);
        return PointF{boardRect.x + s.x, boardRect.y + s.y};
    };

    canvas.PushClip({rect.x, rect.y, rect.w, rect.h});
    DrawLand(canvas, night, rect, engine::Lerp(night.land, ownDay_, 0.18f));

    // The light of the area in play, a little past its edge.
    const BoardGeometry& g = board->Geometry();
    // The last active cell: 8 by 9 cells end at (7, 8). An empty area is treated as one cell.
    const Int2 last{std::max(0, active_.x - 1), std::max(0, active_.y - 1)};
    const PointF a = toCanvas(g.CellCenter({0, 0})), b = toCanvas(g.CellCenter(last));
    const float px = g.cellSize * boardRect.h / (cam->orthographicSize * 2);
    const float m = px * 0.4f;
    // The corners are sorted, so it doesn't matter which way rows run on the canvas. Eight columns
    // of 100 units have outer centres 700 apart; with 40 added on each side the light is 780 wide.
    const engine::Rect lit{std::min(a.x, b.x) - m, std::min(a.y, b.y) - m,
                           std::fabs(b.x - a.x) + m * 2, std::fabs(b.y - a.y) + m * 2};
    canvas.PushClip({lit.x, lit.y, lit.w, lit.h});
    DrawLand(canvas, DayPalette(), lit, ownDay_);
    canvas.PopClip();
    // A soft warm edge where the light meets the night.
    for (int k = 1; k <= 3; ++k) {
        const float grow = px * 0.06f * static_cast<float>(k);
        canvas.StrokeRoundedRect({lit.x - grow, lit.y - grow, lit.w + grow * 2, lit.h + grow * 2},
                                 engine::CornerRadii::All(px * 0.2f + grow), px * 0.07f,
                                 EColor{255, 222, 160, static_cast<std::uint8_t>(110 / k)});
    }
    canvas.PopClip();
}

// Without content or level Build is not run and nothing is logged; the scenery still exists and
// draws the plain night.
LevelScenery& BuildLevelScenery(engine::Node& parent, const GameContent* content,
                                const LevelData* level, const engine::Rect& r) {
    engine::Node& node = uibuild::At(parent, "Scenery", r);
    auto& scenery = node.AddComponent<LevelScenery>();
    scenery.SetRaycastTarget(false);
    std::string problem;
    if (content != nullptr && level != nullptr && !scenery.Build(*content, *level, problem))
        Log::Warning("Level scenery for " + level->id + ": " + problem);
    scenery.PutHotspotsOn(node);
    return scenery;
}

}  // namespace zt::game
