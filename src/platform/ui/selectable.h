#pragma once
// Base of the controls a finger can use (button, slider, input field): whether it takes input and the
// colour tint of its graphic for each state. The tint is applied every frame by the control itself.

#include "platform/core/ref.h"
#include "platform/ui/pointer_handler.h"

#include <glm/vec4.hpp>

namespace engine::ui {

class Graphic;

class Selectable : public PointerHandler {
public:
    bool interactable = true;
    /// For the keyboard's and the gamepad's focus (FocusNavigator): the main action of its screen or
    /// dialog, where the focus starts when the control comes into reach.
    bool mainAction = false;
    /// The way back of what is on top (a screen's "Geri", a dialog's close): B and Esc press it.
    bool backAction = false;
    /// The graphic that shows the state; null: the graphic on this object.
    Ref<Graphic> targetGraphic;
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    const char* typeName() const override { return "Selectable"; }
    bool runsWhilePaused() const override { return true; }
    bool acceptsPointer() const override { return interactable && isActiveAndEnabled(); }

    bool isPressed() const { return m_pressCount > 0; }
    bool isHighlighted() const { return m_hoverCount > 0; }

    void pointerEnter(const PointerEvent&) override { ++m_hoverCount; }
    void pointerExit(const PointerEvent&) override;
    void pointerDown(const PointerEvent&) override { ++m_pressCount; }
    void pointerUp(const PointerEvent&) override;

protected:
    void lateUpdate() override { applyTint(); }
    void onDisable() override;
    void applyTint();
    Graphic* shownGraphic() const;

private:
    int m_pressCount = 0; ///< fingers holding this control
    int m_hoverCount = 0;
};

} // namespace engine::ui
