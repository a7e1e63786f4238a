/*
 * Sets the anchors and offsets of a rectangle and converts points between its local space and the
 * screen. The conversions use m_rect and m_toScreen, which stretch() and place() leave alone, so
 * new settings show up there only after the next layout.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/game_object.h"

#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace engine::ui {

void RectTransform::stretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(0.0f);
}

void RectTransform::place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    // The pivot moves too, so with anchor (1, 1) the rectangle's top-right corner sits at
    // `position` from the parent's.
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

glm::vec2 RectTransform::localToScreen(glm::vec2 local) const {
    const glm::vec4 p = m_toScreen * glm::vec4(local, 0.0f, 1.0f);
    return {p.x, p.y};
}

std::array<glm::vec2, 4> RectTransform::screenCorners() const {
    return {localToScreen(m_rect.min), localToScreen({m_rect.min.x, m_rect.max.y}), localToScreen(m_rect.max),
            localToScreen({m_rect.max.x, m_rect.min.y})};
}

Rect RectTransform::screenRect() const {
    const auto corners = screenCorners();
    Rect r{corners[0], corners[0]};
    // Under rotation or a negative scale any corner can be the extreme one, so all four are
    // compared.
    for (const glm::vec2& c : corners) {
        r.min = glm::min(r.min, c);
        r.max = glm::max(r.max, c);
    }
    return r;
}

std::optional<glm::vec2> RectTransform::screenToLocal(glm::vec2 screenPoint) const {
    // Only x and y of the screen matter: invert the 2D part of the placement.
    const glm::mat2 linear{glm::vec2(m_toScreen[0]), glm::vec2(m_toScreen[1])};
    const float det = glm::determinant(linear);
    // A determinant near zero, as from a zero scale, has no usable inverse.
    if (std::abs(det) < 1e-12f)
        return std::nullopt;
    // The translation comes off first, since `linear` holds only rotation and scale.
    return glm::inverse(linear) * (screenPoint - glm::vec2(m_toScreen[3]));
}

bool RectTransform::containsScreenPoint(glm::vec2 screenPoint) const {
    const auto local = screenToLocal(screenPoint);
    return local && m_rect.contains(*local);
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p ? p->getComponent<RectTransform>() : nullptr;
}

} // namespace engine::ui
