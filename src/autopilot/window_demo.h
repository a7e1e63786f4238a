#pragma once
// The autopilot as a demo in the window: the frame step that hands the controls back to the player at
// their first key, mouse button or touch, and the camera work that shows the trip from outside the coach.
// In each city the follow camera stays behind the coach for a while, then sweeps slowly round it (a drag
// of a finger of the autopilot's own, as a player turns the camera), and again. Everything goes through
// Input, as a player's fingers would. (The driver's seat is left out: from inside the body the view is
// mostly its walls.)

#include "app/scenario_driver.h"

#include <functional>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Input;
}

namespace sefer::autopilot {

/// A key or gamepad button, a mouse button, or a touch of a finger that is not one of the autopilot's.
bool playerTookOver(const engine::Input& input);

class DemoCameras {
public:
    /// The finger that sweeps the camera.
    static constexpr int kFinger = 78;
    /// The phases of a city's camera cycle, seconds from its start.
    static constexpr double kFollowUntil = 18;
    static constexpr double kCycle = 30;
    /// How far the finger moves each frame of the sweep, pixels.
    static constexpr float kSweepStep = 1.2f;

    explicit DemoCameras(app::ScenarioDriver& driver) : m_driver(driver) {}

    /// After every frame: what the next frame's input should hold for the cameras.
    void afterFrame();
    /// The player has the controls: a finger of the sweep is lifted.
    void letGo();

private:
    enum class Phase { Follow, Sweep };
    Phase phaseAt(double seconds) const;
    void beginSweep();
    void endSweep();

    app::ScenarioDriver& m_driver;
    std::string m_scene;
    double m_sceneStart = 0;
    Phase m_phase = Phase::Follow;
    bool m_fingerDown = false;
    glm::vec2 m_finger{0};
};

/// The demo's frame step: `step`, the camera work, then the look at the player's input, which hands the
/// controls back for good.
std::function<void()> demoFrameStep(app::ScenarioDriver& driver, std::function<void()> step,
                                    DemoCameras& cameras);

} // namespace sefer::autopilot
