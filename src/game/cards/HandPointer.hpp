#pragma once
// A tutorial hand: a white glove pointing up with its index finger, outlined in
// ink, drawn from primitives in its element's rectangle (the fingertip at the
// top, a little left of centre). Rotate its element to point elsewhere. Once
// shown it nudges towards its tip and back, on unscaled time, so a stopped game
// clock never freezes it; after a few nudges it rests, so a screen left alone
// stops drawing (shown again, it nudges again). The dump lists it as a `hand` with the id of what
// it points at.

#include <string>

#include "engine/ui/Graphic.hpp"
#include "game/debug/ScreenElement.hpp"

namespace zt::game {

class HandPointer final : public engine::ui::Graphic, public ScreenMark {
public:
    // Where the fingertip lies, in fractions of the rectangle.
    static constexpr float kTipX = 0.40f, kTipY = 0.0f;

    // The dump id of the element pointed at ("answer:2").
    std::string target;
    // Off: the hand holds still.
    bool animate = true;

    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;
    void Mark(ScreenElement& element) const override;
    // The current nudge, in fractions of the hand's height (0 at rest).
    float Nudge() const;
    // Still nudging (it asks for frames).
    bool Moving() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    double shownFor_ = 0;
};

}  // namespace zt::game
