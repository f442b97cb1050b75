#pragma once
// Hosts one attempt on the Game screen: what happens when the path is
// complete (progression applied and saved once, the completed popup) or the
// limit is reached (the rescue quiz once per attempt, then the out-of popup
// while a coin or a boost is left, else game over), and the pause. The
// attempt ends once: a completion or failure after that is ignored. Also what
// the driver's dump says about the level.

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "game/cards/QuizCards.hpp"
#include "game/level/BoardBuilder.hpp"
#include "game/progress/ScreenContext.hpp"

namespace zt::game {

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

    // `play` must have a board; `quiz` null: no rescue quiz. The quiz's cards
    // are chosen here, once per visit.
    void Host(const LevelPlay& play, const ScreenContext& context, QuizPopup* quiz = nullptr);

    // The attempt's end, from the board (or a debug command): each runs only
    // while the attempt is still on.
    void Complete();
    // Hands the board to the player: raises OnPlayStarted once.
    void BeginPlay();
    bool PlayStarted() const { return playStarted_; }
    void Fail();

    // Stops only the level's clock; the game clock runs on.
    void Pause();
    void Resume();

    bool Ended() const { return completed_ || gameOver_; }
    bool Completed() const { return completed_; }
    // The limit is reached and the attempt not (yet) rescued.
    bool Failed() const { return failing_ || gameOver_; }
    bool QuizShown() const { return quizShown_; }
    bool HasQuiz() const { return cards_.has_value(); }
    bool Paused() const;
    const LevelPlay& Play() const { return play_; }
    const ScreenContext& Context() const { return context_; }

    // The dump's "level" object.
    nlohmann::ordered_json Summary() const;

private:
    void AskQuiz();
    void OfferOutOf();
    void GameOver();
    // The rescue worked: a boost spent for its worth back, a Time level's
    // clock running again, the board open.
    void Rescued();
    ELimit Limit() const;

    LevelPlay play_;
    ScreenContext context_;
    QuizPopup* quiz_ = nullptr;
    std::optional<QuizCards> cards_;
    bool completed_ = false;
    bool failing_ = false;
    bool gameOver_ = false;
    bool quizShown_ = false;
    bool playStarted_ = false;
};

}  // namespace zt::game
