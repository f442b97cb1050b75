#pragma once
// The boost display: the kind's icon, what one boost gives ("+5", "+15") and
// how many the player owns, on a button (none where it only shows, inside
// the out-of and buy-boost popups). Until the boost lesson of the region
// map is done it wears its disabled look (grey icon, grey labels) and cannot
// be pressed: boosts are introduced there. The level's input switch reaches it
// through SetInputEnabled, which never makes a disabled button pressable.
//
// CoinUI: the player's saved coins beside a coin.

#include <optional>

#include "engine/Component.hpp"
#include "engine/Handle.hpp"
#include "game/progress/ScreenContext.hpp"
#include "rules/core/Enums.hpp"

namespace zt::engine::ui {
class Button;
class Label;
}  // namespace zt::engine::ui

namespace zt::game {

class DrawingImage;

class BoostUI final : public engine::Component {
public:
    // Set by the builder; the quantity label may stay empty.
    engine::Handle<DrawingImage> boostImage;
    engine::Handle<engine::ui::Label> boostQuantity;
    engine::Handle<engine::ui::Label> boostValue;
    engine::Handle<engine::ui::Button> button;

    void SetContext(const ScreenContext& context) { context_ = context; }
    // The kind given, else the current level's. Disabled before the boost lesson.
    void Configure(std::optional<ELimit> kind = std::nullopt);
    void DisableBoostUI();
    // Whether the level takes input now; pressable only with the lesson done too.
    void SetInputEnabled(bool on);
    bool IsPressable() const;

    ELimit Limit() const { return limit_; }
    bool IsDisabled() const { return disabled_; }
    engine::ui::Button* Button() const { return button.Get(); }

private:
    ScreenContext context_;
    ELimit limit_ = ELimit::Moves;
    bool disabled_ = false;
    bool inputOn_ = true;
};

class CoinUI final : public engine::Component {
public:
    engine::Handle<engine::ui::Label> coinQuantity;

    void SetContext(const ScreenContext& context) { context_ = context; }
    void Configure();

private:
    ScreenContext context_;
};

}  // namespace zt::game
