#pragma once
// The crystal of a region whose every star is won, shown large over the region
// popup: the gem turning on itself under the region's name and the words that
// all its stars are won. It opens with its chime and hums while it turns; the
// hum stops as it closes.

#include <optional>

#include "engine/Handle.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/ui/UIPopup.hpp"
#include "rules/core/Enums.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Label;
}

namespace zt::game {

// A cut gem seen from the front, narrowing and widening as it turns.
class CrystalSpinner final : public engine::ui::Graphic {
public:
    static constexpr float kTurnSeconds = 2.4f;
    // Off (reduce motion): the gem faces the player and holds still.
    bool animate = true;
    // Width of the gem now, as a share of its full width (a turn's cosine).
    float Width() const;
    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    double turned_ = 0;
};

class CrystalPanel final : public UIPopup {
public:
    using UIObject::Hide;
    using UIObject::Show;
    void SetContext(const ScreenContext& context) { context_ = context; }
    void Configure(ERegionType region);
    void Show(Callback onCompleteAction) override;
    void Hide(Callback onCompleteAction) override;
    // The turning hum is playing.
    bool Humming() const { return hum_.Get() != nullptr; }

    engine::Handle<engine::ui::Label> titleText, bodyText;
    engine::Handle<CrystalSpinner> spinner;

private:
    ScreenContext context_;
    engine::Handle<engine::Node> hum_;
};

// Hidden until shown.
CrystalPanel& BuildCrystalPanel(engine::Node& parent, const ScreenContext& context);

}  // namespace zt::game
