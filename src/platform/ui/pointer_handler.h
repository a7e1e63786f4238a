#pragma once
// A component that takes pointer input from the event system: buttons, sliders, input fields, scroll
// views. The event system finds the nearest handler above the top-most graphic under a finger and calls
// these hooks during its frame update, in the order a touch produces them.

#include "platform/core/behaviour.h"

#include <glm/vec2.hpp>

namespace engine::ui {

struct PointerEvent {
    int pointerId = 0;             ///< touch finger id (the mouse is finger 0)
    glm::vec2 position{0.0f};      ///< screen pixels, origin bottom-left
    glm::vec2 pressPosition{0.0f}; ///< where the finger went down
    glm::vec2 delta{0.0f};         ///< movement since the last event of this finger
};

class PointerHandler : public Behaviour {
public:
    const char* typeName() const override { return "PointerHandler"; }

    /// Takes input now (enabled, active, interactable); otherwise rays pass to handlers further up.
    virtual bool acceptsPointer() const { return isActiveAndEnabled(); }

    virtual void pointerEnter(const PointerEvent&) {}
    virtual void pointerExit(const PointerEvent&) {}
    virtual void pointerDown(const PointerEvent&) {}
    /// The finger that went down on this handler lifted, wherever it is now.
    virtual void pointerUp(const PointerEvent&) {}
    /// Lifted over this handler again without having dragged anything.
    virtual void pointerClick(const PointerEvent&) {}
    /// Wants the finger's movement once it passes the drag threshold.
    virtual bool handlesDrag() const { return false; }
    virtual void beginDrag(const PointerEvent&) {}
    virtual void drag(const PointerEvent&) {}
    virtual void endDrag(const PointerEvent&) {}
    /// Mouse wheel over this handler: lines scrolled, y up.
    virtual bool handlesScroll() const { return false; }
    virtual void scroll(glm::vec2) {}
};

} // namespace engine::ui
