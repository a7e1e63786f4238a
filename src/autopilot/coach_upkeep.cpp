#include "autopilot/coach_upkeep.h"

#include "bus/door_control.h"
#include "bus/vehicle_controller.h"
#include "garage/mapper.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "state/city_contract.h"

namespace sefer::autopilot {

namespace {

bool shown(const engine::Ref<engine::GameObject>& o) {
    return o && o->activeInHierarchy();
}

} // namespace

const CityContract* CoachUpkeep::city() const {
    return m_driver.engine().activeScene().findSystem<CityContract>();
}

VehicleController* CoachUpkeep::trip() {
    const CityContract* contract = city();
    engine::GameObject* coach = contract ? contract->coach.get() : nullptr;
    return coach ? coach->getComponent<VehicleController>() : nullptr;
}

engine::Ref<engine::ui::Button> CoachUpkeep::openPanel() {
    const CityContract* contract = trip() ? city() : nullptr;
    if (!contract)
        return {};
    // The question first: asked over the pause, it covers the pause's own "Devam".
    if (shown(contract->pause.confirm))
        return contract->pause.no;
    if (shown(contract->pause.panel))
        return contract->pause.carryOn;
    return {};
}

engine::Ref<engine::ui::Button> CoachUpkeep::coachControl(const CoachWanted& wanted) {
    const VehicleController* trip = this->trip();
    if (!trip || shown(trip->seferbittipanel))
        return {};
    const CoachScreenHandles& screen = city()->screen;
    if (wanted.engine && !trip->motor)
        return screen.engine;
    // Doors and multimedia answer only while the engine runs.
    if (!trip->motor)
        return {};
    if (wanted.boarding && !trip->ilkkapiAcildi)
        return screen.frontDoor;
    if (const DoorControl* doors = trip->mapper ? trip->mapper->getComponent<DoorControl>() : nullptr;
        doors && wanted.doorsClosed) {
        if (doors->door1)
            return screen.frontDoor;
        if (doors->door2)
            return screen.middleDoor;
        if (doors->door3)
            return screen.driverDoor;
    }
    // The pilot drives backwards with the stick, never with the gear: the gear stays forward. Both
    // controls are among the driving ones, hidden while the passengers board.
    if (!shown(trip->canvas))
        return {};
    if (trip->vitesks != 1)
        return screen.gearDirection;
    if (wanted.multimedia && !trip->wifi)
        return screen.media;
    return {};
}

CoachUpkeep::Outcome CoachUpkeep::putRight(const engine::Ref<engine::ui::Button>& control) {
    if (!control) {
        m_misses = 0;
        return Outcome::Kept;
    }
    ++m_repairs;
    if (m_hand.tap(control)) {
        m_misses = 0;
        return Outcome::Tapped;
    }
    if (++m_misses < kMaxMisses)
        return Outcome::Tapped;
    m_problem = "\"" + control->gameObject().name() + "\" could not be put right in " +
                std::to_string(kMaxMisses) + " taps";
    return Outcome::Failed;
}

CoachUpkeep::Outcome CoachUpkeep::menus() {
    return putRight(openPanel());
}

CoachUpkeep::Outcome CoachUpkeep::menusByKeys() {
    // Escape steps back once: out of the question, then out of the pause. On a screen with neither it
    // would pause the game, so it is pressed only while one is open.
    if (!openPanel())
        return Outcome::Kept;
    ++m_repairs;
    m_driver.tapKey("escape");
    m_driver.frames(1);
    return Outcome::Tapped;
}

CoachUpkeep::Outcome CoachUpkeep::coach(const CoachWanted& wanted) {
    const engine::Ref<engine::ui::Button> panel = openPanel();
    return putRight(panel ? panel : coachControl(wanted));
}

} // namespace sefer::autopilot
