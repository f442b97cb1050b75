#pragma once
// One of the dialogue's two portraits: a frame with the actor's picture drawn
// from its silhouette description. Entering the actor already shown keeps it.

#include "engine/Component.hpp"
#include "engine/Handle.hpp"
#include "rules/core/GeneralSettings.hpp"

namespace zt::game {

class DrawingImage;

class ActorPortraitController final : public engine::Component {
public:
    engine::Handle<DrawingImage> actorImage;
    const GeneralSettings* settings = nullptr;

    EActorType CurrentActor() const { return currentActor_; }
    // An actor without a silhouette gets an empty (invisible) picture.
    void SetActor(EActorType type);
    void SetActorEnabled(bool enabled);
    bool IsActorEnabled() const;

private:
    EActorType currentActor_ = EActorType::None;
};

}  // namespace zt::game
