/*
 * Scales a rectangle by the ratio of its parent's size to its own unscaled sizeDelta. Until the
 * parent has been laid out, the scale from an earlier fitInto call stands.
 */
#include "content/map_fit.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace sefer::content {

float MapFit::fitScale(glm::vec2 size, glm::vec2 room, float maxScale) {
    if (size.x <= 0 || size.y <= 0 || room.x <= 0 || room.y <= 0)
        return 1.0f;
    // A 1500 by 1000 rectangle in an 1800 by 900 room gives min(1.2, 0.9, maxScale).
    return std::min({room.x / size.x, room.y / size.y, maxScale});
}

void MapFit::fitInto(glm::vec2 room) {
    auto* self = gameObject().getComponent<engine::ui::RectTransform>();
    if (!self)
        return;
    const float s = fitScale(self->sizeDelta, room, maxScale);
    transform().setLocalScale({s, s, 1.0f});
}

void MapFit::lateUpdate() {
    auto* self = gameObject().getComponent<engine::ui::RectTransform>();
    engine::ui::RectTransform* parent = self ? self->parentRect() : nullptr;
    if (parent && parent->laidOut())
        fitInto(parent->rect().size());
}

} // namespace sefer::content
