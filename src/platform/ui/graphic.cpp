#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const {
    return gameObject().getComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject().getComponentInParent<Canvas>();
}

} // namespace engine::ui
