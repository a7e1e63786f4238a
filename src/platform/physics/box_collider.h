#pragma once
// A box collider: a cuboid of `size` around `center`, in its object's space and scale.

#include "platform/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(glm::vec3 size, glm::vec3 center = glm::vec3(0));

    const char* typeName() const override { return "BoxCollider"; }
    glm::vec3 size() const { return m_size; }
    void setSize(glm::vec3 size);
    ColliderShape shape() const override;

private:
    glm::vec3 m_size{1};
};

} // namespace engine
