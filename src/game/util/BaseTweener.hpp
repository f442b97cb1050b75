#pragma once
// Base of the tweener components: each animates one property of one target from
// its current value to an authored end value, with the authored settings
// (duration, delay, ease or curve, loops, real time, relative, speed-based,
// auto-kill, auto-play). The tween is built when the component wakes and plays
// at once unless autoPlay is off; a killed tween is built again by the next
// Play or Rewind, with the same settings.
//
// Every tween is linked to its target's node and to the tweener's own node, and
// its callbacks reach the tweener through a handle: whichever goes first, no
// callback runs into a destroyed object.

#include "engine/Component.hpp"
#include "engine/Easing.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/Tween.hpp"
#include "engine/ValueTween.hpp"

namespace zt::engine {
class TweenManager;
}

namespace zt::game {

class BaseTweener : public engine::Component {
public:
    ~BaseTweener() override;

    // A container above it does not collect it.
    bool ignoresContainer = false;
    float duration = 1.0f;
    bool ignoresTimescale = false;
    float delay = 0.0f;
    bool relative = false;
    bool speedBased = false;
    engine::Ease ease = engine::Ease::OutQuad;
    int loops = 1;
    engine::LoopType loopType = engine::LoopType::Restart;
    bool useCurve = false;
    engine::Tween::Curve tweenCurve;
    bool autoKill = true;
    bool autoPlay = true;

    engine::Event<> OnPlay;
    engine::Event<> OnRewind;
    engine::Event<> OnPlayEnd;
    engine::Event<> OnRewindEnd;
    engine::Event<> OnKill;

    // Builds the tween and applies the settings; paused at its start unless autoPlay.
    void TweenSetup();
    // From the start, delay included.
    void Play();
    // Plays backwards towards the start.
    void Rewind();
    // Jumps to the end without playing, then plays backwards.
    void RewindFromEnd();
    // Back to the start (delay included), paused.
    void ResetTween();
    // Stops the tween without completing it.
    void Kill();

    engine::Tween* GetTween() const { return tween_.Get(); }
    bool IsTweenAlive() const;

protected:
    // Builds the tween for the property, or returns null when there is nothing to
    // animate (no target). Links and settings are added by the base.
    virtual engine::Tween* AssignTween() = 0;

    // True when AssignTween already eased and looped the parts of a group itself;
    // the base then leaves ease and loops off the group.
    virtual bool SettingsOnParts() const { return false; }

    void Awake() override;
    void OnDestroy() override;

    engine::TweenManager& Tweens() const;
    // The settings only value tweens know.
    template <typename V>
    engine::ValueTween<V>& WithValueSettings(engine::ValueTween<V>& t) const {
        t.SetRelative(relative);
        if (speedBased) t.SetSpeedBased(true);
        return t;
    }

private:
    void Build();
    void EnsureTween();

    engine::Handle<engine::Tween> tween_;
};

}  // namespace zt::game
