#pragma once
// An axis-aligned box given by its centre and half-size: the bounds of a mesh, and of a renderer in the
// world for culling. A plain value.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0};
    glm::vec3 extents{0}; ///< half the size on each axis

    static Bounds fromMinMax(glm::vec3 min, glm::vec3 max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    bool contains(glm::vec3 p) const;
    /// Grows the box to hold `p`.
    void encapsulate(glm::vec3 p);
    /// The axis-aligned box around this box carried by `matrix` (its eight corners, exactly).
    Bounds transformed(const glm::mat4& matrix) const;
};

} // namespace engine
