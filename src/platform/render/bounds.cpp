#include "platform/render/bounds.h"

#include <glm/common.hpp>

namespace engine {

bool Bounds::contains(glm::vec3 p) const {
    const glm::vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

void Bounds::encapsulate(glm::vec3 p) {
    *this = fromMinMax(glm::min(min(), p), glm::max(max(), p));
}

Bounds Bounds::transformed(const glm::mat4& m) const {
    // The extents of a box under a linear map are the absolute matrix times the extents.
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1));
    const glm::mat3 linear(m);
    glm::vec3 e(0);
    for (int axis = 0; axis < 3; ++axis)
        e += glm::abs(linear[axis]) * extents[axis];
    return {c, e};
}

} // namespace engine
