#pragma once
// The on-screen joystick: a round pad whose handle follows the finger inside its rim and feeds the input
// axes "Horizontal" and "Vertical" (-1 … 1) through Input::setVirtualAxis; let go, the handle springs back
// and both read 0. Lives on the pad's object (its rectangle is the pad), main thread only.

#include "platform/core/ref.h"
#include "platform/input/axes.h"
#include "platform/ui/pointer_handler.h"

#include <string>

namespace engine::ui {

class RectTransform;

class VirtualJoystick : public PointerHandler {
public:
    Ref<RectTransform> handle; ///< the knob, a child of the pad; moved to show the axes
    std::string horizontalAxis{axes::Horizontal};
    std::string verticalAxis{axes::Vertical};
    /// Axis values below this magnitude read as 0, so a resting thumb does not creep.
    float deadZone = 0.08f;

    const char* typeName() const override { return "VirtualJoystick"; }

    glm::vec2 value() const { return m_value; }

    void pointerDown(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    bool handlesDrag() const override { return true; }
    void beginDrag(const PointerEvent& e) override { drag(e); }
    void drag(const PointerEvent& e) override;

protected:
    void onDisable() override;

private:
    void follow(glm::vec2 screenPoint);
    void set(glm::vec2 value);

    glm::vec2 m_value{0.0f};
    int m_finger = -1; ///< the finger steering, -1 when none
};

} // namespace engine::ui
