/*
 * Every late update scales the panel evenly to the room its parent leaves inside the margin.
 */
#include "content/shrink_to_fit.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace sefer::content {

void ShrinkToFit::lateUpdate() {
    auto* rect = getComponent<engine::ui::RectTransform>();
    auto* parent = rect ? rect->parentRect() : nullptr;
    if (!parent || !rect->laidOut())
        return;
    const glm::vec2 room = parent->rect().size() - glm::vec2(2 * margin);
    const glm::vec2 size = rect->rect().size();
    if (size.x <= 0 || size.y <= 0)
        return;
    // A 1000 by 600 panel with room for 800 by 750 gets min(0.8, 1.25) = 0.8; the limits prevent
    // enlarging and a zero or negative scale.
    const float scale = std::clamp(std::min(room.x / size.x, room.y / size.y), 0.1f, 1.0f);
    transform().setLocalScale({scale, scale, 1});
}

} // namespace sefer::content
