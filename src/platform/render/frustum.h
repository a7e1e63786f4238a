#pragma once
// The six planes of a view volume, taken from a view-projection matrix, for culling boxes. A plain value.

#include "platform/render/bounds.h"

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Frustum {
    std::array<glm::vec4, 6> planes{}; ///< (normal, d): inside where dot(normal, p) + d ≥ 0

    /// For matrices with clip z in −w … w (the GL convention the cameras use).
    static Frustum fromMatrix(const glm::mat4& viewProjection);
    /// False only when the box lies wholly outside one plane (may keep a few boxes that are outside).
    bool intersects(const Bounds& box) const;
};

} // namespace engine
