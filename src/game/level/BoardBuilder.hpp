#pragma once
// Builds the board of the session's current level for a level screen to host:
// the view at `r` on the reference canvas, its tiles and camera in a world
// node of the parent's scene, its look from the level's guardian, and the
// barriers dissolving (and input stopping) when the attempt completes.

#include "engine/math/Rect.hpp"
#include "game/level/BoardView.hpp"
#include "game/level/LevelWidgetsBuilder.hpp"
#include "game/progress/ScreenContext.hpp"

namespace zt::engine {
class Node;
}

namespace zt::game {

class LevelAttempt;
class LevelData;

struct BoardLayout {
    static constexpr engine::Rect kBoard{0, 340, 1080, 1300};
};

// `level` is the one `attempt` plays.
BoardView& BuildBoard(engine::Node& parent, const ScreenContext& context, LevelAttempt& attempt,
                      const LevelData& level, const engine::Rect& r = BoardLayout::kBoard,
                      BoardTuning tuning = {});

struct LevelPlay {
    BoardView* board = nullptr;       // null: the session has no current level
    LevelAttempt* attempt = nullptr;  // owned by the board
    LevelWidgets widgets;
};

// The session's current level, playable: a fresh attempt owned by the board
// (which runs its clock), the board, and the level's widgets over it.
LevelPlay PlayCurrentLevel(engine::Node& parent, const ScreenContext& context,
                           const engine::Rect& r = BoardLayout::kBoard);

}  // namespace zt::game
