/*
 * Builds a node from the template in the owner's scene and places it in world space, or logs a
 * warning and returns null without one.
 */
#include "game/util/Instantiator.hpp"

#include "base/Log.hpp"
#include "engine/Scene.hpp"

namespace zt::game {

engine::Node* Instantiator::InstantiateObject() {
    if (!objToInstantiate) {
        Log::Warning("Instantiator on " + GetNode().Name() + " has no template");
        return nullptr;
    }
    engine::Vec3 position = positionOffset;
    // A reference that is gone leaves the offset as the position.
    if (const engine::Node* reference = referenceTransform.Get()) {
        position = reference->WorldPosition() + positionOffset;
    }
    engine::Node& instance = GetNode().GetScene().Instantiate(objToInstantiate);
    instance.GetTransform().eulerAngles = {};
    instance.SetWorldPosition(position);
    return &instance;
}

}  // namespace zt::game
