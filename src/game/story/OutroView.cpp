/*
 * Drives the outro's pictures: the main one follows the cinematic's own animator state, while the
 * lantern pictures follow a second animator, the torch. Final pictures are switched on in list
 * order by a counter that only moves forward.
 */
#include "game/story/OutroView.hpp"

#include "engine/Node.hpp"

namespace zt::game {

void OutroView::ShowRenderer() {
    if (currentRendererIndex_ >= outroFinalRenderers.size()) {
        Log::Warning("The outro asks for final picture " +
                     std::to_string(currentRendererIndex_ + 1) + " of " +
                     std::to_string(outroFinalRenderers.size()));
        return;
    }
    // The counter advances even when the handle is empty, so a missing picture still uses up its
    // turn.
    if (CinematicPicture* p = outroFinalRenderers[currentRendererIndex_++].Get())
        p->GetNode().SetActive(true);
}

void OutroView::StartTorchAnimation() {
    if (engine::AnimatorComponent* a = torchAnimator.Get()) {
        a->SetEnabled(true);
        a->GetAnimator().SetTrigger(CinematicParameters::Lantern);
    }
}

void OutroView::ShowScene(const engine::AnimatorStateInfo& info) {
    if (CinematicPicture* p = picture.Get())
        p->SetScene(CinematicScene::Lighting, info.IsName("Lit") ? 1.0f : ClipProgress(info));
    const engine::AnimatorComponent* torch = torchAnimator.Get();
    if (torch == nullptr) return;
    const engine::AnimatorStateInfo flame = torch->GetAnimator().GetCurrentStateInfo();
    // Unlit counts as 0 whatever its clip's progress, so the lantern stays dark until the torch
    // leaves that state.
    const float lit = flame.IsName("Unlit") ? 0.0f : ClipProgress(flame);
    for (const auto& handle : outroFinalRenderers) {
        CinematicPicture* r = handle.Get();
        // Only pictures already set to the lantern scene are updated; the others keep theirs.
        if (r != nullptr && r->Scene() == CinematicScene::Lantern)
            r->SetScene(CinematicScene::Lantern, lit);
    }
}

void OutroView::SetIdle(float seconds) {
    CinematicView<View_Outro>::SetIdle(seconds);
    for (const auto& handle : outroFinalRenderers) {
        if (CinematicPicture* r = handle.Get()) r->SetIdle(seconds);
    }
}

}  // namespace zt::game
