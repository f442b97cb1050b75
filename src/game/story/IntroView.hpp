#pragma once
// The intro's view: its dialogues (I01 ... I05) play in the dialogue layer over
// the intro's backdrop, one per CinematicCameraEnd, each tree starting the next
// from its last action, so the intro ends when the first tree does. A skip
// stops them.

#include <functional>
#include <string>
#include <vector>

#include "engine/Event.hpp"
#include "game/flow/ScreenViews.hpp"
#include "game/story/DialogueStage.hpp"

namespace zt::game {

class DialogueDirector;

class IntroView final : public View_Intro, public CinematicStage {
public:
    std::vector<std::string> introDialogueTrees = {"I01", "I02", "I03", "I04", "I05"};
    DialogueDirector* dialogues = nullptr;

    bool CinematicCameraEnd(std::function<void(bool)> onComplete) override;
    std::size_t CurrentDialogueIndex() const { return currentDialogueIndex_; }
    bool HasStarted() const { return started_; }

protected:
    void OnCreated() override;
    void Update() override;
    void OnDestroyed() override;

private:
    void Finish();

    std::size_t currentDialogueIndex_ = 0;
    bool started_ = false;
    bool finished_ = false;
    engine::Connection finishing_;
};

}  // namespace zt::game
