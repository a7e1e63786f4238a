/*
 * Looks the rectangle and canvas up afresh on each call, caching neither, and supplies the empty
 * draw key that subclasses inherit unless they override it.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const {
    return gameObject().getComponent<RectTransform>();
}

std::optional<std::uint64_t> Graphic::drawKey(const UiDrawContext&) const {
    return std::nullopt;
}

Canvas* Graphic::canvas() const {
    return gameObject().getComponentInParent<Canvas>();
}

} // namespace engine::ui
