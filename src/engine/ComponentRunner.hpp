#pragma once
// Calls Start, Update and LateUpdate on every enabled component of an active
// node. Components enabled during a pass join from the next frame on, which
// keeps a frame's work stable while scripts add and remove objects.

#include <cstddef>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Handle.hpp"

namespace zt::engine {

class ComponentRunner {
public:
    ComponentRunner();
    ComponentRunner(const ComponentRunner&) = delete;
    ComponentRunner& operator=(const ComponentRunner&) = delete;

    void Register(Component& component);
    void Unregister(Component& component);
    void QueueStart(Component& component);
    // Components wait for their Start in the next update.
    bool HasPendingStarts() const { return !pendingStart_.empty(); }

    // Pending Starts, then Update of every started component.
    void RunUpdate();
    void RunLateUpdate();

    std::size_t LiveCount() const { return live_.size() - holes_; }

private:
    void Compact();

    std::vector<Component*> live_;
    std::vector<Handle<Component>> pendingStart_;
    std::size_t holes_ = 0;
    bool iterating_ = false;
};

}  // namespace zt::engine
