#include "autopilot/coach_upkeep.h"

#include "bus/door_control.h"
#include "bus/vehicle_controller.h"
#include "content/pause_menu.h"
#include "garage/mapper.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "state/scene_contract.h"

namespace sefer::autopilot {

namespace {

constexpr const char* kQuestionNo = "AnaMenuHayir";
constexpr const char* kCarryOnFromPause = "DuraklatmaDevam";
constexpr const char* kEngine = "MotorButonu";
constexpr const char* kFrontDoor = "OnKapiButonu";
constexpr const char* kGear = "VitesButonu";
constexpr const char* kMultimedia = "MultimedyaButonu";

bool shown(const engine::Ref<engine::GameObject>& o) {
    return o && o->activeInHierarchy();
}

} // namespace

VehicleController* CoachUpkeep::trip() {
    engine::Scene& scene = m_driver.engine().activeScene();
    engine::GameObject* coach = scene.findWithTag(tags::Player);
    VehicleController* trip = coach ? coach->getComponent<VehicleController>() : nullptr;
    if (trip != m_trip.get()) {
        m_trip = trip;
        m_pause = trip ? scene.findObjectOfType<content::PauseMenu>() : nullptr;
    }
    return trip;
}

const char* CoachUpkeep::openPanel() {
    trip();
    const content::PauseMenu* pause = m_pause.get();
    if (!pause)
        return nullptr;
    // The question first: asked over the pause, it covers the pause's own "Devam".
    if (shown(pause->confirm))
        return kQuestionNo;
    if (shown(pause->panel))
        return kCarryOnFromPause;
    return nullptr;
}

const char* CoachUpkeep::coachControl(const CoachWanted& wanted) {
    const VehicleController* trip = this->trip();
    if (!trip || shown(trip->seferbittipanel))
        return nullptr;
    if (wanted.engine && !trip->motor)
        return kEngine;
    // Doors and multimedia answer only while the engine runs.
    if (!trip->motor)
        return nullptr;
    if (wanted.boarding && !trip->ilkkapiAcildi)
        return kFrontDoor;
    if (const DoorControl* doors = trip->mapper ? trip->mapper->getComponent<DoorControl>() : nullptr;
        doors && wanted.doorsClosed) {
        if (doors->door1)
            return kFrontDoor;
        if (doors->door2)
            return "OrtaKapiButonu";
        if (doors->door3)
            return "SoforKapiButonu";
    }
    // The pilot drives backwards with the stick, never with the gear: the gear stays forward. Both
    // controls are among the driving ones, hidden while the passengers board.
    if (!shown(trip->canvas))
        return nullptr;
    if (trip->vitesks != 1)
        return kGear;
    if (wanted.multimedia && !trip->wifi)
        return kMultimedia;
    return nullptr;
}

CoachUpkeep::Outcome CoachUpkeep::putRight(const char* control) {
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
    m_problem =
        std::string("\"") + control + "\" could not be put right in " + std::to_string(kMaxMisses) + " taps";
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
    const char* panel = openPanel();
    return putRight(panel ? panel : coachControl(wanted));
}

} // namespace sefer::autopilot
