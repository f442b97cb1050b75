#pragma once
// A level's pin on the region map: a drop standing on the level's place, its
// look telling the state by shape as well as colour (a padlock on grey when
// locked; the guardian's colour with the number when open; a white ring and
// the stars won when completed; a crystal for the region's final level, with
// the region's stars "x/y" while it waits for them). A tap or Enter opens the
// level when the tutorial allows; a final level short of stars only explains
// itself, and the dump lists it as not enabled. The dump lists each pin as
// `pin:<level id>` with its level, state and stars.

#include <string>

#include "engine/Event.hpp"
#include "engine/render/Geometry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/debug/ScreenElement.hpp"
#include "game/maps/LevelPins.hpp"

namespace zt::engine {
class Canvas;
}

namespace zt::game {

class LevelData;

// The drop and its marks, in the pin's rectangle (the tip at the bottom centre).
class PinGraphic final : public engine::ui::Graphic {
public:
    void Set(const PinInfo& info, engine::Color guardian);
    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;
    // The drop's disc, in fractions of the rectangle.
    static constexpr float kDiscY = 0.38f, kDiscR = 0.40f;

private:
    PinInfo info_;
    engine::Color guardian_ = engine::Color::Rgb(0, 114, 178);
};

class LevelPin final : public engine::ui::Button, public ScreenMark {
public:
    PinInfo info;
    // Built unseen and untouchable (so the keys meet the pins before the
    // screen's buttons); shown by the map's reveal.
    bool revealed = false;
    void Reveal(bool inputEnabled);
    // Opens with a tap now: revealed, allowed, nothing over the map.
    void SetTappable(bool inputEnabled);
    // A tap on a pin that explains instead of opening.
    engine::Event<const LevelPin&> OnExplain;

    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void Mark(ScreenElement& element) const override;
};

// Three stars of size `size` in a row centred on `centre`, the first `won` filled.
void DrawStarRow(engine::Canvas& canvas, engine::PointF centre, float size, int won);

}  // namespace zt::game
