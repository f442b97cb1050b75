/*
 * Builds the child nodes of the two cinematic views and stores handles to them in the view. Rig
 * does the part both share: one cast, the main picture and its animator. DressIntro and DressOutro
 * then add their own pictures from the cast Rig returns, so the content's drawings are parsed once
 * per view.
 */
#include "game/story/CinematicBuild.hpp"

#include "engine/Node.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/progress/ScreenContext.hpp"
#include "game/story/IntroView.hpp"
#include "game/story/OutroView.hpp"

namespace zt::game {
namespace {

CinematicPicture& Picture(engine::Node& parent, const char* name,
                          const std::shared_ptr<CinematicCast>& cast, CinematicScene scene,
                          bool shown) {
    engine::Node& node = parent.AddChild(name);
    engine::ui::RectTransform::Of(node).Stretch();
    auto& picture = node.AddComponent<CinematicPicture>();
    // A picture covers its whole parent, so it must not take pointer hits meant for other
    // elements.
    picture.SetRaycastTarget(false);
    picture.SetCast(cast);
    // The scene is set before the node is shown or hidden, so a hidden picture already holds the
    // right one when it is activated.
    picture.SetScene(scene, 0);
    node.SetActive(shown);
    return picture;
}

// Held until the state has subscribed to the steps its clips raise.
engine::AnimatorComponent& Animator(engine::Node& parent, const char* name,
                                    const engine::AnimatorDescription& description) {
    auto& animator = parent.AddChild(name).AddComponent<engine::AnimatorComponent>(description);
    animator.SetEnabled(false);
    return animator;
}

// A template because the two views are used only through members of the same name: dialogues,
// picture and cinematicAnimator. The scene passed as `first` matches the default state of the
// animator passed with it (Dusk or Lighting), so the picture is right while the animator is still
// held.
template <typename View>
std::shared_ptr<CinematicCast> Rig(engine::Node& root, View& view, const ScreenContext& ctx,
                                   const engine::AnimatorDescription& cinematic,
                                   CinematicScene first) {
    auto cast = CinematicCast::From(ctx.content);
    view.dialogues = ctx.dialogues;
    view.picture = engine::MakeHandle(&Picture(root, "Cinematic", cast, first, true));
    view.cinematicAnimator = engine::MakeHandle(&Animator(root, "CinematicAnimator", cinematic));
    return cast;
}

}  // namespace

void DressIntro(engine::Node& root, IntroView& view, const ScreenContext& ctx) {
    const auto cast = Rig(root, view, ctx, IntroCinematic(), CinematicScene::Dusk);
    view.introRender =
        engine::MakeHandle(&Picture(root, "IntroRender", cast, CinematicScene::Stairs, false));
}

void DressOutro(engine::Node& root, OutroView& view, const ScreenContext& ctx) {
    const auto cast = Rig(root, view, ctx, OutroCinematic(), CinematicScene::Lighting);
    view.outroFinalRenderers = {
        engine::MakeHandle(&Picture(root, "FinalGathered", cast, CinematicScene::Gathered, false)),
        engine::MakeHandle(&Picture(root, "FinalLantern", cast, CinematicScene::Lantern, false))};
    view.torchAnimator = engine::MakeHandle(&Animator(root, "TorchAnimator", TorchAnimation()));
}

}  // namespace zt::game
