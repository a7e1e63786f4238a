#pragma once
// A restless hand beside the autopilot, for soak runs: now and then it presses one of the controls on
// screen at random, as a player fiddling with them would. In a city the engine, the doors, the gear
// direction, the camera, the refreshment, the multimedia, pause and the way back to the menu (and its
// question's answers); in the main menu the garage and the skin screen. The autopilot has to cope, or
// the trip ends spoiled; the game must never break. Presses go through the control's own click, as the
// event system delivers a tap. Its random numbers are its own, seeded, so a seed repeats a soak run.
// Main thread, once before every frame.

#include "platform/core/random.h"
#include "platform/core/ref.h"

#include <cstdint>

namespace engine::ui {
class Button;
}

namespace sefer::scenario {
class ScenarioDriver;
}

namespace sefer::autopilot {

class Monkey {
public:
    /// One press in this many frames on average (about every eight seconds at 60 frames a second).
    static constexpr int kFramesPerPress = 480;
    /// How many controls it reaches for; those not on screen at the moment are left alone.
    static constexpr int kReach = 15;

    Monkey(scenario::ScenarioDriver& driver, std::uint64_t seed) : m_driver(driver), m_random(seed) {}

    /// Maybe presses one control; call before each frame is stepped.
    void beforeFrame();
    /// Presses made so far.
    int presses() const { return m_presses; }

private:
    /// Control number `pick` among those it reaches for in the active scene, as its contract hands them
    /// over; none where the scene has no such control.
    engine::Ref<engine::ui::Button> control(int pick) const;

    scenario::ScenarioDriver& m_driver;
    engine::Random m_random;
    int m_presses = 0;
};

} // namespace sefer::autopilot
