#include "content/coach_keys.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace sefer::content {

void CoachKeys::update() {
    const auto* input = engine().find<engine::Input>();
    // While the game is paused its keys wait: only the pause menu answers.
    if (!input || engine().paused())
        return;
    for (const Binding& b : bindings) {
        if (!b.control)
            continue;
        // Controls hidden for a while (the driving panel during boarding) still answer their keys; the
        // result's controls only once the result is on screen.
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

} // namespace sefer::content
