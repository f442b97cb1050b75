#pragma once
// The intro's view: Italy as its crystals go out, the black step with the
// stairs, the climb to the doorway, the white step, then I01 ... I05 over Elio,
// the guardians, the crystals, the route and the map, each tree moving the
// cinematic on with "Proceed" and starting the next from its last action.

#include <string>
#include <vector>

#include "game/story/CinematicView.hpp"

namespace zt::game {

class IntroView final : public CinematicView<View_Intro> {
public:
    IntroView() { dialogueTrees = {"I01", "I02", "I03", "I04", "I05"}; }

    // The stairs, shown over the scene from the black step to the white one.
    engine::Handle<CinematicPicture> introRender;
    std::vector<std::string> whiteFadeInEvents = {"IntroDoorOpened"};
    std::vector<std::string> finalIntroEvents = {"IntroSeen"};

    void ShowIntroRender() override;
    void HideIntroRender() override;
    void OnWhiteFadeIn() override;
    void OnFinalIntro() override;
    bool IntroRenderShown() const;

protected:
    void ShowScene(const engine::AnimatorStateInfo& info) override;
    void SetIdle(float seconds) override;

private:
    void Raise(const std::vector<std::string>& events);
};

}  // namespace zt::game
