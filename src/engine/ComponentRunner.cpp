/*
 * Holds the enabled components in a list and runs their Start, Update and LateUpdate. Each
 * component knows its slot, so leaving only blanks it; the list is compacted before a pass, when
 * no loop depends on the positions.
 */
#include "engine/ComponentRunner.hpp"

namespace zt::engine {

ComponentRunner::ComponentRunner() {
    live_.reserve(256);
    pendingStart_.reserve(64);
}

void ComponentRunner::Register(Component& component) {
    if (component.runnerSlot_ >= 0) return;
    component.runnerSlot_ = static_cast<std::int64_t>(live_.size());
    live_.push_back(&component);
}

void ComponentRunner::Unregister(Component& component) {
    if (component.runnerSlot_ < 0) return;
    live_[static_cast<std::size_t>(component.runnerSlot_)] = nullptr;
    component.runnerSlot_ = -1;
    ++holes_;
}

void ComponentRunner::QueueStart(Component& component) {
    pendingStart_.push_back(Handle<Component>(&component));
}

void ComponentRunner::Compact() {
    if (holes_ == 0 || iterating_) return;
    std::size_t out = 0;
    for (Component* c : live_) {
        if (c == nullptr) continue;
        c->runnerSlot_ = static_cast<std::int64_t>(out);
        live_[out++] = c;
    }
    live_.resize(out);
    holes_ = 0;
}

void ComponentRunner::RunUpdate() {
    if (iterating_) return;
    Compact();
    iterating_ = true;
    // Start may enable more components; they start in this same loop.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        // A handle gives null once its component is gone, so a queued entry may outlive it.
        Component* c = pendingStart_[i].Get();
        // A component disabled by now loses its entry, but RunEnable queues it again. One queued
        // twice starts once, as started_ stops the second entry.
        if (c == nullptr || c->started_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
    // Taken after the Starts, so components they enabled are updated this frame; those enabled
    // during the updates lie past the count.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c != nullptr && c->started_) c->Update();
    }
    iterating_ = false;
}

void ComponentRunner::RunLateUpdate() {
    if (iterating_) return;
    Compact();
    iterating_ = true;
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c != nullptr && c->started_) c->LateUpdate();
    }
    iterating_ = false;
}

}  // namespace zt::engine
