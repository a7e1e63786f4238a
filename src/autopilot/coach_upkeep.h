#pragma once
// What the autopilot puts right in a city when the game is no longer as it left it (a restless hand, or
// a player who pressed a control in passing): the question of the way back to the menu answered "Hayır",
// the pause left through "Devam", the engine started again, an open door closed, the gear direction set
// forward again and the multimedia switched back on. It reads what the player sees (the open panels, the
// trip controller's engine, gear and multimedia, the doors) and puts one thing right a call, with a tap of
// the same on-screen control a player would use. The camera is left as it is: any view drives the same.

#include "autopilot/hand.h"
#include "platform/core/ref.h"
#include "scenario/scenario_driver.h"

#include <string>

namespace engine::ui {
class Button;
}

namespace sefer {
class VehicleController;
struct CityContract;
} // namespace sefer

namespace sefer::autopilot {

/// How the autopilot wants the coach at this point of the trip.
struct CoachWanted {
    bool engine = true;      ///< running
    bool doorsClosed = true; ///< all three (not while the passengers board through the front one)
    bool multimedia = false; ///< on, once the autopilot has switched it on
    bool boarding = false;   ///< the front door opened for the passengers (in the start city)
};

class CoachUpkeep {
public:
    /// Taps in a row that may miss (the control covered for a frame or two) before the autopilot gives up.
    static constexpr int kMaxMisses = 20;

    enum class Outcome {
        Kept,   ///< everything as wanted; no frame ran
        Tapped, ///< one thing put right (or tried): the frames of a tap ran
        Failed, ///< taps kept missing: problem() says which
    };

    CoachUpkeep(scenario::ScenarioDriver& driver, Hand& hand) : m_driver(driver), m_hand(hand) {}

    /// Closes the question and the pause, the panels that cover the rest of the screen.
    Outcome menus();
    /// menus(), then the coach as wanted; the coach is left alone while the trip's result covers it.
    Outcome coach(const CoachWanted& wanted);
    /// The question and the pause closed with the keyboard's Escape, as a player does while something
    /// (an advert) covers the screen's controls.
    Outcome menusByKeys();

    /// The trip controller of the player's coach on screen; none outside the cities.
    VehicleController* trip();

    /// Things put right so far.
    int repairs() const { return m_repairs; }
    const std::string& problem() const { return m_problem; }

private:
    /// The scene's contract, where the scene is a city.
    const CityContract* city() const;
    /// The control that closes the panel open over the city, if one is.
    engine::Ref<engine::ui::Button> openPanel();
    /// The control that puts the coach right, if it is not as wanted.
    engine::Ref<engine::ui::Button> coachControl(const CoachWanted& wanted);
    /// Taps it; none: all is as wanted.
    Outcome putRight(const engine::Ref<engine::ui::Button>& control);

    scenario::ScenarioDriver& m_driver;
    Hand& m_hand;
    int m_repairs = 0;
    int m_misses = 0;
    std::string m_problem;
};

} // namespace sefer::autopilot
