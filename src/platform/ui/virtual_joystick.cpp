/*
 * Turns one finger's position on the pad into a vector of at most length 1, publishes it as two
 * virtual input axes and moves the knob to match. The first finger down owns the stick until it
 * lifts or the component is disabled; both put the axes and the knob back to zero.
 */
#include "platform/ui/virtual_joystick.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

#include <cmath>

namespace engine::ui {

void VirtualJoystick::pointerDown(const PointerEvent& e) {
    if (m_finger >= 0)
        return; // a second finger on the pad does not take it over
    m_finger = e.pointerId;
    follow(e.position);
}

void VirtualJoystick::drag(const PointerEvent& e) {
    if (e.pointerId == m_finger)
        follow(e.position);
}

void VirtualJoystick::pointerUp(const PointerEvent& e) {
    if (e.pointerId != m_finger)
        return;
    m_finger = -1;
    set({0, 0});
}

void VirtualJoystick::onDisable() {
    m_finger = -1;
    set({0, 0});
}

void VirtualJoystick::follow(glm::vec2 screenPoint) {
    auto* pad = getComponent<RectTransform>();
    if (!pad)
        return;
    const auto local = pad->screenToLocal(screenPoint);
    if (!local)
        return;
    const Rect r = pad->rect();
    const glm::vec2 radius = r.size() * 0.5f;
    if (radius.x <= 0 || radius.y <= 0)
        return;
    // Each axis is scaled by its own half size: on a pad 200 wide, 50 right of the centre gives x
    // = 0.5.
    glm::vec2 v = (*local - r.center()) / radius;
    const float length = glm::length(v);
    if (length > 1)
        v /= length; // the handle stops at the rim
    set(v);
}

void VirtualJoystick::set(glm::vec2 value) {
    // The dead zone silences the axes alone; the knob below still follows the raw value.
    const bool resting = glm::length(value) < deadZone;
    m_value = resting ? glm::vec2(0) : value;
    if (auto* input = engine().find<Input>()) {
        input->setVirtualAxis(horizontalAxis, m_value.x);
        input->setVirtualAxis(verticalAxis, m_value.y);
    }
    if (RectTransform* knob = handle.get()) {
        auto* pad = getComponent<RectTransform>();
        // Leaves room for the knob's own half size, so a 200 pad and an 80 knob give 60 of travel;
        // a knob larger than the pad stays centred.
        const glm::vec2 radius = pad ? pad->rect().size() * 0.5f - knob->rect().size() * 0.5f : glm::vec2(0);
        knob->anchoredPosition = value * glm::max(radius, glm::vec2(0));
    }
}

} // namespace engine::ui
