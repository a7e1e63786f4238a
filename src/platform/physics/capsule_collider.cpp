/*
 * Keeps a capsule's sizes and axis, describes them unscaled, and reports each change through
 * shapeChanged().
 */
#include "platform/physics/capsule_collider.h"

#include <cmath>

namespace engine {

CapsuleCollider::CapsuleCollider(float radius, float height, Axis direction, glm::vec3 center)
    : m_radius(std::abs(radius)), m_height(std::abs(height)), m_direction(direction) {
    setCenter(center);
}

void CapsuleCollider::setRadius(float radius) {
    m_radius = std::abs(radius);
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    m_height = std::abs(height);
    shapeChanged();
}

void CapsuleCollider::setDirection(Axis axis) {
    m_direction = axis;
    shapeChanged();
}

// The height goes out as set, even below the diameter: buildShape() clamps the cylinder, so at
// scale 1 radius 0.5 with height 0.6 gives a sphere.
ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center();
    s.radius = m_radius;
    s.height = m_height;
    s.direction = int(m_direction);
    return s;
}

} // namespace engine
