#pragma once
// A sphere collider of `radius` around `center`; the largest axis of its object's scale scales it.

#include "platform/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, glm::vec3 center = glm::vec3(0));

    const char* typeName() const override { return "SphereCollider"; }
    float radius() const { return m_radius; }
    void setRadius(float radius);
    ColliderShape shape() const override;

private:
    float m_radius = 0.5f;
};

} // namespace engine
