/*
 * Runs a component's lifecycle callbacks and keeps its ComponentRunner registration in step with
 * them. enableCalled_ pairs each OnEnable with one OnDisable. Attach has to come before Engine or
 * GetTransform, which dereference node_.
 */
#include "engine/Component.hpp"

#include "engine/ComponentRunner.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"

namespace zt::engine {

Component::~Component() {
    if (node_ != nullptr && runnerSlot_ >= 0) node_->Engine().Runner().Unregister(*this);
}

Transform& Component::GetTransform() const {
    return node_->GetTransform();
}

EngineLoop& Component::Engine() const {
    return node_->Engine();
}

EngineLoop* Component::AttachedEngine() const {
    return node_ != nullptr ? &node_->Engine() : nullptr;
}

void Component::Attach(Node& node) {
    node_ = &node;
    BindScheduler(node.Engine().GetScheduler());
}

// Before Attach only the flag is stored. On an inactive node OnEnable does not run yet.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (node_ == nullptr) return;
    if (enabled) {
        if (node_->ActiveInHierarchy() && !enableCalled_) RunEnable();
    } else if (enableCalled_) {
        RunDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return node_ != nullptr && enabled_ && node_->ActiveInHierarchy();
}

void Component::Destroy() {
    if (destroyPending_ || node_ == nullptr) return;
    destroyPending_ = true;
    node_->Engine().QueueDestroy(*this);
}

void Component::RunAwake() {
    awoken_ = true;
    Awake();
}

// The flag and registration come first, so a SetEnabled(false) inside OnEnable finds them set and
// undoes them.
void Component::RunEnable() {
    enableCalled_ = true;
    ComponentRunner& runner = node_->Engine().Runner();
    runner.Register(*this);
    if (!started_) runner.QueueStart(*this);
    OnEnable();
}

void Component::RunDisable() {
    enableCalled_ = false;
    node_->Engine().Runner().Unregister(*this);
    OnDisable();
}

void Component::RunDestroy() {
    // A component that never woke gets no OnDestroy, and a repeated call does nothing.
    if (!awoken_ || destroyCalled_) return;
    destroyCalled_ = true;
    OnDestroy();
}

}  // namespace zt::engine
