#pragma once
// The bar of the level's limit: the moves or time icon, what is left (G - u,
// below zero or above G after boosts), a fill that moves over 0.3 s to
// 0.1 + (G - u) / G (unclamped; drawn up to the bar's end), three star markers
// where each star is lost, the stars still held, and the fill colour going from
// green to yellow to red over 0.3 s as they are lost. A Time level's bar starts
// under ice that melts at the first count.
//
// The attempt reports after every check, every frame while a clock runs: the
// bar moves and raises its change events only when the used amount changes.
// Its tweens run on real time, like every interface animation.

#include <array>
#include <cstdint>

#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/Tween.hpp"
#include "engine/render/Color.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/ui/UIObject.hpp"
#include "rules/core/Enums.hpp"
#include "rules/core/GeneralSettings.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Image;
class Label;
class RectTransform;
}  // namespace zt::engine::ui

namespace zt::game {

class DrawingImage;
class LevelAttempt;

// A frosted layer with crystal lines, over the bar of a Time level.
class IceOverlay final : public engine::ui::Graphic {
public:
    void Draw(engine::ui::UiDrawContext& context, const engine::Rect& rect) override;
};

class LimitBar final : public UIObject {
public:
    static constexpr float kSliderOffset = 0.1f;
    static constexpr float kValueTransitionSeconds = 0.3f;
    static constexpr float kColorTransitionSeconds = 0.3f;
    static constexpr float kIceMeltSeconds = 0.6f;

    // Set by the builder.
    engine::Handle<DrawingImage> limitIcon;
    engine::Handle<engine::ui::Label> valueText;
    engine::Handle<engine::ui::Image> fillImage;
    engine::Handle<engine::ui::RectTransform> starsContainer;
    std::array<engine::Handle<engine::Node>, 3> stars;
    std::array<engine::Handle<engine::Node>, 3> filledStars;
    engine::Handle<IceOverlay> iceImage;
    engine::Color highColor = engine::Color::Rgb(0, 158, 115);
    engine::Color midColor = engine::Color::Rgb(240, 228, 66);
    engine::Color lowColor = engine::Color::Rgb(213, 94, 0);

    engine::Event<> OnValueChangeStart;
    engine::Event<> OnValueChangeEnd;
    engine::Event<> OnIceMelt;

    // The level's kind and limit L: icon, ice, G, label, markers, stars, colour.
    void Initialize(ELimit limit, std::int32_t limitValue, const GeneralSettings& settings);
    // Initialize for the attempt's level, then follow its outlets while both live.
    void Follow(LevelAttempt& attempt, std::int32_t limitValue, const GeneralSettings& settings);
    void UpdateLimitValue(std::int32_t used);
    void SetStars(std::int32_t count);

    std::int32_t GameOverThreshold() const { return gameOverThreshold_; }
    std::int32_t Used() const { return used_; }
    std::int32_t Stars() const { return stars_; }
    bool IceOn() const { return iceOn_; }
    // The fill as animated so far, and where it is heading (both unclamped).
    float FillValue() const { return fill_; }
    float TargetFill() const { return targetFill_; }
    engine::Color FillColor() const;
    // Fill value of star i's marker: where the bar stands when star i is lost.
    float MarkerValue(std::size_t i) const;

private:
    void SetFill(float value);
    void ShowFillColor(engine::Color color);

    std::array<std::int32_t, 3> thresholds_{};
    std::int32_t gameOverThreshold_ = 0;
    std::int32_t used_ = 0;
    std::int32_t stars_ = 3;
    bool iceOn_ = false;
    float fill_ = 1;
    float targetFill_ = 1;
    engine::Handle<engine::Tween> fillTween_;
    engine::Handle<engine::Tween> colorTween_;
    engine::Handle<engine::Tween> iceTween_;
    engine::Connection starsConnection_;
    engine::Connection usedConnection_;
};

}  // namespace zt::game
