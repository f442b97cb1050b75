#pragma once
// Ray casts against the enabled colliders, filtered by the layer name of their
// node. The nearest hit wins; at equal distance the collider enabled first.

#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Ray.hpp"
#include "engine/math/Vec3.hpp"

namespace zt::engine {

class Collider;
class Node;

struct RaycastHit {
    Collider* collider = nullptr;
    Node* node = nullptr;
    Vec3 point;
    float distance = 0;
};

class Physics {
public:
    Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;
    ~Physics();

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    std::size_t ColliderCount() const { return colliders_.size() - holes_; }

    // layer empty: every layer.
    std::optional<RaycastHit> Raycast(
        const Ray& ray, std::string_view layer = {},
        float maxDistance = std::numeric_limits<float>::infinity()) const;
    // Every hit, nearest first.
    std::vector<RaycastHit> RaycastAll(
        const Ray& ray, std::string_view layer = {},
        float maxDistance = std::numeric_limits<float>::infinity()) const;

private:
    std::vector<Collider*> colliders_;
    std::size_t holes_ = 0;
};

}  // namespace zt::engine
