#pragma once
// A multicast callback. Subscribing returns a Connection that unsubscribes when
// it is destroyed. Dispatch tolerates (un)subscribing from inside a callback: a
// callback removed during a dispatch is not called afterwards, and one added
// during a dispatch is first called on the next dispatch.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zt {

class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    ~Connection() { Disconnect(); }
    Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            disconnect_ = std::exchange(other.disconnect_, {});
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Disconnect() {
        if (disconnect_) std::exchange(disconnect_, {})();
    }
    bool Connected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Connection Subscribe(Callback callback) {
        const std::uint64_t id = state_->nextId++;
        state_->slots.push_back({id, std::move(callback)});
        std::weak_ptr<State> weak = state_;
        return Connection([weak, id] {
            if (auto state = weak.lock()) state->Remove(id);
        });
    }

    // Callers that live as long as the event (tests, the owner) may skip the Connection.
    void SubscribeForever(Callback callback) {
        state_->slots.push_back({state_->nextId++, std::move(callback)});
    }

    void Invoke(Args... args) const {
        // Keep the state alive in case a callback destroys the event's owner.
        const std::shared_ptr<State> state = state_;
        const std::uint64_t last = state->nextId;
        ++state->dispatchDepth;
        for (std::size_t i = 0; i < state->slots.size(); ++i) {
            if (state->slots[i].id >= last || !state->slots[i].callback) continue;
            // Copy: the callback may unsubscribe itself while it runs.
            Callback cb = state->slots[i].callback;
            cb(args...);
        }
        if (--state->dispatchDepth == 0) state->Compact();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& s : state_->slots) n += s.callback ? 1u : 0u;
        return n;
    }

private:
    struct Slot {
        std::uint64_t id;
        Callback callback;
    };
    struct State {
        std::vector<Slot> slots;
        std::uint64_t nextId = 1;
        int dispatchDepth = 0;

        void Remove(std::uint64_t id) {
            for (auto& s : slots) {
                if (s.id == id) s.callback = nullptr;
            }
            if (dispatchDepth == 0) Compact();
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return !s.callback; });
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace zt
