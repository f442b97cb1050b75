#pragma once
// The outro's view: the regions of Italy light up one by one until the black
// step; each black step shows the next final picture (the guardians around a
// bright Italy, then the lantern) and starts O01, then O02; O02 lights the
// lantern and ends on the white step.

#include <vector>

#include "game/story/CinematicView.hpp"

namespace zt::game {

class OutroView final : public CinematicView<View_Outro> {
public:
    OutroView() { dialogueTrees = {"O01", "O02"}; }

    // Shown one by one, never read past the last.
    std::vector<engine::Handle<CinematicPicture>> outroFinalRenderers;
    engine::Handle<engine::AnimatorComponent> torchAnimator;

    void ShowRenderer() override;
    void StartTorchAnimation() override;
    void ShowNextRenderer() override { ShowRenderer(); }
    void TorchAnimation() override { StartTorchAnimation(); }
    std::size_t CurrentRendererIndex() const { return currentRendererIndex_; }

protected:
    void ShowScene(const engine::AnimatorStateInfo& info) override;
    void SetIdle(float seconds) override;
    bool OwnActivity() const override { return ClipPlaying(torchAnimator.Get()); }

private:
    std::size_t currentRendererIndex_ = 0;
};

}  // namespace zt::game
