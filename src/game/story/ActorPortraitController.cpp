/*
 * Swaps the portrait's picture when the actor changes, and shows or hides the node the portrait
 * sits on.
 */
#include "game/story/ActorPortraitController.hpp"

#include "engine/Node.hpp"
#include "game/ui/DrawingImage.hpp"

namespace zt::game {

void ActorPortraitController::SetActor(EActorType type) {
    if (type == currentActor_) return;
    if (DrawingImage* image = actorImage.Get()) {
        ImageRef picture;
        if (settings != nullptr) {
            if (const auto it = settings->actorSilhouettes.find(type);
                it != settings->actorSilhouettes.end())
                picture = it->second;
        }
        // Set even when no silhouette was found; otherwise the previous actor's picture would stay
        // under the new actor's name.
        image->SetPicture(picture);
    }
    currentActor_ = type;
    SetActorEnabled(true);
}

void ActorPortraitController::SetActorEnabled(bool enabled) {
    GetNode().SetActive(enabled);
}

bool ActorPortraitController::IsActorEnabled() const {
    return GetNode().ActiveSelf();
}

}  // namespace zt::game
