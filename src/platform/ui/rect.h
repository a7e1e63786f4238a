#pragma once
// An axis-aligned rectangle in 2D, the unit of UI layout: a rect transform's area in its local space, a
// clip area on screen. A plain value.

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine::ui {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    /// Edges count as inside on the low side and outside on the high side, so that two rectangles
    /// sharing an edge never both contain a point on it.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    Rect intersect(const Rect& o) const {
        Rect r{glm::max(min, o.min), glm::min(max, o.max)};
        r.max = glm::max(r.max, r.min);
        return r;
    }

    bool operator==(const Rect&) const = default;
};

} // namespace engine::ui
