/*
 * Turns the trigger names into the animator's ids and fires a trigger, behind a cover when there
 * is one. The getters and IdOf read one table, hashed on first use.
 */
#include "game/flow/FSM_Trigger.hpp"

#include <memory>

#include "engine/Animator.hpp"
#include "game/flow/ScreenCover.hpp"

namespace zt::game {

// Slot i holds the hash of kNames[i], so "Proceed" is at 0 and "Unlock" at 10. The getters use
// fixed indexes: reordering kNames means changing them too.
const std::array<std::int32_t, 11>& FSM_Trigger::Ids() {
    static const std::array<std::int32_t, 11> ids = [] {
        std::array<std::int32_t, 11> out{};
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            out[i] = engine::Animator::StringToHash(kNames[i]);
        }
        return out;
    }();
    return ids;
}

std::int32_t FSM_Trigger::Proceed() {
    return Ids()[0];
}
std::int32_t FSM_Trigger::Back() {
    return Ids()[1];
}
std::int32_t FSM_Trigger::Intro() {
    return Ids()[2];
}
std::int32_t FSM_Trigger::WorldMap() {
    return Ids()[3];
}
std::int32_t FSM_Trigger::RegionMap() {
    return Ids()[4];
}
std::int32_t FSM_Trigger::Game() {
    return Ids()[5];
}
std::int32_t FSM_Trigger::Repeat() {
    return Ids()[6];
}
std::int32_t FSM_Trigger::Reset() {
    return Ids()[7];
}
std::int32_t FSM_Trigger::Credits() {
    return Ids()[8];
}
std::int32_t FSM_Trigger::Outro() {
    return Ids()[9];
}
std::int32_t FSM_Trigger::Unlock() {
    return Ids()[10];
}

std::int32_t FSM_Trigger::IdOf(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return Ids()[i];
    }
    return Invalid;
}

engine::Connection FSM_Trigger::Fire(engine::Animator& machine, std::int32_t trigger,
                                     ScreenCover* cover) {
    if (cover == nullptr) {
        machine.SetTrigger(trigger);
        return {};
    }
    // The machine lives on the controller, which outlives every state.
    engine::Animator* target = &machine;
    // The callback must end its own subscription, which exists only after Subscribe returns, so
    // both sides share it through this pointer.
    auto once = std::make_shared<engine::Connection>();
    *once = cover->OnFadeInCompleted.Subscribe([target, trigger, once] {
        target->SetTrigger(trigger);
        once->Disconnect();
    });
    // Started after subscribing, so that even a fade completing at once would reach the callback.
    cover->FadeIn();
    // The weak reference keeps this handle from prolonging the subscription's life; if it is
    // already gone, disconnecting does nothing.
    engine::Connection handle([weak = std::weak_ptr<engine::Connection>(once)] {
        if (auto c = weak.lock()) c->Disconnect();
    });
    return handle;
}

}  // namespace zt::game
