#include "autopilot/monkey.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "scenario/scenario_driver.h"

namespace sefer::autopilot {

void Monkey::beforeFrame() {
    if (m_random.range(0, kFramesPerPress) != 0)
        return;
    const std::string_view name = kControls[std::size_t(m_random.range(0, int(kControls.size())))];
    engine::GameObject* object = m_driver.engine().activeScene().find(name);
    auto* button = object ? object->getComponent<engine::ui::Button>() : nullptr;
    // A control that takes no taps at the moment stays unpressed.
    if (button && button->click())
        ++m_presses;
}

} // namespace sefer::autopilot
