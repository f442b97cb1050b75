/*
 * Tests rays against a flat box, circle or polygon in a node's local plane. Intersect takes the
 * ray into local space, finds where it crosses the plane and asks ContainsLocal about that point.
 * Enabling and disabling the component registers and unregisters it with the physics.
 */
#include "engine/Collider.hpp"

#include <cmath>

#include "engine/EngineLoop.hpp"
#include "engine/Node.hpp"

namespace zt::engine {

Collider::~Collider() {
    if (registered_) Engine().GetPhysics().Unregister(*this);
}

Collider& Collider::SetBox(Vec2 center, Vec2 size) {
    shape_ = ColliderShape::Box;
    center_ = center;
    // With a negative size no point could pass the box test, so the sign is dropped.
    size_ = {std::fabs(size.x), std::fabs(size.y)};
    return *this;
}

Collider& Collider::SetCircle(Vec2 center, float radius) {
    shape_ = ColliderShape::Circle;
    center_ = center;
    radius_ = std::fabs(radius);
    return *this;
}

Collider& Collider::SetPolygon(std::vector<Vec2> points) {
    shape_ = ColliderShape::Polygon;
    points_ = std::move(points);
    return *this;
}

Collider& Collider::SetPlane(Plane plane) {
    plane_ = plane;
    return *this;
}

bool Collider::ContainsLocal(Vec2 p) const {
    switch (shape_) {
        case ColliderShape::Box:
            return std::fabs(p.x - center_.x) <= size_.x * 0.5f &&
                   std::fabs(p.y - center_.y) <= size_.y * 0.5f;
        case ColliderShape::Circle: {
            const Vec2 d = p - center_;
            return Dot(d, d) <= radius_ * radius_;
        }
        case ColliderShape::Polygon: {
            bool inside = false;
            const std::size_t n = points_.size();
            if (n < 3) return false;
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                const Vec2 a = points_[i];
                const Vec2 b = points_[j];
                // Each edge that spans p.y and crosses it to the right of p flips the result. For
                // the square from (0,0) to (2,2) and p = (1,1), only the edge at x = 2 counts, so
                // p is inside. The first test also keeps b.y - a.y from being zero in the
                // division.
                if ((a.y > p.y) != (b.y > p.y) &&
                    p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                    inside = !inside;
                }
            }
            return inside;
        }
    }
    return false;
}

std::optional<float> Collider::Intersect(const Ray& ray) const {
    const Mat4 toLocal = GetNode().WorldToLocal();
    const Vec3 o = toLocal.TransformPoint(ray.origin);
    const Vec3 d = toLocal.TransformVector(ray.direction);
    const float dn = PlaneNormalComponent(plane_, d);
    if (std::fabs(dn) < 1e-9f) return std::nullopt;  // parallel to the shape
    // An affine map keeps the ray parameter, so s is also the world distance.
    const float s = -PlaneNormalComponent(plane_, o) / dn;
    // Rejects crossings behind the origin, and NaN as well, which s < 0 would let through.
    if (!(s >= 0)) return std::nullopt;
    if (!ContainsLocal(ToPlane(plane_, o + d * s))) return std::nullopt;
    return s;
}

void Collider::OnEnable() {
    Engine().GetPhysics().Register(*this);
}

void Collider::OnDisable() {
    Engine().GetPhysics().Unregister(*this);
}

}  // namespace zt::engine
