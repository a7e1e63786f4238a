#include "platform/render/frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

Frustum Frustum::fromMatrix(const glm::mat4& m) {
    // Rows of the matrix: each plane is row 3 ± row i (Gribb and Hartmann).
    const glm::mat4 t = glm::transpose(m);
    Frustum f;
    f.planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (auto& p : f.planes) {
        const float len = glm::length(glm::vec3(p));
        if (len > 0)
            p /= len;
    }
    return f;
}

bool Frustum::intersects(const Bounds& box) const {
    for (const auto& p : planes) {
        const glm::vec3 n(p);
        const float reach = glm::dot(glm::abs(n), box.extents);
        if (glm::dot(n, box.center) + p.w + reach < 0)
            return false;
    }
    return true;
}

} // namespace engine
