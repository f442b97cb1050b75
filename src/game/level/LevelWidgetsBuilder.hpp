#pragma once
// Builds the level's widgets on the 1080 x 1920 reference canvas, for the level
// screen to host: the limit bar, the boost and coin displays, and the five
// popups (hidden until shown). Every widget takes its services from the
// context; the bar follows the attempt.

#include "engine/math/Rect.hpp"
#include "game/progress/ScreenContext.hpp"

namespace zt::engine {
class Node;
}

namespace zt::game {

class BoostUI;
class BuyBoostPopup;
class CoinUI;
class CompletedPopup;
class GameOverPopup;
class LevelAttempt;
class LimitBar;
class OutOfPopup;
class PausePopup;

struct LevelWidgetsLayout {
    static constexpr engine::Rect kLimitBar{60, 70, 960, 150};
    static constexpr engine::Rect kCoins{60, 240, 250, 90};
    static constexpr engine::Rect kBoost{820, 1660, 200, 200};
    // Popup panels.
    static constexpr engine::Rect kCompleted{90, 320, 900, 1260};
    static constexpr engine::Rect kGameOver{90, 420, 900, 1080};
    static constexpr engine::Rect kOutOf{90, 480, 900, 960};
    static constexpr engine::Rect kBuyBoost{90, 480, 900, 960};
    static constexpr engine::Rect kPause{170, 640, 740, 640};
};

struct LevelWidgets {
    LimitBar* limitBar = nullptr;
    BoostUI* boost = nullptr;
    CoinUI* coins = nullptr;
    CompletedPopup* completed = nullptr;
    GameOverPopup* gameOver = nullptr;
    OutOfPopup* outOf = nullptr;
    BuyBoostPopup* buyBoost = nullptr;
    PausePopup* pause = nullptr;
};

// The limit bar at `r`, not yet initialised.
LimitBar& BuildLimitBar(engine::Node& parent, const engine::Rect& r);
// `pressable` false: a display only (inside a popup that has its own buttons).
BoostUI& BuildBoostUI(engine::Node& parent, const engine::Rect& r, const ScreenContext& context,
                      bool pressable = true);
CoinUI& BuildCoinUI(engine::Node& parent, const engine::Rect& r, const ScreenContext& context);

CompletedPopup& BuildCompletedPopup(engine::Node& parent, const ScreenContext& context);
GameOverPopup& BuildGameOverPopup(engine::Node& parent, const ScreenContext& context);
OutOfPopup& BuildOutOfPopup(engine::Node& parent, const ScreenContext& context);
BuyBoostPopup& BuildBuyBoostPopup(engine::Node& parent, const ScreenContext& context);
PausePopup& BuildPausePopup(engine::Node& parent, const ScreenContext& context);

// Everything, for the session's current level: the bar follows `attempt`, the
// boost and coins are configured, the popups wait for their Configure and Show.
LevelWidgets BuildLevelWidgets(engine::Node& parent, const ScreenContext& context,
                               LevelAttempt& attempt);

}  // namespace zt::game
