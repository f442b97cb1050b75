#pragma once
// The cinematics' illustrated scenes, drawn by our code: Italy as its crystals
// go out, the stairs up to the doorway, Elio in its light, the five guardians'
// emblems, the crystals, the route from Veneto, the map; in the outro the
// regions lighting up one by one, the guardians around a bright Italy, and the
// lantern. A scene has a progress 0..1 (its clip's) and an idle clock for the
// gentle motion that stands still with reduce motion.

#include <memory>
#include <vector>

#include "engine/render/Color.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/story/ItalyShapes.hpp"
#include "rules/core/GeneralSettings.hpp"

namespace zt::game {

struct GameContent;

enum class CinematicScene {
    Dusk,
    Stairs,
    Doorway,
    Guardians,
    Crystals,
    Route,
    Map,
    Lighting,
    Gathered,
    Lantern
};

// What the scenes are drawn from, made once per cinematic.
struct CinematicCast {
    ItalyShapes italy;
    std::vector<ERegionType> route;  // the regions in the order the journey takes them
    std::vector<Drawing> guardians;  // emblems, in EGuardian order
    std::vector<engine::Color> guardianColors;
    Drawing elio, lantern;

    // From the content's map, regions and settings; what is missing is left out.
    static std::shared_ptr<CinematicCast> From(const GameContent* content);
};

class CinematicPicture final : public engine::ui::Graphic {
public:
    void SetCast(std::shared_ptr<CinematicCast> cast);
    void SetScene(CinematicScene scene, float progress);
    CinematicScene Scene() const { return scene_; }
    float Progress() const { return progress_; }
    // Seconds of idle motion (kept still under reduce motion by the caller).
    void SetIdle(float seconds);
    float Idle() const { return idle_; }

    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;

private:
    void DrawSky(engine::Canvas& canvas, const engine::RectF& box, engine::Color top,
                 engine::Color bottom) const;
    void DrawItaly(engine::Canvas& canvas, const engine::RectF& box, float lit, float palette);
    void DrawCrystals(engine::Canvas& canvas, float unit, float lit, float glow) const;
    void DrawStairs(engine::Canvas& canvas, const engine::RectF& box, float climb) const;
    void DrawDoorway(engine::Canvas& canvas, const engine::RectF& box) const;
    // On a ring of `radius`, each emblem `size` of it; `arrive` brings them in.
    void DrawGuardians(engine::Canvas& canvas, engine::PointF centre, float radius, float arrive,
                       float size) const;
    void DrawRoute(engine::Canvas& canvas, float unit, float drawn) const;
    void DrawMap(engine::Canvas& canvas, const engine::RectF& box, float open);
    void DrawLantern(engine::Canvas& canvas, const engine::RectF& box, float flame) const;

    std::shared_ptr<CinematicCast> cast_;
    CinematicScene scene_ = CinematicScene::Dusk;
    float progress_ = 0;
    float idle_ = 0;
};

}  // namespace zt::game
