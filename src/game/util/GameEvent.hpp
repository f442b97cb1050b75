#pragma once
// Authored event channels between the game states and scene effects. A listener
// component subscribes while it is enabled and raises its own `response` when the
// channel fires.
//
// Dispatch walks the list by index: a listener added during a raise is reached in
// the same raise (scene effects chain this way). A listener removed during a
// raise is not called afterwards and no other is skipped: removal leaves a hole
// that is swept once the outermost raise is over.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "rules/core/Enums.hpp"

namespace zt::game {

template <typename... Args>
class GameEventListenerT;

template <typename... Args>
class GameEventT {
public:
    using Listener = GameEventListenerT<Args...>;

    GameEventT() = default;
    GameEventT(const GameEventT&) = delete;
    GameEventT& operator=(const GameEventT&) = delete;
    ~GameEventT() {
        // Listeners outlive a channel only in teardown; they must not reach back.
        for (Listener* l : listeners_) {
            if (l != nullptr) l->ChannelGone(*this);
        }
    }

    // The same listener may be listed twice (enabled twice without a disable).
    void Subscribe(Listener& listener) { listeners_.push_back(&listener); }
    // Removes the first occurrence.
    void Unsubscribe(Listener& listener) {
        auto it = std::find(listeners_.begin(), listeners_.end(), &listener);
        if (it == listeners_.end()) return;
        if (depth_ > 0) {
            *it = nullptr;
            swept_ = true;
        } else {
            listeners_.erase(it);
        }
    }

    void Invoke(Args... args) {
        ++depth_;
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            if (Listener* l = listeners_[i]) l->OnInvoke(args...);
        }
        if (--depth_ == 0 && swept_) {
            listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), nullptr),
                             listeners_.end());
            swept_ = false;
        }
        if (OnInvoke) OnInvoke(args...);
    }

    std::size_t ListenerCount() const {
        return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                      [](Listener* l) { return l != nullptr; }));
    }

    // Code callback raised after the listeners.
    std::function<void(Args...)> OnInvoke;

private:
    std::vector<Listener*> listeners_;
    int depth_ = 0;
    bool swept_ = false;
};

// A component that listens to one channel while enabled.
template <typename... Args>
class GameEventListenerT : public engine::Component {
public:
    using Channel = GameEventT<Args...>;

    void SetGameEvent(Channel* channel) {
        if (IsActiveAndEnabled() && channel_ != nullptr) channel_->Unsubscribe(*this);
        channel_ = channel;
        if (IsActiveAndEnabled() && channel_ != nullptr) channel_->Subscribe(*this);
    }
    Channel* GetGameEvent() const { return channel_; }

    void OnInvoke(Args... args) { response.Invoke(args...); }

    engine::Event<Args...> response;

protected:
    void OnEnable() override {
        if (channel_ != nullptr) channel_->Subscribe(*this);
    }
    void OnDisable() override {
        if (channel_ != nullptr) channel_->Unsubscribe(*this);
    }

private:
    friend Channel;
    void ChannelGone(const Channel& channel) {
        if (channel_ == &channel) channel_ = nullptr;
    }
    Channel* channel_ = nullptr;
};

using GameEvent = GameEventT<>;
using GameEvent_EGuardian = GameEventT<EGuardian>;
using GameEvent_ERegionType = GameEventT<ERegionType>;
using GameEventListener = GameEventListenerT<>;
using GameEventListener_EGuardian = GameEventListenerT<EGuardian>;
using GameEventListener_ERegionType = GameEventListenerT<ERegionType>;

}  // namespace zt::game
