#include "platform/ui/scroll_rect.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace engine::ui {

RectTransform* ScrollRect::contentRect() {
    if (!content) {
        if (GameObject* child = gameObject().findChild(kContentName))
            content = Ref<RectTransform>(child->getComponent<RectTransform>());
    }
    return content.get();
}

void ScrollRect::beginDrag(const PointerEvent& e) {
    moveBy(e.delta / m_pixelsPerUnit);
}

void ScrollRect::drag(const PointerEvent& e) {
    moveBy(e.delta / m_pixelsPerUnit);
}

void ScrollRect::scroll(glm::vec2 lines) {
    // The wheel turned up shows what lies above: the content moves down.
    moveBy(-lines * scrollSensitivity);
}

void ScrollRect::reveal(const Rect& screenRect) {
    const auto* view = gameObject().getComponent<RectTransform>();
    if (!view || m_pixelsPerUnit <= 0)
        return;
    const Rect shown = view->screenRect();
    glm::vec2 shift{0.0f}; // how far the content must move, in pixels
    for (int axis = 0; axis < 2; ++axis) {
        if (screenRect.max[axis] > shown.max[axis])
            shift[axis] = shown.max[axis] - screenRect.max[axis];
        if (screenRect.min[axis] + shift[axis] < shown.min[axis])
            shift[axis] = shown.min[axis] - screenRect.min[axis];
    }
    moveBy(shift / m_pixelsPerUnit);
}

void ScrollRect::moveBy(glm::vec2 canvasDelta) {
    // The content follows the finger; a move by the whole hidden size runs from one end to the other.
    if (horizontal && m_hidden.x > 0)
        normalizedPosition.x = std::clamp(normalizedPosition.x - canvasDelta.x / m_hidden.x, 0.0f, 1.0f);
    if (vertical && m_hidden.y > 0)
        normalizedPosition.y = std::clamp(normalizedPosition.y - canvasDelta.y / m_hidden.y, 0.0f, 1.0f);
}

} // namespace engine::ui
