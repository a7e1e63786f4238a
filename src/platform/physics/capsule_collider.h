#pragma once
// A capsule collider: a cylinder with half-sphere caps along one axis of its object, `height` from end to
// end (caps included, never less than the diameter), around `center`.

#include "platform/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, Axis direction = Y, glm::vec3 center = glm::vec3(0));

    const char* typeName() const override { return "CapsuleCollider"; }
    float radius() const { return m_radius; }
    void setRadius(float radius);
    float height() const { return m_height; }
    void setHeight(float height);
    Axis direction() const { return m_direction; }
    void setDirection(Axis axis);
    ColliderShape shape() const override;

private:
    float m_radius = 0.5f;
    float m_height = 2;
    Axis m_direction = Y;
};

} // namespace engine
