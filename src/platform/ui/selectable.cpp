/*
 * Counts the pointers hovering over and pressing a control and turns the two counts into a tint.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"

#include <algorithm>

namespace engine::ui {

void Selectable::pointerExit(const PointerEvent&) {
    // A late exit after onDisable has zeroed the counts would otherwise leave -1 and swallow the
    // next enter.
    m_hoverCount = std::max(0, m_hoverCount - 1);
}

void Selectable::pointerUp(const PointerEvent&) {
    m_pressCount = std::max(0, m_pressCount - 1);
}

void Selectable::onDisable() {
    m_pressCount = 0;
    m_hoverCount = 0;
    applyTint();
}

Graphic* Selectable::shownGraphic() const {
    if (Graphic* g = targetGraphic.get())
        return g;
    return gameObject().getComponent<Graphic>();
}

void Selectable::applyTint() {
    Graphic* g = shownGraphic();
    if (!g)
        return;
    // First match wins: disabled, pressed, highlighted, normal.
    if (!interactable)
        g->setTint(disabledColor);
    else if (isPressed())
        g->setTint(pressedColor);
    else if (isHighlighted())
        g->setTint(highlightedColor);
    else
        g->setTint(normalColor);
}

} // namespace engine::ui
