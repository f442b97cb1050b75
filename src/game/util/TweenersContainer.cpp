/*
 * Drives a group of tweeners found below this node as one. FetchTweeners fills the list, Subscribe
 * listens to each tweener's end events, and Play, Rewind, ResetTweens and Stop pass the call to
 * each one still alive. The subscriptions are held while the component is enabled.
 */
#include "game/util/TweenersContainer.hpp"

#include "engine/Node.hpp"

namespace zt::game {

void TweenersContainer::Awake() {
    if (fetchOnAwake) FetchTweeners();
}

namespace {

// Active below `root` by its own flags: while the root wakes, its children are
// not marked active in the hierarchy yet, though they will be.
bool ActiveUpTo(const engine::Node& node, const engine::Node& root) {
    // A node that is not under root runs out of parents and counts as inactive.
    for (const engine::Node* n = &node; n != nullptr; n = n->Parent()) {
        if (!n->ActiveSelf()) return false;
        if (n == &root) return true;
    }
    return false;
}

}  // namespace

void TweenersContainer::FetchTweeners() {
    tweeners.clear();
    std::vector<BaseTweener*> found;
    GetNode().GetComponentsInChildren<BaseTweener>(found, true);
    for (BaseTweener* t : found) {
        if (t->ignoresContainer || !t->Enabled() || !ActiveUpTo(t->GetNode(), GetNode())) continue;
        tweeners.push_back(engine::MakeHandle(t));
    }
    // The old connections belong to the previous list, so a fetch while enabled has to renew them.
    if (IsActiveAndEnabled()) Subscribe();
}

void TweenersContainer::OnEnable() {
    Subscribe();
}

void TweenersContainer::OnDisable() {
    connections_.clear();
}

void TweenersContainer::Subscribe() {
    // Cleared first, so a fetch followed by OnEnable does not leave a tweener subscribed twice.
    connections_.clear();
    for (const auto& h : tweeners) {
        BaseTweener* t = h.Get();
        if (t == nullptr) continue;
        connections_.push_back(t->OnPlayEnd.Subscribe([this] { PlayEndHandler(); }));
        connections_.push_back(t->OnRewindEnd.Subscribe([this] { RewindEndHandler(); }));
    }
}

void TweenersContainer::Play() {
    // A separate pass, so each tweener is set up before the first one plays.
    if (resetTweenersOnPlay) {
        for (const auto& h : tweeners) {
            if (BaseTweener* t = h.Get()) t->TweenSetup();
        }
    }
    for (const auto& h : tweeners) {
        if (BaseTweener* t = h.Get()) t->Play();
    }
    // Raised after the loop, when Play has been called on each live tweener.
    OnPlay.Invoke();
}

void TweenersContainer::Rewind() {
    for (const auto& h : tweeners) {
        if (BaseTweener* t = h.Get()) t->Rewind();
    }
    OnRewind.Invoke();
}

void TweenersContainer::ResetTweens() {
    for (const auto& h : tweeners) {
        if (BaseTweener* t = h.Get()) t->ResetTween();
    }
}

// Kills the tweeners' tweens and raises no event of the container itself.
void TweenersContainer::Stop() {
    for (const auto& h : tweeners) {
        if (BaseTweener* t = h.Get()) t->Kill();
    }
}

void TweenersContainer::PlayEndHandler() {
    if (++playEndCount_ == static_cast<int>(tweeners.size())) OnAllPlayEnd.Invoke();
}

void TweenersContainer::RewindEndHandler() {
    if (++rewindEndCount_ == static_cast<int>(tweeners.size())) OnAllRewindEnd.Invoke();
}

}  // namespace zt::game
