/*
 * Turns the cinematic's current animator state into what two pictures draw. A table maps the state
 * name to a scene for the main picture, while the overlay picture is given the stairs. The overlay
 * is shown and hidden separately through its node, and two hooks raise the named dialogue events.
 */
#include "game/story/IntroView.hpp"

#include "engine/Node.hpp"

namespace zt::game {
namespace {

struct SceneOfState {
    std::string_view state;
    CinematicScene scene;
};

// While the stairs are up the scene behind waits on its next picture.
constexpr SceneOfState kScenes[] = {
    {"Dusk", CinematicScene::Dusk},           {"Stairs", CinematicScene::Dusk},
    {"Climb", CinematicScene::Doorway},       {"Doorway", CinematicScene::Doorway},
    {"Guardians", CinematicScene::Guardians}, {"Crystals", CinematicScene::Crystals},
    {"Route", CinematicScene::Route},         {"Map", CinematicScene::Map}};

}  // namespace

void IntroView::ShowIntroRender() {
    if (CinematicPicture* p = introRender.Get()) p->GetNode().SetActive(true);
}

void IntroView::HideIntroRender() {
    if (CinematicPicture* p = introRender.Get()) p->GetNode().SetActive(false);
}

bool IntroView::IntroRenderShown() const {
    const CinematicPicture* p = introRender.Get();
    return p != nullptr && p->GetNode().ActiveInHierarchy();
}

// Empty names are skipped, and without a dialogues object nothing is raised.
void IntroView::Raise(const std::vector<std::string>& events) {
    if (dialogues == nullptr) return;
    for (const std::string& name : events) {
        if (!name.empty()) dialogues->GameEvent(name).Invoke();
    }
}

void IntroView::OnWhiteFadeIn() {
    Raise(whiteFadeInEvents);
}

void IntroView::OnFinalIntro() {
    Raise(finalIntroEvents);
}

// A state that is not in the table leaves both pictures as they were.
void IntroView::ShowScene(const engine::AnimatorStateInfo& info) {
    for (const SceneOfState& s : kScenes) {
        if (!info.IsName(s.state)) continue;
        // In Stairs and Climb the scene behind is pinned at progress 1. In Climb the clip's own
        // progress goes to the stairs instead, which stay at 0 in every other state.
        const bool held = info.IsName("Stairs");
        if (CinematicPicture* p = picture.Get())
            p->SetScene(s.scene, held || info.IsName("Climb") ? 1.0f : ClipProgress(info));
        if (CinematicPicture* r = introRender.Get())
            r->SetScene(CinematicScene::Stairs, info.IsName("Climb") ? ClipProgress(info) : 0.0f);
        return;
    }
}

void IntroView::SetIdle(float seconds) {
    CinematicView<View_Intro>::SetIdle(seconds);
    if (CinematicPicture* r = introRender.Get()) r->SetIdle(seconds);
}

}  // namespace zt::game
