#pragma once
// Marks a part of the UI for the keyboard's and the gamepad's focus (FocusNavigator): with `navigable`
// false the focus never visits the controls below it (a driving screen, whose keys and pad buttons drive
// the coach instead); a scope further down may let it in again (a result panel over that screen). The
// nearest scope above a control decides; a control with none above it is navigable.

#include "platform/core/component.h"

namespace engine::ui {

class FocusScope : public Component {
public:
    bool navigable = true;

    const char* typeName() const override { return "FocusScope"; }
};

} // namespace engine::ui
