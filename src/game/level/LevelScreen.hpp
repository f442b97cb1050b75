#pragma once
// Hosts one attempt on the Game screen: what happens when the path is
// complete (progression applied and saved once, the completed popup) or the
// attempt fails (the game-over popup), and the pause. The attempt ends once:
// a second completion or failure is ignored. Also what the driver's dump says
// about the level.

#include <nlohmann/json.hpp>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "game/level/BoardBuilder.hpp"
#include "game/progress/ScreenContext.hpp"

namespace zt::game {

class LevelScreen final : public engine::Component {
public:
    // Where the popups' buttons lead: the state decides.
    engine::Event<> OnNextSelected;
    engine::Event<> OnRetrySelected;
    engine::Event<> OnAlbumSelected;
    engine::Event<> OnExitSelected;

    // `play` must have a board.
    void Host(const LevelPlay& play, const ScreenContext& context);

    // The attempt's end, from the board (or a debug command): each runs only
    // while the attempt is still on.
    void Complete();
    void Fail();

    // Stops only the level's clock; the game clock runs on.
    void Pause();
    void Resume();

    bool Ended() const { return completed_ || failed_; }
    bool Completed() const { return completed_; }
    bool Failed() const { return failed_; }
    bool Paused() const;
    const LevelPlay& Play() const { return play_; }

    // The dump's "level" object.
    nlohmann::ordered_json Summary() const;

private:
    LevelPlay play_;
    ScreenContext context_;
    bool completed_ = false;
    bool failed_ = false;
};

}  // namespace zt::game
