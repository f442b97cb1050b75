#pragma once
// Small pieces the popup builders put together: a child placed by its top-left
// corner, a coloured image, a label, the chevron and cross marks of round
// buttons, and the dimmed-screen-and-paper frame every popup opens in.

#include "engine/math/Rect.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Label.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Image;
}

namespace zt::game::uibuild {

inline constexpr engine::Color kDim{16, 20, 28, 150};
inline constexpr engine::Color kPaper = engine::Color::Rgb(251, 248, 242);
inline constexpr engine::Color kInk = engine::Color::Rgb(38, 36, 33);
inline constexpr engine::Color kMuted = engine::Color::Rgb(112, 104, 94);

// The smallest text size, in canvas units: 14 window pixels on a 540 x 960
// phone, half the canvas; nothing a player must read is drawn smaller.
inline constexpr float kSmallestText = 28;

// A star not (yet) won: hollow, so it differs from a won one by more than colour.
inline constexpr const char* kStarNotWon = "shape:star fill:#FFFFFF00 stroke:#9C9283 width:0.12";

// A child at `r`, measured from the parent's top-left corner.
engine::Node& At(engine::Node& parent, const char* name, const engine::Rect& r);

engine::ui::Image& Fill(engine::Node& n, engine::Color c);

// A label that lets taps through to what lies under it.
engine::ui::Label& Text(engine::Node& n, float size, engine::Color c, engine::ui::HorizontalAlign h,
                        engine::ui::VerticalAlign v = engine::ui::VerticalAlign::Middle);

// A white chevron in a round button, its box `x` units from the button's left edge;
// `right` points it towards the end of the line.
engine::ui::Image& Chevron(engine::Node& button, float x, bool right);

// The faint disc of a close button with its white cross; returns the disc.
engine::ui::Image& CloseMark(engine::Node& button);

struct PopupFrame {
    engine::Node& root;
    engine::Node& panel;
};

// A hidden root that fades in and out (its ShowHideAnimation) over a dimmed
// screen, with the rounded paper panel at `panel`.
PopupFrame PaperPopup(engine::Node& parent, const char* name, const engine::Rect& panel);

}  // namespace zt::game::uibuild
