#pragma once
// The quiz popup's layout on the 1080 x 1920 reference canvas: a dimmed screen
// and a paper panel with a header band and the title, the question, then either
// a two-by-two grid of card pictures or the card's picture over four title
// rows, and the reward line with the boost's icon; the congratulations page
// takes the same panel. The popup node starts inactive; Ask or Show opens it.

#include "engine/math/Rect.hpp"
#include "game/cards/QuizAnswer.hpp"

namespace zt::engine {
class Node;
}

namespace zt::game {

class QuizPopup;
struct ScreenContext;

struct QuizLayout {
    static constexpr engine::Rect kPanel{60, 230, 960, 1460};
    // Relative to the panel.
    static constexpr engine::Rect kHeader{0, 0, 960, 130};
    static constexpr engine::Rect kQuestion{48, 150, 864, 180};
    static constexpr engine::Rect kPictureGrid{40, 350, 880, 880};
    static constexpr float kPictureCell = 420, kPictureGap = 40;
    static constexpr engine::Rect kQuestionPicture{40, 350, 880, 420};
    static constexpr engine::Rect kTextRows{40, 806, 880, 470};
    static constexpr float kTextRow = 104, kTextRowStep = 122;
    static constexpr engine::Rect kReward{40, 1320, 880, 100};
    static constexpr float kMark = 92;
};

// Builds the popup under `parent` (a canvas or an element filling it), with the
// context's words, sounds and pictures.
QuizPopup& BuildQuizPopup(engine::Node& parent, const ScreenContext& context);
// One answer of that kind under `parent`, at the top-left of it.
QuizAnswer& BuildQuizAnswer(engine::Node& parent, QuizAnswerKind kind);

}  // namespace zt::game
