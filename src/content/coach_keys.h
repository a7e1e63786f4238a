#pragma once
// The desktop's and the gamepad's way to the coach's on-screen controls: each key (or pad button) fires
// the very bindings of its control, so that a key does exactly what a tap does. Steering and drive need
// nothing here: the "Horizontal" and "Vertical" axes already follow W/A/S/D, the arrows and the left stick.
// Runs every frame on the coach root.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/input/key.h"

#include <vector>

namespace engine::ui {
class Button;
}

namespace sefer::content {

class CoachKeys : public engine::Behaviour {
public:
    struct Binding {
        engine::Key key;
        engine::Ref<engine::ui::Button> control;
        bool pedal = false;     ///< held: press on the key's down, release on its up
        bool onlyShown = false; ///< acts only while the control is on screen (the result's continue)
    };
    std::vector<Binding> bindings;

    const char* typeName() const override { return "CoachKeys"; }

protected:
    void update() override;
};

} // namespace sefer::content
