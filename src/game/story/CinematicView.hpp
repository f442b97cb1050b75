#pragma once
// What the intro and outro views share: the cinematic's animator (whose clip
// events raise the black and white steps), the picture that shows its current
// scene, the list of dialogues (one per CinematicCameraEnd, never read past its
// end) and what the driver waits on: a clip still playing, or a step with no
// dialogue up. The skip stops the dialogues; nothing of the cinematic runs on.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.hpp"
#include "engine/AnimatorComponent.hpp"
#include "engine/EngineLoop.hpp"
#include "engine/Handle.hpp"
#include "game/debug/ScreenElement.hpp"
#include "game/flow/ScreenViews.hpp"
#include "game/story/CinematicClips.hpp"
#include "game/story/CinematicScenes.hpp"
#include "game/story/DialogueDirector.hpp"
#include "game/story/DialogueStage.hpp"

namespace zt::game {

// Whether a clip of `animator` is still under way (holds and loops are not).
inline bool ClipPlaying(const engine::AnimatorComponent* animator) {
    if (animator == nullptr || !animator->IsActiveAndEnabled()) return false;
    const engine::AnimatorStateInfo info = animator->GetAnimator().GetCurrentStateInfo();
    return !info.loop && info.normalizedTime < 1.0f;
}

inline float ClipProgress(const engine::AnimatorStateInfo& info) {
    return info.loop ? 1.0f : std::min(info.normalizedTime, 1.0f);
}

template <typename Base>
class CinematicView : public Base, public CinematicStage, public ScreenPieces {
public:
    std::vector<std::string> dialogueTrees;
    DialogueDirector* dialogues = nullptr;
    engine::Handle<engine::AnimatorComponent> cinematicAnimator;
    engine::Handle<CinematicPicture> picture;

    bool CinematicCameraEnd(std::function<void(bool)> onComplete) override {
        if (finished_ || dialogues == nullptr) return false;
        if (currentDialogueIndex_ >= dialogueTrees.size()) {
            Log::Warning("The cinematic asks for dialogue " +
                         std::to_string(currentDialogueIndex_ + 1) + " of " +
                         std::to_string(dialogueTrees.size()));
            return false;
        }
        const std::string tree = dialogueTrees[currentDialogueIndex_++];
        dialogues->StartDialogue(tree, std::move(onComplete));
        return true;
    }
    void Proceed() override {
        if (engine::AnimatorComponent* a = cinematicAnimator.Get())
            a->GetAnimator().SetTrigger(CinematicParameters::Proceed);
    }
    void CinematicFade(bool white) override {
        if (finished_) return;
        (white ? this->OnCinematicWhiteFadeIn : this->OnCinematicFadeIn).Invoke();
    }
    bool IsFinished() const override { return finished_; }
    void StartCinematic() override {
        if (engine::AnimatorComponent* a = cinematicAnimator.Get()) a->SetEnabled(true);
    }
    std::size_t CurrentDialogueIndex() const { return currentDialogueIndex_; }

    const char* Activity() const override {
        if (finished_) return nullptr;
        if (ClipPlaying(cinematicAnimator.Get()) || OwnActivity()) return "cinematic playing";
        // A dialogue up is the dialogue layer's to report.
        if (dialogues != nullptr && dialogues->IsRunning()) return nullptr;
        return "cinematic step";
    }

protected:
    void OnCreated() override {
        finishing_ = this->OnCinematicFinished.Subscribe([this] {
            finished_ = true;
            if (dialogues != nullptr) dialogues->StopAll();
        });
    }
    void Update() override {
        if (engine::AnimatorComponent* a = cinematicAnimator.Get()) {
            engine::Animator& animator = a->GetAnimator();
            // Here rather than on creation: the builder hands the animator over after.
            if (!clipEvents_.Connected()) {
                clipEvents_ = animator.clipEvent.Subscribe([this](const std::string& name) {
                    if (name == CinematicEvents::FadeIn) CinematicFade(false);
                    if (name == CinematicEvents::WhiteFadeIn) CinematicFade(true);
                });
            }
            if (animator.HasParameter(CinematicParameters::CinematicEnd))
                animator.SetBool(CinematicParameters::CinematicEnd, this->currentCinematicEnd);
            ShowScene(animator.GetCurrentStateInfo());
        }
        const engine::Time& time = this->Engine().GetTime();
        if (!time.ReduceMotion()) idle_ += time.UnscaledDeltaTime();
        SetIdle(idle_);
    }
    void OnDestroyed() override {
        // Finished first: the stopped dialogues' completions then start nothing.
        const bool wasPlaying = !finished_;
        finished_ = true;
        if (wasPlaying && dialogues != nullptr && dialogues->IsRunning()) dialogues->StopAll();
    }
    // Puts the animator's current scene on the pictures.
    virtual void ShowScene(const engine::AnimatorStateInfo& info) = 0;
    virtual void SetIdle(float seconds) {
        if (CinematicPicture* p = picture.Get()) p->SetIdle(seconds);
    }
    // Motion of the view's own beyond the cinematic's clip.
    virtual bool OwnActivity() const { return false; }

private:
    std::size_t currentDialogueIndex_ = 0;
    bool finished_ = false;
    float idle_ = 0;
    engine::Connection finishing_;
    engine::Connection clipEvents_;
};

}  // namespace zt::game
