/*
 * Holds the registered colliders in registration order and tests a ray against each in turn.
 * Unregistering leaves a null hole, so the slot numbers stored in the other colliders stay valid;
 * a later Register squeezes the holes out once they prevail.
 */
#include "engine/Physics.hpp"

#include <algorithm>

#include "engine/Collider.hpp"
#include "engine/Node.hpp"

namespace zt::engine {

Physics::Physics() {
    colliders_.reserve(64);
}

// Colliders that outlive this object must not go on counting as registered.
Physics::~Physics() {
    for (Collider* c : colliders_) {
        if (c != nullptr) c->registered_ = false;
    }
}

void Physics::Register(Collider& collider) {
    if (collider.registered_) return;
    // Compacts when more than half the slots are holes: of 10 slots, 6 holes trigger it, 5 do not.
    // The order is kept and each moved collider learns its new slot.
    if (holes_ * 2 > colliders_.size()) {
        std::size_t out = 0;
        for (Collider* c : colliders_) {
            if (c == nullptr) continue;
            c->physicsSlot_ = out;
            // out never passes the read position, so no unread entry is overwritten.
            colliders_[out++] = c;
        }
        colliders_.resize(out);
        holes_ = 0;
    }
    collider.registered_ = true;
    collider.physicsSlot_ = colliders_.size();
    colliders_.push_back(&collider);
}

void Physics::Unregister(Collider& collider) {
    if (!collider.registered_) return;
    colliders_[collider.physicsSlot_] = nullptr;
    collider.registered_ = false;
    ++holes_;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, std::string_view layer,
                                           float maxDistance) const {
    std::optional<RaycastHit> best;
    for (Collider* c : colliders_) {
        if (c == nullptr) continue;
        Node& node = c->GetNode();
        if (!layer.empty() && node.Layer() != layer) continue;
        const std::optional<float> d = c->Intersect(ray);
        // A hit exactly at maxDistance still counts.
        if (!d || *d > maxDistance) continue;
        if (!best || *d < best->distance) best = RaycastHit{c, &node, ray.At(*d), *d};
    }
    return best;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, std::string_view layer,
                                            float maxDistance) const {
    std::vector<RaycastHit> hits;
    for (Collider* c : colliders_) {
        if (c == nullptr) continue;
        Node& node = c->GetNode();
        if (!layer.empty() && node.Layer() != layer) continue;
        const std::optional<float> d = c->Intersect(ray);
        if (d && *d <= maxDistance) hits.push_back({c, &node, ray.At(*d), *d});
    }
    // A stable sort keeps hits at equal distance in registration order, matching the choice
    // Raycast makes.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

}  // namespace zt::engine
