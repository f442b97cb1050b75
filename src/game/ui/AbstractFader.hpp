#pragma once
// Fades one value of one component (an image's alpha, a source's volume)
// between a fade-out and a fade-in value over fadeTime seconds of scaled time.
// A fade starts from wherever the value is now, so a fade-in started halfway
// through a fade-out turns back from there; the interrupted fade raises no
// event. The first step runs within the FadeIn / FadeOut call, then one step a
// frame; at the end the kind's completion hook runs, then the event.
//
// The target is held by handle: a target destroyed mid-fade is no longer
// touched, and the fade itself is a routine of the fader, so it dies with it.

#include <algorithm>

#include "engine/Component.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/Routine.hpp"
#include "engine/Wait.hpp"

namespace zt::game {

template <typename T>
class AbstractFader : public engine::Component {
public:
    engine::Event<> OnFadeInCompleted;
    engine::Event<> OnFadeOutCompleted;

    float valueFadeOut = 0.0f;
    float valueFadeIn = 1.0f;
    float fadeTime = 0.5f;
    // At start the value is put at the fade-out value.
    bool startAtFadeOut = false;

    // What is faded; any component of kind T (found by its dynamic type).
    void SetTarget(engine::Component* target) { target_ = engine::MakeHandle(target); }
    T* Target() const { return dynamic_cast<T*>(target_.Get()); }

    float FadeTime() const { return fadeTime; }
    bool IsFading() const { return IsRunning(fade_); }

    void FadeIn() { StartFade(valueFadeIn, true); }
    void FadeOut() { StartFade(valueFadeOut, false); }
    // At once, without events; a running fade goes on.
    void ResetAtFadeIn() { UpdateTargetValue(valueFadeIn); }
    void ResetAtFadeOut() { UpdateTargetValue(valueFadeOut); }
    void StopFade() {
        if (fade_) StopRoutine(fade_);
        fade_ = {};
    }

    virtual float TargetValue() const = 0;
    virtual void UpdateTargetValue(float newValue) = 0;

protected:
    virtual void ExtendCompleteFadeIn() {}
    virtual void ExtendCompleteFadeOut() {}

    void Start() override {
        if (startAtFadeOut) ResetAtFadeOut();
    }

private:
    void StartFade(float to, bool in) {
        StopFade();
        // A fade of no length ends inside StartRoutine, and its event may already
        // have started the next fade: keep that one's handle.
        const engine::RoutineHandle h = StartRoutine(Fade(TargetValue(), to, in));
        if (IsRunning(h)) fade_ = h;
    }

    engine::Routine Fade(float from, float to, bool in) {
        if (!(fadeTime > 0)) {
            UpdateTargetValue(to);  // nothing to wait for
        } else {
            float elapsed = 0;
            while (elapsed < fadeTime) {
                elapsed += Engine().GetTime().DeltaTime();
                const float k = std::clamp(elapsed / fadeTime, 0.0f, 1.0f);
                UpdateTargetValue(from + (to - from) * k);
                co_await engine::NextFrame();
            }
        }
        fade_ = {};
        if (in) {
            ExtendCompleteFadeIn();
            OnFadeInCompleted.Invoke();
        } else {
            ExtendCompleteFadeOut();
            OnFadeOutCompleted.Invoke();
        }
    }

    engine::Handle<engine::Component> target_;
    engine::RoutineHandle fade_;
};

}  // namespace zt::game
