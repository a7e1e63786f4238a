#include "content/coach_keys.h"

#include "platform/ads/ad_provider.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace sefer::content {

void CoachKeys::update() {
    const auto* input = engine().find<engine::Input>();
    // The advert over the whole screen has the keys while it plays: Enter must not end the trip under it.
    if (!input || engine::advertShowing(engine()))
        return;
    for (const Binding& b : bindings) {
        if (!b.control)
            continue;
        // Controls hidden for a while (the driving panel during boarding, the on-screen controls of a
        // desktop player) still answer their keys; the result's controls only once the result is on screen.
        if (b.onlyShown && !b.control->acceptsPointer())
            continue;
        if (b.pedal) {
            if (input->getKeyDown(b.key))
                b.control->onPress.invoke();
            if (input->getKeyUp(b.key))
                b.control->onRelease.invoke();
        } else if (input->getKeyDown(b.key)) {
            b.control->onClick.invoke();
        }
    }
}

std::vector<CoachKeys::Binding> coachKeyBindings(const CoachControls& c) {
    using engine::Key;
    // clang-format off
    const struct {
        engine::ui::Button* control;
        Key key;
        Key pad; ///< a gamepad: the left stick steers and the triggers drive (the axes); its buttons do the rest
    } table[] = {
        {c.engine,        Key::E,      Key::PadX},
        {c.frontDoor,     Key::F,      Key::PadA},
        {c.middleDoor,    Key::Alpha2, Key::PadLeftShoulder},
        {c.driverDoor,    Key::Alpha3, Key::PadRightShoulder},
        {c.gearDirection, Key::R,      Key::PadLeft},
        {c.camera,        Key::C,      Key::PadY},
        {c.refreshment,   Key::I,      Key::PadUp},
        {c.media,         Key::M,      Key::PadDown},
        {c.assistance,    Key::Y,      Key::PadBack},
        {c.brake,         Key::Space,  Key::PadB},
        {c.carryOn,       Key::Enter,  Key::PadRight},
        // The test drive has no road assistance: Back is its way back.
        {c.back,          Key::G,      Key::PadBack},
    };
    // clang-format on
    std::vector<CoachKeys::Binding> bindings;
    for (const auto& row : table) {
        if (!row.control)
            continue;
        const bool pedal = row.control == c.brake;
        const bool onlyShown = row.control == c.carryOn;
        for (const Key key : {row.key, row.pad})
            bindings.push_back({key, engine::Ref<engine::ui::Button>(row.control), pedal, onlyShown});
    }
    return bindings;
}

} // namespace sefer::content
