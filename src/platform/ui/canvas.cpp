/*
 * Works out how many screen pixels one canvas unit covers, and lists the canvas in the scene's
 * UiRegistry from enable to disable. The scale depends only on the arguments and the canvas's
 * fields.
 */
#include "platform/ui/canvas.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_registry.h"

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>

namespace engine::ui {

float Canvas::scaleFactor(glm::ivec2 screenSize, float uiScale) const {
    if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    // Blending the logarithms keeps the scale symmetric: 2× wider and 0.5× higher gives 1 at 0.5.
    const float logWidth = std::log2(float(screenSize.x) / referenceResolution.x);
    const float logHeight = std::log2(float(screenSize.y) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float base = std::exp2(logWidth + (logHeight - logWidth) * match);
    if (!followsUiScale || !(uiScale > 0))
        return base;
    if (uiScale <= 1.0f)
        return base * uiScale;
    const glm::vec2 room = minimumRoom.x > 0 && minimumRoom.y > 0 ? minimumRoom : referenceResolution;
    // The largest extra scale at which the room still fits: screen and reference 1920×1080 with
    // room 1600×900 give 1.2, so a uiScale of 1.5 ends at 1.2.
    const float fits = std::min(float(screenSize.x) / room.x, float(screenSize.y) / room.y) / base;
    // fits drops below 1 when the room overflows even at the base scale; the outer max then keeps
    // the base.
    return base * std::max(1.0f, std::min(uiScale, fits));
}

void Canvas::onEnable() {
    UiRegistry::add(scene().system<UiRegistry>().canvases, *this);
}

void Canvas::onDisable() {
    UiRegistry::remove(scene().system<UiRegistry>().canvases, *this);
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>())
            return false;
    return true;
}

} // namespace engine::ui
