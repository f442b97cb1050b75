#pragma once
// The look of a settings toggle: a track that turns from grey to the "on"
// colour, a knob that slides to the end of the track, and the On/Off word
// beside it. It follows the toggle's animator: "On"/"Off" slide over their clip,
// the "_Auto" states show the end position at once. Without an animator it
// shows the toggle's value. Mirrored, the "on" end is the left one.

#include <string>

#include "engine/Component.hpp"
#include "engine/Handle.hpp"
#include "engine/render/Color.hpp"

namespace zt::engine {
class AnimatorComponent;
class Localization;
class Node;
}  // namespace zt::engine
namespace zt::engine::ui {
class Image;
class Label;
class Toggle;
}  // namespace zt::engine::ui

namespace zt::game {

class SettingsSwitchView final : public engine::Component {
public:
    engine::Handle<engine::ui::Toggle> toggle;
    engine::Handle<engine::AnimatorComponent> animator;
    engine::Handle<engine::ui::Image> track;
    engine::Handle<engine::Node> knob;
    engine::Handle<engine::ui::Label> stateLabel;
    engine::Localization* localization = nullptr;
    engine::Color offColor = engine::Color::Rgb(190, 184, 176);
    engine::Color onColor = engine::Color::Rgb(0, 158, 115);
    float knobOffX = 6;
    float knobOnX = 106;
    bool mirrored = false;

    // 0 at the "off" end, 1 at the "on" end.
    float Position();
    // Brings the look up to date now (it also does so every frame).
    void Refresh();

protected:
    void LateUpdate() override { Refresh(); }

private:
    int shownState_ = -1;
    std::string shownLanguage_;
};

}  // namespace zt::game
