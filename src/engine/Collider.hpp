#pragma once
// A flat hit area in its node's local plane (the ground x-z by default, or
// x-y): a box, a circle or a polygon. Rays from a camera hit it where they cross
// that plane inside the shape. Only enabled colliders on active nodes are hit.

#include <optional>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Ray.hpp"
#include "engine/math/Plane.hpp"
#include "engine/math/Vec2.hpp"

namespace zt::engine {

enum class ColliderShape { Box = 0, Circle = 1, Polygon = 2 };

class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    Collider& SetBox(Vec2 center, Vec2 size);
    Collider& SetCircle(Vec2 center, float radius);
    // Even-odd rule; the outline is closed implicitly.
    Collider& SetPolygon(std::vector<Vec2> points);
    Collider& SetPlane(Plane plane);

    ColliderShape Shape() const { return shape_; }
    Plane GetPlane() const { return plane_; }
    bool ContainsLocal(Vec2 point) const;
    // Distance along the ray to the hit, when the ray hits.
    std::optional<float> Intersect(const Ray& ray) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;

    ColliderShape shape_ = ColliderShape::Box;
    Plane plane_ = Plane::XZ;
    Vec2 center_;
    Vec2 size_{1, 1};
    float radius_ = 0.5f;
    std::vector<Vec2> points_;
    std::size_t physicsSlot_ = 0;
    bool registered_ = false;
};

}  // namespace zt::engine
