#pragma once
// One thing on the screen a player can tap or must read, as the headless
// driver's dump lists it, and the interface through which screens with pieces
// outside the UI canvases (board tiles, map pins, the orb) add theirs and say
// what the player is waiting for.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Rect.hpp"

namespace zt::game {

struct ScreenElement {
    // Empty: the reader makes it from the kind and the key or the name.
    std::string id;
    std::string kind;
    std::string name;   // the node's name: the id when there is no key
    std::string path;   // its parent's name and its own: the id when the name is shared
    std::string key;    // localization key of the text shown, if any
    std::string text;   // as drawn, in the current language
    engine::Rect rect;  // window pixels
    bool enabled = false;
    // The kind's own fields ("on", "value", "name", "cell", ...).
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
};

// What a screen's pieces are given to place themselves in the window.
struct ScreenSpace {
    int width = 0, height = 0;  // window pixels
    // A screen change is under way: nothing reacts to a tap.
    bool transition = false;
};

// Implemented by components whose pieces live in world space (a board view, a
// map): the dump and settle find them on the active nodes of the loaded scenes.
class ScreenPieces {
public:
    virtual ~ScreenPieces() = default;
    // Appends the pieces shown now in drawing order (the last drawn is on top).
    // A component on a UI element's node is asked where that element is drawn;
    // one elsewhere, below every canvas.
    virtual void AppendElements(std::vector<ScreenElement>& out, const ScreenSpace& space) const {
        (void)out;
        (void)space;
    }
    // What the player is waiting for (a piece turning, the orb walking, a line
    // being written out), or null. Idle loops are not activity.
    virtual const char* Activity() const { return nullptr; }
};

// Implemented by components on UI elements that the dump lists as a kind of
// their own (a quiz answer, a pointing hand): the reader makes the element from
// the node (as a control when it is one) and lets the mark name it.
class ScreenMark {
public:
    virtual ~ScreenMark() = default;
    // Sets the element's kind and the kind's fields, and its id when the
    // reader's own would not be stable.
    virtual void Mark(ScreenElement& element) const = 0;
};

}  // namespace zt::game
