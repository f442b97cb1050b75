#pragma once
// How a level starts, written top to bottom as one timed sequence: wait until
// what loads in the background is there and the screen is in sight; the
// banner (name, number, limit, stars) until the player presses Play or taps;
// the intro zoom from the zoomed-out view to the play shot; then the board,
// the pause and the camera are the player's and the screen's BeginPlay runs.
// A tutorial may take the banner's place, but a Time level always shows it:
// the player is told the clock is coming before it runs. With reduce motion
// the waits go and the shot cuts; the banner still waits for the player.

#include <functional>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/Routine.hpp"
#include "game/debug/ScreenElement.hpp"

namespace zt::engine {
class Node;
}

namespace zt::game {

class BoardView;
class LevelPreviewPopup;
class LevelScreen;
class SoundPlayer;
struct GeneralSettings;
struct ScreenContext;

class LevelOpening final : public engine::Component, public ScreenPieces {
public:
    enum class Phase { Loading, Banner, Zoom, Playing };

    // True once everything the level waits for is there (null: at once).
    std::function<bool()> ready;
    // False when the level's start belongs to a tutorial (null: the banner shows).
    std::function<bool()> wantsBanner;

    // `banner` null: no banner. The delays come from `settings` (null: defaults).
    void Begin(LevelScreen& screen, BoardView& board, LevelPreviewPopup* banner,
               const GeneralSettings* settings, SoundPlayer* sounds);
    Phase Current() const { return phase_; }
    bool BannerShown() const { return bannerShown_; }

    // Raised as the phase changes, with the new one.
    engine::Event<Phase> OnPhase;

    const char* Activity() const override;

private:
    engine::Routine Run();
    void Enter(Phase phase);

    engine::Handle<LevelScreen> screen_;
    engine::Handle<BoardView> board_;
    engine::Handle<LevelPreviewPopup> banner_;
    SoundPlayer* sounds_ = nullptr;
    float pre_ = 0.3f, post_ = 0.3f;
    Phase phase_ = Phase::Loading;
    bool bannerShown_ = false;
    bool confirmed_ = false;
    bool shotDone_ = false;
    engine::Connection confirm_;
};

// The Game screen's opening on `root`: the banner over everything built so far
// and the sequence, waiting for the region's content and for the screen cover
// and loading screen to be gone.
LevelOpening& OpenLevel(engine::Node& root, const ScreenContext& context, LevelScreen& screen,
                        BoardView& board);

}  // namespace zt::game
