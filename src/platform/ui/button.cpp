#include "platform/ui/button.h"

namespace engine::ui {

bool Button::click() {
    if (!acceptsPointer())
        return false;
    onClick.invoke();
    return true;
}

void Button::pointerDown(const PointerEvent& e) {
    if (!acceptsPointer())
        return;
    Selectable::pointerDown(e);
    onPress.invoke();
}

void Button::pointerUp(const PointerEvent& e) {
    // A release always follows its press, even if the button was switched off meanwhile: a held pedal
    // must let go.
    if (!isPressed())
        return;
    Selectable::pointerUp(e);
    onRelease.invoke();
}

void Button::pointerClick(const PointerEvent&) {
    click();
}

} // namespace engine::ui
