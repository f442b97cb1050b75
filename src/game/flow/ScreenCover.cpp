/*
 * Drives one ShowHideAnimation on a child image and turns its completion callbacks into the
 * cover's own events. Build creates the parts and stores handles to them; the other methods go
 * through those handles and allow for a target that is gone. A fade without an animation completes
 * at once, so a caller waiting on the event still moves on.
 */
#include "game/flow/ScreenCover.hpp"

#include "engine/Node.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ShowHideAnimation.hpp"
#include "engine/ui/UiCanvas.hpp"

namespace zt::game {

float ScreenCover::Alpha() const {
    const engine::ui::ShowHideAnimation* f = fade.Get();
    const engine::ui::CanvasGroup* group = f != nullptr ? f->Group() : nullptr;
    return group != nullptr ? group->Alpha() : 0.0f;
}

bool ScreenCover::IsFading() const {
    const engine::ui::ShowHideAnimation* f = fade.Get();
    return f != nullptr && f->IsAnimating();
}

bool ScreenCover::BlocksTouches() const {
    const engine::ui::Image* img = image.Get();
    return img != nullptr && img->RaycastTarget() && img->IsActiveAndEnabled();
}

void ScreenCover::SetBlocking(bool blocking) {
    if (engine::ui::Image* img = image.Get()) img->SetRaycastTarget(blocking);
}

void ScreenCover::FadeIn() {
    engine::ui::ShowHideAnimation* f = fade.Get();
    if (f == nullptr) {
        OnFadeInCompleted.Invoke();
        return;
    }
    // Blocking starts before the event fires, so listeners run with touches already shut out. The
    // callback holds a plain `this`: the cover must still exist when the fade ends.
    f->Show([this] {
        SetBlocking(true);
        OnFadeInCompleted.Invoke();
    });
}

void ScreenCover::FadeOut() {
    engine::ui::ShowHideAnimation* f = fade.Get();
    // Done ahead of the null check, so touches pass again even with no animation to run.
    SetBlocking(false);
    if (f == nullptr) {
        OnFadeOutCompleted.Invoke();
        return;
    }
    f->Hide([this] { OnFadeOutCompleted.Invoke(); });
}

void ScreenCover::SetTint(engine::Color color) {
    // The image stays at alpha 255 because the group's alpha sets the coverage.
    if (engine::ui::Image* img = image.Get()) img->SetColor(color.WithAlpha(255));
}

ScreenCover& ScreenCover::Build(engine::Node& node, int sortOrder, float fadeTime) {
    auto& canvas = node.AddComponent<engine::ui::UiCanvas>();
    canvas.SetSortOrder(sortOrder);
    engine::Node& coverImage = node.AddChild("Cover");
    engine::ui::RectTransform::Of(coverImage).Stretch();
    auto& image = coverImage.AddComponent<engine::ui::Image>();
    image.SetColor({0, 0, 0, 255});
    image.SetRaycastTarget(false);
    engine::ui::ShowHideSettings settings;
    settings.showSeconds = fadeTime;
    settings.hideSeconds = fadeTime;
    // Scale 1 while hidden means the fade changes opacity, not size.
    settings.hiddenScale = 1.0f;
    settings.showEase = engine::Ease::Linear;
    settings.hideEase = engine::Ease::Linear;
    // The cover decides itself when it takes touches.
    settings.controlRaycasts = false;
    auto& animation = coverImage.AddComponent<engine::ui::ShowHideAnimation>(settings);
    auto& cover = node.AddComponent<ScreenCover>();
    cover.image = engine::MakeHandle(&image);
    cover.fade = engine::MakeHandle(&animation);
    return cover;
}

}  // namespace zt::game
