#pragma once
// Creates an instance of an object template, unrotated, at positionOffset in
// world space, or at the reference's world position plus positionOffset. The
// instance is a root of this object's scene.

#include "engine/Component.hpp"
#include "engine/Handle.hpp"
#include "engine/Node.hpp"
#include "engine/math/Vec3.hpp"

namespace zt::game {

class Instantiator : public engine::Component {
public:
    engine::NodeBuilder objToInstantiate;
    engine::Handle<engine::Node> referenceTransform;
    engine::Vec3 positionOffset;

    // The new instance, or null without a template.
    engine::Node* InstantiateObject();
};

}  // namespace zt::game
