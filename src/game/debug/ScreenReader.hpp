#pragma once
// The screen as data, for the headless driver: what the player sees and can
// tap (a walk over the UI canvases, plus the pieces of ScreenPieces
// components) and whether the game is waiting for the player. Handed the
// engine and its UI event system by the program; knows no platform.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/debug/ScreenElement.hpp"

namespace zt::engine {
class EngineLoop;
}
namespace zt::engine::ui {
class EventSystem;
class Label;
class UiCanvas;
}  // namespace zt::engine::ui

namespace zt::game {

// The smallest font size `label` draws, in window pixels (0: nothing laid out);
// DrawnPixelsField is the dump's `px`, in tenths.
float DrawnPixels(const engine::ui::Label& label, const engine::ui::UiCanvas& canvas);
double DrawnPixelsField(const engine::ui::Label& label, const engine::ui::UiCanvas& canvas);

class ScreenReader {
public:
    // `events` answers where a tap lands; null: every interactable control counts as reachable.
    ScreenReader(engine::EngineLoop& engine, const engine::ui::EventSystem* events);

    // What the game is busy with, or empty when it waits for the player.
    std::string Activity() const;
    bool WaitsForPlayer() const { return Activity().empty(); }

    // The flow state's name ("Preloading" before the flow has started).
    std::string StateName() const;
    // Every visible element, topmost first, ids filled in.
    std::vector<ScreenElement> Elements(int width, int height) const;
    // The dump line's object: frame, time, state, settled, language, size, elements.
    nlohmann::ordered_json Dump(int width, int height) const;

private:
    struct Busy {
        std::string what;         // empty: waiting for the player
        bool transition = false;  // a screen change: taps reach nothing
    };
    Busy FindActivity() const;

    engine::EngineLoop& engine_;
    const engine::ui::EventSystem* events_;
};

}  // namespace zt::game
