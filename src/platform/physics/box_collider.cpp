/*
 * Stores a box's edge lengths as absolute values and describes them unscaled; changes go through
 * shapeChanged(), so a registered collider gets a new shape.
 */
#include "platform/physics/box_collider.h"

#include <glm/common.hpp>

namespace engine {

BoxCollider::BoxCollider(glm::vec3 size, glm::vec3 center) : m_size(glm::abs(size)) {
    setCenter(center);
}

void BoxCollider::setSize(glm::vec3 size) {
    m_size = glm::abs(size);
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center();
    s.size = m_size;
    return s;
}

} // namespace engine
