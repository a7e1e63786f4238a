/*
 * Each frame makes a random draw; on a hit, a second draw picks a slot, which the active scene's
 * contract turns into a control to click.
 */
#include "autopilot/monkey.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "scenario/scenario_driver.h"
#include "state/city_contract.h"
#include "state/menu_contract.h"

namespace sefer::autopilot {

engine::Ref<engine::ui::Button> Monkey::control(int pick) const {
    engine::Scene& scene = m_driver.engine().activeScene();
    if (const CityContract* city = scene.findSystem<CityContract>()) {
        const CoachScreenHandles& c = city->screen;
        const PauseHandles& p = city->pause;
        // Thirteen controls fill slots 0 to 12; 13 and 14 stay empty, so those picks press nothing
        // in a city.
        const engine::Ref<engine::ui::Button> reach[kReach] = {
            c.engine, c.frontDoor, c.middleDoor, c.driverDoor, c.gearDirection, c.camera, c.refreshment,
            c.media,  p.pause,     p.carryOn,    city->menu,   p.yes,           p.no};
        return reach[pick];
    }
    if (const MainMenuContract* menu = scene.findSystem<MainMenuContract>()) {
        // Only picks 13 and 14 count here, so 2 hits in 15 find a control, about one in 3600
        // frames.
        if (pick == kReach - 2)
            return menu->garage;
        if (pick == kReach - 1)
            return menu->skins;
    }
    return {};
}

void Monkey::beforeFrame() {
    if (m_random.range(0, kFramesPerPress) != 0)
        return;
    // The slot is drawn before the scene is consulted, so what is on screen never shifts the
    // random sequence.
    const engine::Ref<engine::ui::Button> button = control(m_random.range(0, kReach));
    // A control that takes no taps at the moment stays unpressed.
    if (button && button->click())
        ++m_presses;
}

} // namespace sefer::autopilot
