#pragma once
// How a level view shows the world: its orthographic camera, looking straight
// down on the board, drawn into a rectangle of the canvas. The pieces that live
// in the world (the orb, the creature) draw themselves through it, so the board
// view that hosts them decides where and how large the world appears.
//
// A board view hosts them so: both on world nodes; once its tiles exist it calls
// Orb::Setup and PathEndCreature::Place with the same BoardGeometry; it sends
// the orb's Reached to PathEndCreature::OrbReached; on completion it calls
// PathCompleted, then Orb::Walk after its walk-focus shot; its Draw calls every
// piece's DrawWorld after the tiles and every DrawOverlay last (a
// WorldPieceList does both), and it redraws while a piece NeedsRedraw.
// WillCatch says whether to wait for the catch's end.

#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/Camera.hpp"
#include "engine/Component.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Handle.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/platform/TextShaper.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/render/Geometry.hpp"

namespace zt::game {

struct WorldView {
    // The camera's screen is `rect`: its screenSize must be the rectangle's size.
    const engine::Camera* camera = nullptr;
    engine::Rect rect;                     // canvas space
    engine::TextShaper* shaper = nullptr;  // for the few texts drawn over the world
    float deviceScale = 1;                 // device pixels per canvas unit
    // Seen from above, height cannot show by itself: it lifts a thing up the
    // screen by this share, and its shadow stays on the ground.
    static constexpr float kLiftOnScreen = 0.35f;

    float PixelsPerUnit() const {
        return camera == nullptr ? 1.0f : rect.h / (camera->orthographicSize * 2.0f);
    }
    engine::PointF Ground(engine::Vec3 world) const {
        const engine::Vec3 s = camera->WorldToScreen({world.x, 0.0f, world.z});
        return {rect.x + s.x, rect.y + s.y};
    }
    // A point in the world with its height shown as a lift.
    engine::PointF ToCanvas(engine::Vec3 world) const {
        engine::PointF p = Ground(world);
        p.y -= world.y * kLiftOnScreen * PixelsPerUnit();
        return p;
    }
    // Ground coordinates (x, z) to the canvas, for things simulated on the ground.
    engine::Affine2D GroundToCanvas() const {
        const engine::PointF o = Ground({0, 0, 0});
        const engine::PointF ex = Ground({1, 0, 0});
        const engine::PointF ez = Ground({0, 0, 1});
        return {ex.x - o.x, ex.y - o.y, ez.x - o.x, ez.y - o.y, o.x, o.y};
    }
};

// The slow loops of pieces at rest (the orb's pulse, the wisp's sway) redraw at
// a low rate while the player is about, and rest with motion off or once the
// level has been left alone a while. True when the loop runs this frame; it
// then asks for the frame of its next redraw.
inline constexpr double kIdleLoopsAfterInput = 8.0;
inline bool IdleLoopRuns(engine::EngineLoop& engine, bool reduceMotion, float sinceDrawn,
                         float redrawEvery) {
    if (reduceMotion || engine.SecondsSinceInput() > kIdleLoopsAfterInput) return false;
    engine.WakeWithin(static_cast<double>(std::max(0.0f, redrawEvery - sinceDrawn)));
    return true;
}

// A thing of the level's world that a board view draws: the world part under
// the camera, then what stands in front of the whole view (a cover, a panel).
class WorldPiece {
public:
    virtual ~WorldPiece() = default;
    virtual void DrawWorld(engine::Canvas& canvas, const WorldView& view) const = 0;
    virtual void DrawOverlay(engine::Canvas& canvas, const WorldView& view) const {
        (void)canvas;
        (void)view;
    }
    // Something moves: the view has to be drawn again next frame.
    virtual bool NeedsRedraw() const = 0;
    // Where it would be drawn, for the driver's dump, which may come with no
    // frame drawn (headless): `toScreen` maps the view's canvas to window pixels.
    using ToScreen = std::function<engine::Vec2(engine::Vec2)>;
    virtual void Locate(const WorldView& view, const ToScreen& toScreen) const {
        (void)view;
        (void)toScreen;
    }
};

// The pieces a view draws, held by handle: a piece destroyed before the view
// (the orb of a level being left) is skipped, never read.
class WorldPieceList {
public:
    template <typename T>
    void Add(const T& piece) {
        static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<WorldPiece, T>);
        pieces_.push_back(engine::Handle<engine::Component>(&piece));
    }
    void DrawWorld(engine::Canvas& canvas, const WorldView& view) const {
        for (const auto& h : pieces_) {
            if (const WorldPiece* p = Resolve(h)) p->DrawWorld(canvas, view);
        }
    }
    void DrawOverlay(engine::Canvas& canvas, const WorldView& view) const {
        for (const auto& h : pieces_) {
            if (const WorldPiece* p = Resolve(h)) p->DrawOverlay(canvas, view);
        }
    }
    void Locate(const WorldView& view, const WorldPiece::ToScreen& toScreen) const {
        for (const auto& h : pieces_) {
            if (const WorldPiece* p = Resolve(h)) p->Locate(view, toScreen);
        }
    }
    bool NeedsRedraw() const {
        for (const auto& h : pieces_) {
            if (const WorldPiece* p = Resolve(h); p != nullptr && p->NeedsRedraw()) return true;
        }
        return false;
    }

private:
    static const WorldPiece* Resolve(const engine::Handle<engine::Component>& h) {
        const engine::Component* c = h.Get();
        return c != nullptr && c->IsActiveAndEnabled() ? dynamic_cast<const WorldPiece*>(c)
                                                       : nullptr;
    }
    std::vector<engine::Handle<engine::Component>> pieces_;
};

}  // namespace zt::game
