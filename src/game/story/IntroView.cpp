#include "game/story/IntroView.hpp"

#include "base/Log.hpp"
#include "engine/Handle.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/story/DialogueDirector.hpp"

namespace zt::game {

void IntroView::OnCreated() {
    // However the intro ends (its last dialogue, or the skip button), what is
    // still playing stops with it.
    finishing_ = OnCinematicFinished.Subscribe([this] {
        finished_ = true;
        if (dialogues != nullptr) dialogues->StopAll();
    });
}

void IntroView::Update() {
    // Once the intro is the screen shown: the state listens by then.
    if (started_ || finished_ || host == nullptr || host->CurrentView() != this) return;
    started_ = true;
    const auto self = engine::MakeHandle(this);
    const bool playing = CinematicCameraEnd([self](bool success) {
        if (!success) Log::Warning("The intro's dialogues ended early");
        if (IntroView* view = self.Get()) view->Finish();
    });
    if (!playing) Finish();
}

bool IntroView::CinematicCameraEnd(std::function<void(bool)> onComplete) {
    if (dialogues == nullptr || currentDialogueIndex_ >= introDialogueTrees.size()) return false;
    const std::string tree = introDialogueTrees[currentDialogueIndex_++];
    dialogues->StartDialogue(tree, std::move(onComplete));
    return true;
}

void IntroView::Finish() {
    if (finished_) return;
    OnCinematicFinished.Invoke();
}

void IntroView::OnDestroyed() {
    if (started_ && !finished_ && dialogues != nullptr) dialogues->StopAll();
    finished_ = true;
}

}  // namespace zt::game
