#pragma once
// The testers' swipe code on the world map: eight swipes, none more than
// timeBetweenKeyPress after the last, all within timeForCode, open a hidden
// popup where the code text is typed. Only with the developer tools on
// (--verbose): the code is written in the game's data, so a player's build
// must not answer it.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/input/Touch.hpp"
#include "game/ui/UIPopup.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class InputField;
}

namespace zt::game {

struct ScreenContext;
class View_WorldMap;

using engine::ESwipeDirection;

// The timing rules of the sequence, apart from any frame or view.
class CheatSequence {
public:
    static constexpr std::array<ESwipeDirection, 8> kCode = {
        ESwipeDirection::Up,   ESwipeDirection::Up,   ESwipeDirection::Down,
        ESwipeDirection::Down, ESwipeDirection::Left, ESwipeDirection::Right,
        ESwipeDirection::Left, ESwipeDirection::Right};

    float timeBetweenKeyPress = 1.0f;
    float timeForCode = 5.0f;

    // One frame's scaled time; once the game is completed the timers stand
    // still, so a half-entered code no longer runs out.
    void Advance(float dt, bool gameCompleted);
    // True when this swipe completes the code (which then starts over).
    bool TestNextKey(std::optional<ESwipeDirection> key);
    int Matched() const { return index_; }
    // Scaled seconds until a half-entered code runs out (infinity when none is).
    double SecondsLeft() const;

private:
    float sinceStart_ = 0;
    float sinceLast_ = 0;
    int index_ = 0;
};

// The sequence on a scene's clock, calling the world map view on completion.
class CheatCode final : public engine::Component {
public:
    std::string codeName = "Swipe code";
    CheatSequence sequence;
    std::function<bool()> gameCompleted;
    engine::Event<> OnSequenceCompleted;

    void TestNextKey(std::optional<ESwipeDirection> key);

protected:
    void Update() override;
};

class CheatPopup final : public UIPopup {
public:
    engine::Handle<engine::ui::InputField> codeInputField;
    engine::Handle<engine::ui::Button> codeConfirmButton;
    engine::Event<std::string> onCheatCodeConfirmed;

    void Configure();
    // Gives the field the keyboard.
    void Activate();
    // Empties the field and keeps the keyboard on it.
    void Clear();
    void SelectConfirm();

private:
    engine::Connection confirm_;
    engine::Connection submit_;
};

// The swipe code and its popup on the world map's root: swipes from `swipes`,
// the popup over the map, a confirmed text equal to the game's code raising
// the view's OnUnlockSelected. Nothing is built without the developer tools or
// with an empty code (an empty entry would otherwise unlock everything).
CheatPopup* AttachCheatCode(engine::Node& root, View_WorldMap& view,
                            engine::Event<ESwipeDirection>& swipes, const ScreenContext& ctx);

}  // namespace zt::game
