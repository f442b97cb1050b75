#pragma once
// The level's boost button and what spending a boost does. A boost owned is
// spent at once; without one the buy popup opens and the whole game clock
// stops until it closes or a coin buys one (then spent at once). The popup and
// its "not enough coins" notice run on real time, so a stopped clock never
// freezes them. A boost spent is saved at once: a kill must not give it back.
// The button is pressable only while the board takes input, and never before
// the boost lesson.

#include <functional>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "game/level/BoardBuilder.hpp"
#include "game/progress/ScreenContext.hpp"
#include "rules/core/Enums.hpp"

namespace zt::game {

class BoostPurchase final : public engine::Component {
public:
    // A boost from the button is about to be spent (the boost lesson hears of it).
    engine::Event<> OnBoostSelected;
    // A boost of that kind was spent, its worth already given to the attempt.
    engine::Event<ELimit> OnBoostUsed;

    // `allowed`: whether the attempt takes a boost from the button now.
    void Host(const LevelPlay& play, const ScreenContext& context, std::function<bool()> allowed);

    // The button (or B): spend one, or offer to buy one.
    void BoostSelected();
    // The buy popup's buttons.
    void CancelPurchase();
    void ConfirmPurchase();
    bool Buying() const { return buying_; }

    // One boost of the level's kind out of the stock (saved) and into the
    // attempt; the displays follow and BOOST_ACTIVATED plays.
    void SpendBoost();

protected:
    void OnDestroy() override;

private:
    ELimit Limit() const;
    void StopTime();
    void ResumeTime();

    LevelPlay play_;
    ScreenContext context_;
    std::function<bool()> allowed_;
    bool buying_ = false;
    bool timeStopped_ = false;
};

}  // namespace zt::game
