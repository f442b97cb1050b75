#pragma once
// The interface state of one engine: its enabled canvases and selectables, and
// the stamps that tell its frame loop something changed. Held by the EngineLoop,
// so two engines in one process never see each other's interface.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace zt::engine::ui {

class Selectable;
class UiCanvas;

struct UiRegistry {
    std::vector<UiCanvas*> canvases;       // enabled, in enable order
    std::vector<UiCanvas*> drawOrder;      // DrawAll's list, kept to draw without allocating
    std::vector<Selectable*> selectables;  // enabled
    std::uint64_t enableCounter = 0;
    std::uint64_t changeStamp = 1;  // bumped by anything that changes what is drawn
    std::uint64_t groupsStamp = 1;  // bumped when a canvas group's interactability may change
    // Asked first about every key pressed; true keeps it from the focus and
    // the buttons (a board that plays by keys). Empty: nobody asks.
    std::function<bool(std::string_view)> keyTaker;
    const void* keyTakerOwner = nullptr;
    // Asked before the key taker: a layer over the screen (a dialogue line)
    // that takes a few keys while it is up and leaves the rest to the board.
    std::function<bool(std::string_view)> overlayKeys;
    const void* overlayKeysOwner = nullptr;
    // A right click (pressed and released without moving away) at a window
    // point; the right button never reaches the elements otherwise.
    std::function<void(float x, float y)> rightClickTaker;
    // Typed text, for the one field that has the keyboard.
    std::function<void(std::string_view)> textTaker;
    const void* textTakerOwner = nullptr;
    // Photo mode: controls and texts are left out of the drawing.
    bool hideInterface = false;
};

}  // namespace zt::engine::ui
