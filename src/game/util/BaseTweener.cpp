/*
 * Keeps one tween per component behind a handle and drives it for the tweener types that supply it
 * through AssignTween. Awake builds it with the authored settings, and Play and Rewind build it
 * again if it is no longer alive. The handle is looked up at each use, so without a tween the
 * control methods move nothing.
 */
#include "game/util/BaseTweener.hpp"

#include "engine/EngineLoop.hpp"
#include "engine/TweenManager.hpp"

namespace zt::game {

BaseTweener::~BaseTweener() = default;

engine::TweenManager& BaseTweener::Tweens() const {
    return Engine().Tweens();
}

bool BaseTweener::IsTweenAlive() const {
    const engine::Tween* t = tween_.Get();
    return t != nullptr && t->IsActive();
}

void BaseTweener::Awake() {
    TweenSetup();
}

void BaseTweener::OnDestroy() {
    if (engine::Tween* t = tween_.Get()) t->Kill(false);
    tween_.Reset();
}

void BaseTweener::Build() {
    engine::Tween* t = AssignTween();
    tween_ = t != nullptr ? t->GetHandle() : engine::Handle<engine::Tween>{};
    if (t == nullptr) return;
    t->SetLink(GetNode());
    // A tween of the interface is on real time whatever the setting says.
    t->SetUnscaledTime(ignoresTimescale || t->IsUnscaled());
    t->SetDelay(delay);
    // Loops set on both the parts and their group would multiply: with loops at 2, a part would
    // run four times.
    if (!SettingsOnParts()) {
        if (useCurve && tweenCurve)
            t->SetEase(tweenCurve);
        else
            t->SetEase(ease);
        t->SetLoops(loops, loopType);
    }
    t->SetAutoKill(autoKill);
    const engine::Handle<BaseTweener> self(this);
    t->OnComplete([self] {
        if (BaseTweener* b = self.Get()) b->OnPlayEnd.Invoke();
    });
    t->OnRewind([self] {
        if (BaseTweener* b = self.Get()) b->OnRewindEnd.Invoke();
    });
}

void BaseTweener::TweenSetup() {
    if (engine::Tween* old = tween_.Get()) old->Kill(false);
    Build();
    engine::Tween* t = tween_.Get();
    if (t != nullptr && !autoPlay) t->Rewind();
}

void BaseTweener::EnsureTween() {
    if (!IsTweenAlive()) Build();
}

void BaseTweener::Play() {
    EnsureTween();
    // The handle is read only after the listeners have run, since one of them may kill or replace
    // the tween.
    OnPlay.Invoke();
    if (engine::Tween* t = tween_.Get()) t->Restart();
}

void BaseTweener::Rewind() {
    EnsureTween();
    OnRewind.Invoke();
    if (engine::Tween* t = tween_.Get()) t->PlayBackwards();
}

void BaseTweener::RewindFromEnd() {
    EnsureTween();
    if (engine::Tween* t = tween_.Get()) {
        // The delay counts in the position, so a delay of 0.5 and a Duration() of 1 jump to 1.5.
        t->Goto(static_cast<float>(t->Delay() + t->Duration()), false);
    }
    Rewind();
}

void BaseTweener::ResetTween() {
    if (engine::Tween* t = tween_.Get()) t->Rewind();
}

void BaseTweener::Kill() {
    OnKill.Invoke();
    if (engine::Tween* t = tween_.Get()) t->Kill(false);
}

}  // namespace zt::game
