#pragma once
// Drives the player's coach of the active city scene by itself, through exactly what a player has: the
// joystick axes for steering and drive and the brake control pressed and released. Its route is the
// city's departure route in the start city and its arrival route into a bay in the destination; the path
// follower (world/path_follower.h) turns the coach's pose and the traffic ahead into the inputs.
// Used by the trip tests and the autopilot; one frame at a time, on the main thread.

#include "scenario/scenario_driver.h"
#include "world/path_follower.h"

#include <memory>

namespace engine {
class GameObject;
class Rigidbody;
namespace ui {
class Button;
}
} // namespace engine

namespace sefer::autopilot {

class CoachPilot {
public:
    explicit CoachPilot(scenario::ScenarioDriver& driver);
    ~CoachPilot();

    /// Takes the coach of the active scene and the route of the city's role in the trip.
    scenario::StepResult begin();
    /// One frame with the inputs of this moment.
    void frame();
    /// Drives frame by frame until the route's end is reached and the coach stands, the scene changes
    /// (the exit of the start city), or `limit` seconds of the game's frames pass, however long each
    /// frame is; lets go of the controls after.
    scenario::StepResult drive(double limit);

    /// Lets the axes back to 0 and the brake go.
    void letGo();
    /// The coach was set down elsewhere on its way (road assistance): the route is taken up from there.
    void recover();

    bool arrived() const { return m_follower && m_follower->arrived(); }
    const PathFollower* follower() const { return m_follower.get(); }
    /// Name of the scene the route belongs to.
    const std::string& sceneName() const { return m_scene; }

private:
    VehicleState state() const;
    float obstacleAhead() const;

    scenario::ScenarioDriver& m_driver;
    std::unique_ptr<PathFollower> m_follower;
    engine::Ref<engine::GameObject> m_coach;
    engine::Ref<engine::Rigidbody> m_body;
    engine::Ref<engine::ui::Button> m_brake; ///< the brake pedal on the coach's screen
    float m_rearAxle = 0;                    ///< of the coach's centre, along its forward axis
    float m_frontReach = 0;                  ///< from the centre to just ahead of the front
    bool m_braking = false;
    float m_steer = 0; ///< the last steering given
    std::string m_scene;
};

} // namespace sefer::autopilot
