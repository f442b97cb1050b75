#pragma once
// The game's scenes, registered by name: the splash, each screen's main scene
// with its view, and the region scenes added on top ("03_RegionMap_{0}",
// "04_Game_{0}", "ZT_AdditiveContent_{0}"). Screens fill in their content
// later; for now each shows a plain face (ScreenFaces.hpp). Every screen is
// built with the run's context; the controller registers them at start-up.

#include <string>

#include "engine/math/Vec2.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Label.hpp"

namespace zt::engine {
class Node;
class SceneManager;
}  // namespace zt::engine

namespace zt::game {

struct GameContent;
struct ScreenContext;

struct SceneNames {
    static constexpr const char* Intro = "01_Intro";
    static constexpr const char* WorldMap = "02_WorldMap";
    static constexpr const char* RegionMap = "03_RegionMap";
    static constexpr const char* Game = "04_Game";
    static constexpr const char* Outro = "05_Outro";
    static constexpr const char* Credits = "06_Credits";
};

// What `context` points to outlives every scene built (the controller's run).
void RegisterGameScenes(engine::SceneManager& scenes, const ScreenContext& context);

// A screen's canvas: a full-screen background and a title (a localization key,
// translated by the context's table). Answers the canvas node.
engine::Node& BuildScreenCanvas(engine::Node& root, const std::string& titleKey, int sortOrder,
                                const ScreenContext& screens);

// A centred single label of the screen canvases, `y` from the canvas centre.
engine::ui::Label& CenteredLabel(engine::Node& parent, const std::string& name, float y,
                                 engine::Vec2 size, float fontSize, engine::Color color);

}  // namespace zt::game
