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

void ScrollRect::moveBy(glm::vec2 canvasDelta) {
    // The content follows the finger; a move by the whole hidden size runs from one end to the other.
    if (horizontal && m_hidden.x > 0)
        normalizedPosition.x = std::clamp(normalizedPosition.x - canvasDelta.x / m_hidden.x, 0.0f, 1.0f);
    if (vertical && m_hidden.y > 0)
        normalizedPosition.y = std::clamp(normalizedPosition.y - canvasDelta.y / m_hidden.y, 0.0f, 1.0f);
}

} // namespace engine::ui
