/*
 * Assembles the cover on a given node: canvas, stretched child image, then the fader wired to
 * both. The returned fader is a component of that node, so it must not be used after the node is
 * gone.
 */
#include "game/ui/ScreenCover.hpp"

#include "engine/Node.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiCanvas.hpp"
#include "game/util/Layer.hpp"

namespace zt::game {

ImageFader& ScreenCover::Build(engine::Node& node, const ScreenCoverSettings& settings) {
    node.SetLayer(Layer::UI);
    auto& canvas = node.AddComponent<engine::ui::UiCanvas>();
    canvas.SetSortOrder(settings.sortOrder);
    // The screens' canvases already paint the bars; the cover only covers the
    // reference rectangle.
    canvas.SetLetterbox(false);
    engine::Node& imageNode = node.AddChild("Cover");
    imageNode.SetLayer(Layer::UI);
    engine::ui::RectTransform::Of(imageNode).Stretch();
    auto& image = imageNode.AddComponent<engine::ui::Image>();
    image.SetColor(settings.startCovered ? settings.color : settings.color.WithAlpha(0));
    // Image and canvas start in the state a completed fade would leave, because no fade has run
    // yet to switch them.
    image.SetRaycastTarget(settings.startCovered);
    canvas.SetRaycastsEnabled(settings.startCovered);
    auto& fader = node.AddComponent<ImageFader>();
    fader.SetTarget(&image);
    fader.raycaster = engine::MakeHandle(&canvas);
    fader.fadeTime = settings.fadeTime;
    // A full fade-in stops at the colour's own alpha: 255 gives 1.0, and 128 gives about 0.5.
    fader.valueFadeIn = static_cast<float>(settings.color.a) / 255.0f;
    return fader;
}

}  // namespace zt::game
