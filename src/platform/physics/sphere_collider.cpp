/*
 * Describes a sphere collider as a ColliderShape, with size and centre unscaled.
 */
#include "platform/physics/sphere_collider.h"

#include <cmath>

namespace engine {

SphereCollider::SphereCollider(float radius, glm::vec3 center) : m_radius(std::abs(radius)) {
    setCenter(center);
}

void SphereCollider::setRadius(float radius) {
    // The sign is dropped, so -2 gives a radius of 2.
    m_radius = std::abs(radius);
    shapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center();
    s.radius = m_radius;
    return s;
}

} // namespace engine
