#pragma once
// The settings popup's layout on the 1080 x 1920 reference canvas: a dimmed
// screen and a rounded panel with a header band (title, close button), four
// option rows (name, On/Off word, sliding switch), the language selector
// (previous, name, next) and the credits and story buttons. Every text goes
// through the localization; right to left, the rows, arrows and switches mirror.
// The popup node starts inactive; Configure() then Show() opens it.

#include "engine/math/Rect.hpp"

namespace zt::engine {
class Node;
struct AnimatorDescription;
}  // namespace zt::engine

namespace zt::game {

class SettingsHost;
class SettingsPopup;

struct SettingsPopupLayout {
    static constexpr engine::Rect kPanel{100, 300, 880, 1320};
    // Relative to the panel.
    static constexpr engine::Rect kHeader{0, 0, 880, 150};
    static constexpr float kRowTop = 190;
    static constexpr float kRowStep = 140;
    static constexpr engine::Rect kRow{40, 0, 800, 120};  // y is the row's own
    static constexpr engine::Rect kLanguageTitle{40, 765, 800, 60};
    static constexpr engine::Rect kLanguageRow{40, 835, 800, 130};
    static constexpr engine::Rect kCredits{140, 1030, 600, 110};
    static constexpr engine::Rect kStory{140, 1165, 600, 110};
};

// One state per toggle trigger ("On", "Off", "OnAuto", "OffAuto"), each reached
// from any state by its trigger; "On" and "Off" play for `slideSeconds`.
engine::AnimatorDescription SettingsToggleAnimator(float slideSeconds = 0.2f);

// Builds the popup under `parent` (a canvas or an element filling it), working
// on `host` (its record, words and taps); without one the options read off.
SettingsPopup& BuildSettingsPopup(engine::Node& parent, SettingsHost* host);

}  // namespace zt::game
