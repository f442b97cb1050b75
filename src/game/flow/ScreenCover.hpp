#pragma once
// The one full-screen cover between screens: an image on the controller's
// top-most canvas that fades in (screen hidden) and out (screen shown) through
// its ShowHideAnimation, so it runs on real time (a stopped game clock never
// leaves the screen black) and jumps with reduce motion. Touches pass while it
// comes in; once it is fully in it takes every touch, so the screen below cannot
// be tapped mid-change; as it starts to go out they pass again.

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Handle.hpp"
#include "engine/render/Color.hpp"

namespace zt::engine {
class Node;
}
namespace zt::engine::ui {
class Image;
class ShowHideAnimation;
}  // namespace zt::engine::ui

namespace zt::game {

class ScreenCover : public engine::Component {
public:
    static constexpr float kDefaultFadeTime = 0.5f;

    // The image whose group's alpha is the cover and its fade; set by Build.
    engine::Handle<engine::ui::Image> image;
    engine::Handle<engine::ui::ShowHideAnimation> fade;

    float Alpha() const;
    // A fade is under way (what a driver waits on before it looks at the screen).
    bool IsFading() const;
    bool IsBusy() const { return IsFading(); }
    // Whether the cover takes touches now.
    bool BlocksTouches() const;

    // Towards opaque; OnFadeInCompleted when there (at once when it already is).
    void FadeIn();
    // Towards clear; OnFadeOutCompleted when there.
    void FadeOut();
    // Red, green and blue only; how far it covers stays as it is.
    void SetTint(engine::Color color);

    engine::Event<> OnFadeInCompleted;
    engine::Event<> OnFadeOutCompleted;

    // The cover on `node` (which gets the canvas, drawn above `sortOrder` others),
    // clear and letting touches through.
    static ScreenCover& Build(engine::Node& node, int sortOrder, float fadeTime = kDefaultFadeTime);

private:
    void SetBlocking(bool blocking);
};

}  // namespace zt::game
