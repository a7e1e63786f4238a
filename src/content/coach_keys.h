#pragma once
// The desktop's and the gamepad's way to the coach's on-screen controls: each key (or pad button) fires
// the very bindings of its control, so that a key does exactly what a tap does. Steering and drive need
// nothing here: the "Horizontal" and "Vertical" axes already follow W/A/S/D, the arrows and the left stick.
// Runs every frame on the coach root; the trip's coach and the test drive's share one table of keys, and
// the help lines that name the keys to the player are written from that table.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/input/key.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
}

namespace sefer::content {

class CoachKeys : public engine::Behaviour {
public:
    struct Binding {
        engine::Key key{};
        engine::Ref<engine::ui::Button> control;
        bool pedal = false;           ///< held: press on the key's down, release on its up
        bool onlyShown = false;       ///< acts only while the control is on screen (the result's continue)
        std::function<void()> action; ///< for a key with no control of its own (the lights): run on its down
    };
    std::vector<Binding> bindings;

    const char* typeName() const override { return "CoachKeys"; }

protected:
    void update() override;
};

/// The controls of a coach's screen that keys reach; a screen leaves out what it does not have.
struct CoachControls {
    engine::ui::Button* engine = nullptr;
    engine::ui::Button* frontDoor = nullptr;
    engine::ui::Button* middleDoor = nullptr;
    engine::ui::Button* driverDoor = nullptr;
    engine::ui::Button* gearDirection = nullptr;
    engine::ui::Button* camera = nullptr;
    engine::ui::Button* brake = nullptr; ///< a pedal
    engine::ui::Button* refreshment = nullptr;
    engine::ui::Button* media = nullptr;
    engine::ui::Button* assistance = nullptr;
    engine::ui::Button* carryOn = nullptr; ///< the trip result's; answers only while on screen
    engine::ui::Button* back = nullptr;    ///< the test drive's way back to the garage
    std::function<void()> lights;          ///< switches the headlights; no control on screen
};

/// The key and the pad button of every control given: the same ones wherever the operation is the same.
std::vector<CoachKeys::Binding> coachKeyBindings(const CoachControls& controls);

/// The operations that keys reach, one per field of CoachControls.
enum class CoachControl {
    Engine,
    FrontDoor,
    MiddleDoor,
    DriverDoor,
    GearDirection,
    Camera,
    Brake,
    Refreshment,
    Media,
    Assistance,
    CarryOn,
    Back,
    Lights
};
/// The operations of the trip's coach, as its screen and its keys have them.
inline constexpr CoachControl kTripControls[] = {
    CoachControl::Engine,     CoachControl::FrontDoor,     CoachControl::MiddleDoor,
    CoachControl::DriverDoor, CoachControl::GearDirection, CoachControl::Camera,
    CoachControl::Brake,      CoachControl::Refreshment,   CoachControl::Media,
    CoachControl::Assistance, CoachControl::CarryOn,       CoachControl::Lights};
/// The operations a set of controls reaches, in the key table's order.
std::vector<CoachControl> operationsOf(const CoachControls& controls);
/// The desktop key of an operation, from the same table that binds it.
engine::Key coachKey(CoachControl control);
/// A key as the screen names it to the player: "E", "Boşluk", "Enter", and a pad button as "A", "LB",
/// "D-pad sol".
const char* keyCaption(engine::Key key);

/// The help lines of the keys and of the gamepad's buttons for these operations, drives and steering
/// first: "W/S ya da oklar: gaz ve geri · A/D: direksiyon · E: motor · …".
std::string keysHelp(std::span<const CoachControl> operations);
std::string padButtonsHelp(std::span<const CoachControl> operations);

} // namespace sefer::content
