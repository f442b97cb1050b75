#pragma once
// What follows a solved path on the Game screen, in this order: the camera
// closes on the board; the orb walks the secondary path, then the primary
// one, to the victory burst; on a first completion the creature flees (one
// end) or hops and is caught, its crystal going into the row of region slots;
// the outro zooms out and, after its delay, the card preview counts down; the
// level's card opens (previous and next among the level's cards), flies into
// the album when it is new, and the completed popup opens.
//
// One timed sequence, with the outro's delayed steps in one of their own: Skip
// (armed half a second into the outro) stops those, puts the camera at its
// zoomed-out pose and leaves the preview to be pressed. Everything timed dies
// with this component. The card and the completed popup open once per attempt.
// A level with no card shows the card popup saying so, and nothing flies.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/Scheduler.hpp"
#include "game/debug/ScreenElement.hpp"
#include "game/progress/ScreenContext.hpp"
#include "rules/core/PillData.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Button;
}

namespace zt::game {

class BoardView;
class CardFlight;
class CompletedPopup;
class LevelAttempt;
class LevelScenery;
class Orb;
class PathEndCreature;
class PillPopup;
class PillPreviewButton;

class LevelEnding final : public engine::Component, public ScreenPieces {
public:
    enum class Step { Idle, Walk, Catch, Outro, Card, Album, Done };
    static constexpr float kFocusWalkTime = 0.5f;
    static constexpr float kZoomOutDelay = 0.25f;
    // A touch this early in the outro is taken for the last tap on the board.
    static constexpr float kSkipArmed = 0.5f;

    struct Parts {
        BoardView* board = nullptr;
        LevelAttempt* attempt = nullptr;
        Orb* orb = nullptr;  // null: no walk
        PathEndCreature* creature = nullptr;
        PillPreviewButton* preview = nullptr;
        PillPopup* card = nullptr;
        engine::Node* noCard = nullptr;  // shown over the card's picture when there is none
        CardFlight* flight = nullptr;
        CompletedPopup* completed = nullptr;
        engine::ui::Button* skip = nullptr;
        LevelScenery* scenery = nullptr;  // shows its hotspots during the outro
        // Hidden while the level ends: play is over.
        std::vector<engine::Node*> playControls;
    };

    // `cards`: the level's own card first (another of the region's on a replay),
    // then the rest of its region and guardian; empty: the level has none.
    void Setup(const Parts& parts, const ScreenContext& context, std::vector<PillData> cards,
               bool completedBefore);

    // The path is complete and applied: the sequence starts (once).
    void Play();
    // The player skips the outro; ignored outside it and in its first half second.
    void Skip();

    // The caught crystal is in its slot and the catch has ended.
    engine::Event<> OnCrystalCaught;
    // The completed popup opens.
    engine::Event<> OnFinished;

    Step Current() const { return step_; }
    bool SkipArmed() const { return skipArmed_; }
    bool Skipped() const { return skipped_; }
    const std::vector<PillData>& Cards() const { return cards_; }
    std::size_t CardIndex() const { return index_; }
    int CardsOpened() const { return cardsOpened_; }
    int CompletedShown() const { return completedShown_; }

    // ScreenPieces: settle waits for every step but those waiting for the player.
    const char* Activity() const override;

private:
    engine::Routine Run();
    engine::Routine Outro();
    void Shot(bool zoomOut, float duration);
    void ShowPreview(bool counting);
    void OpenCard();
    void ShowCard();
    void Browse(int step);
    void CardClosed();
    void ShowCompleted();
    void ShowSkip(bool shown);

    Parts parts_;
    ScreenContext context_;
    std::vector<PillData> cards_;
    std::size_t index_ = 0;
    bool completedBefore_ = false;
    Step step_ = Step::Idle;
    engine::RoutineHandle run_{}, outro_{};
    bool shotDone_ = false, walked_ = false, flown_ = false;
    bool skipArmed_ = false, skipped_ = false, previewShown_ = false;
    bool cardOpen_ = false, cardClosed_ = false;
    int cardsOpened_ = 0, completedShown_ = 0;
    std::vector<engine::Connection> connections_;
};

struct LevelPlay;

// The ending's pieces for the session's current level, on `parent` (the level's
// canvas) and on the board's world: the orb, the creature (placed now, from the
// level's stored grid), the card preview, the card popup, the flight and the
// Skip button. Reads whether the level was completed before, so it is built
// before the attempt can end.
LevelEnding& BuildLevelEnding(engine::Node& parent, const ScreenContext& context,
                              const LevelPlay& play);

}  // namespace zt::game
