#pragma once
// Hosts one attempt on the Game screen: what happens when the path is
// complete (progression applied and saved once, then the level's ending up to
// the completed popup, LevelEnding.hpp) or the limit is reached (the rescue
// quiz once per attempt, LevelRescue, then the out-of popup while a coin or a
// boost is left, else game over), the boost button (BoostPurchase), and the
// pause. The
// attempt ends once: a completion or failure after that is ignored. Also what
// the driver's dump says about the level.

#include <nlohmann/json.hpp>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "game/level/BoardBuilder.hpp"
#include "game/progress/ScreenContext.hpp"

namespace zt::game {

class BoostPurchase;
class LevelEnding;
class LevelRescue;
class QuizPopup;

class LevelScreen final : public engine::Component {
public:
    // Where the popups' buttons lead: the state decides.
    engine::Event<> OnNextSelected;
    engine::Event<> OnRetrySelected;
    engine::Event<> OnAlbumSelected;
    engine::Event<> OnExitSelected;
    // The board takes taps from here on (after the level's opening): the
    // clock, a tutorial or a hint may start with it. Raised once per attempt.
    engine::Event<> OnPlayStarted;
    // A boost from the button (or B) is about to be spent.
    engine::Event<> OnBoostSelected;
    // On a region's final level, first time: the caught crystal is in its slot.
    engine::Event<> OnCrystalCaught;
    // The sequence after a solved path has ended: the completed popup opens.
    engine::Event<> OnEndingFinished;

    // `play` must have a board; `quiz` null: no rescue quiz. The quiz's cards
    // are chosen here, once per visit; its notice is built beside it.
    void Host(const LevelPlay& play, const ScreenContext& context, QuizPopup* quiz = nullptr);

    // The attempt's end, from the board (or a debug command): each runs only
    // while the attempt is still on.
    void Complete();
    // Hands the board to the player: raises OnPlayStarted once.
    void BeginPlay();
    bool PlayStarted() const { return playStarted_; }
    void Fail();
    // Straight to game over, without the quiz or out-of offers (a tester's shortcut).
    void Lose();

    // Stops only the level's clock; the game clock runs on.
    void Pause();
    void Resume();

    bool Ended() const { return completed_ || gameOver_; }
    bool Completed() const { return completed_; }
    // The limit is reached and the attempt not (yet) rescued.
    bool Failed() const { return failing_ || gameOver_; }
    bool QuizShown() const { return quizShown_; }
    bool HasQuiz() const;
    // Whether the boost button may spend or buy a boost now.
    bool TakesBoost() const;
    LevelRescue* Rescue() const;
    BoostPurchase* Boosts() const;
    // The walk, the crystal, the outro, the card: null when built without one.
    LevelEnding* Ending() const { return ending_; }
    bool Paused() const;
    const LevelPlay& Play() const { return play_; }
    const ScreenContext& Context() const { return context_; }

    // The dump's "level" object.
    nlohmann::ordered_json Summary() const;

private:
    void AskQuiz();
    void OfferOutOf();
    void GameOver();
    // The rescue worked: a boost spent for its worth back, then the board
    // handed back (a Time level's clock running again).
    void Rescued();
    void HandBack();
    ELimit Limit() const;

    LevelPlay play_;
    ScreenContext context_;
    engine::Handle<LevelRescue> rescue_;
    engine::Handle<BoostPurchase> boosts_;
    LevelEnding* ending_ = nullptr;
    bool completed_ = false;
    bool failing_ = false;
    bool gameOver_ = false;
    bool quizShown_ = false;
    bool playStarted_ = false;
};

}  // namespace zt::game
