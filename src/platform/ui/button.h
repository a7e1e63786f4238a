#pragma once
// A tappable control: a tap fires onClick; buttons held down (pedals) use onPress and onRelease.
// Bindings are named after the operation they call ("ButtonManager.SefereCik") so that scene dumps show
// them. Events fire from the event system's frame update, or from code through click().

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine::ui {

class Button : public Selectable {
public:
    UiEvent<> onClick;
    /// A finger went down on the button.
    UiEvent<> onPress;
    /// That finger lifted, inside the button or not.
    UiEvent<> onRelease;

    const char* typeName() const override { return "Button"; }

    /// What a tap does: fires onClick when the button is interactable and active. False otherwise.
    bool click();

    void pointerDown(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void pointerClick(const PointerEvent& e) override;
};

} // namespace engine::ui
