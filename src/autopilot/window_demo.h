#pragma once
// The autopilot as a demo in the window: the frame step that hands the controls back to the player at
// their first key, mouse button or touch, and the camera work that shows the trip from outside the coach.
// In each city the follow camera stays behind the coach for a while, then sweeps slowly round it (a drag
// of a finger of the autopilot's own, as a player turns the camera), and again; close to the bays of the
// destination it cranes up over the coach, so that the coach is seen into its bay around the trip's
// result. Everything goes through Input, as a player's fingers would. (The driver's seat is left out:
// from inside the body the view is mostly its walls.)

#include "scenario/scenario_driver.h"

#include <functional>
#include <initializer_list>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Input;
class Scene;
} // namespace engine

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
    /// The crane: within this many metres of a bay, strokes of this many frames and pixels a frame down
    /// the screen, until the camera's pitch is near its highest.
    static constexpr float kCraneRange = 40;
    static constexpr int kCraneStrokes = 24;
    static constexpr int kStrokeFrames = 30;
    static constexpr float kStrokeStep = 10;

    explicit DemoCameras(scenario::ScenarioDriver& driver) : m_driver(driver) {}

    /// After every frame: what the next frame's input should hold for the cameras.
    void afterFrame();
    /// The player has the controls: a finger of the sweep is lifted.
    void letGo();

private:
    enum class Phase { Follow, Sweep, Crane, Still };
    Phase phaseNow(engine::Scene& scene, double now) const;
    bool nearBay(engine::Scene& scene) const;
    /// Puts the finger down at the first of these points (shares of the screen) that no control covers.
    void fingerDown(std::initializer_list<glm::vec2> shares);
    void fingerUp();
    void crane();

    scenario::ScenarioDriver& m_driver;
    std::string m_scene;
    double m_sceneStart = 0;
    Phase m_phase = Phase::Follow;
    bool m_fingerDown = false;
    int m_fingerFrames = 0; ///< frames since the finger went down
    int m_strokes = 0;      ///< strokes of the crane in this scene
    glm::vec2 m_finger{0};
};

/// The demo's frame step: `step`, the camera work, then the look at the player's input, which hands the
/// controls back for good.
std::function<void()> demoFrameStep(scenario::ScenarioDriver& driver, std::function<void()> step,
                                    DemoCameras& cameras);

} // namespace sefer::autopilot
