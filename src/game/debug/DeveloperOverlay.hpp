#pragma once
// The testers' panel over every screen, opened with F1 when the game runs with
// --verbose: the frame rate and one button per debug option, each pressable
// only on the screen it acts on. Never built for a player.

#include <array>

#include "engine/Component.hpp"
#include "engine/Handle.hpp"
#include "game/debug/DebugOptions.hpp"

namespace zt::engine {
class EngineLoop;
class Node;
}  // namespace zt::engine
namespace zt::engine::ui {
class Button;
class Label;
}  // namespace zt::engine::ui

namespace zt::game {

// "{0} FPS", the number changing once per refreshTime.
class FpsDisplay final : public engine::Component {
public:
    float refreshTime = 0.5f;
    engine::Handle<engine::ui::Label> label;
    // One frame of `dt` seconds; a frame with no time (a held clock, the
    // first frame) changes nothing.
    void Step(float dt);
    int Shown() const { return avgFramerate_; }

protected:
    void Update() override;

private:
    float timer_ = 0;
    int avgFramerate_ = 0;
};

class DeveloperOverlay final : public engine::Component {
public:
    std::array<engine::Handle<engine::ui::Button>, kDebugOptions.size()> buttons;

    void Toggle();

protected:
    void Update() override;
};

// On the controller's node (it outlives every screen); hidden until F1.
void BuildDeveloperOverlay(engine::Node& parent, int sortOrder);
// F1: shows or hides the panel; false when there is none (no --verbose).
bool ToggleDeveloperOverlay(engine::EngineLoop& engine);

}  // namespace zt::game
