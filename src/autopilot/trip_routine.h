#pragma once
// One whole trip played by the autopilot, from the main menu back to it: the preparation (TripPlanner);
// in the start city the engine, the front door, the boarding, the refreshment and the multimedia; the
// road out through the toll booths and the exit; in the destination the way into a bay until the result
// shows; then the result taken, continued or paid twice through the advert. Only the player's controls
// are used. What the trip did is read from the screens, the coach's gauges and the saved game. Whatever
// somebody else presses on the way (CoachUpkeep) is put right as a player would; when the game itself
// goes back to the main menu, the trip ends cancelled there.

#include "autopilot/coach_upkeep.h"
#include "autopilot/hand.h"
#include "autopilot/trip_planner.h"
#include "autopilot/trip_report.h"
#include "platform/core/random.h"
#include "state/coach_screen_contract.h"

#include <functional>
#include <string>

namespace sefer::autopilot {

struct RoutineSettings {
    bool bonus = false; ///< take the advert bonus instead of continuing
    PlannerSettings planner;
    /// A trip that ends neither paid nor with the bonus is left through the player's way back to the
    /// main menu, so that the next one starts there.
    bool backToMenu = false;
    /// Called once in the frame the coach has come into its bay, three of its four corners between the
    /// lines, just before the result covers the screen (a screenshot).
    std::function<void()> inBay;
};

class TripRoutine {
public:
    /// Seconds without headway before road assistance is called.
    static constexpr double kStuckSeconds = 20;
    /// Calls of road assistance in one city after which the coach counts as stuck for good.
    static constexpr int kMaxAssists = 4;
    /// The longest a trip may take from the menu back to it, simulated seconds.
    static constexpr double kTripLimit = 1800;

    TripRoutine(scenario::ScenarioDriver& driver, Hand& hand, engine::Random& random)
        : m_driver(driver), m_hand(hand), m_random(random), m_upkeep(driver, hand) {}

    /// Plays trip number `trip` from the main menu (or the start scene on its way there). A trip that
    /// ends paid or with the bonus ends in the main menu.
    TripRecord play(int trip, const RoutineSettings& settings);
    /// Why the last trip ended neither paid nor with the bonus; empty when it did.
    const std::string& problem() const { return m_problem; }
    /// Things put right in the cities so far, over all trips.
    int repairs() const { return m_upkeep.repairs(); }

private:
    enum class Drive {
        Arrived, ///< the coach stands in its bay
        Left,    ///< the scene changed: the exit of the start city, or the game went back to the menu
        Stuck,   ///< for good
    };

    TripResult playCities(TripRecord& record, bool refreshment, const RoutineSettings& settings);
    TripResult boardInStartCity(bool refreshment);
    /// Drives the city's route: in the start city until the scene changes at the exit, in the
    /// destination until the coach stands in its bay.
    Drive drive(TripRecord& record, bool destination);
    TripResult takeResult(bool bonus);
    /// How many times the revenue is still owed on the result: its save failed.
    int owed();
    /// Continues until the owed payout is saved and the main menu opens; false when it never is.
    bool payOwed();
    /// After the city was left other than by its exit: cancelled once the main menu shows.
    TripResult endedByTheGame(const std::string& where);
    /// Leaves wherever a spoiled trip left the game for the main menu, as a player would.
    void goBackToMenu();
    enum class Tidy {
        Coach,  ///< the panels and the coach, with taps
        ByKeys, ///< the panels alone, with the keyboard: something covers the screen
    };
    /// Runs frames until `done` holds, for at most `seconds` of the game's running time, putting right
    /// what is not as wanted in between. False when the time ran out or the upkeep gave up.
    bool waitFor(const std::function<bool()>& done, double seconds, Tidy tidy = Tidy::Coach);
    /// Puts right what is not as wanted until all is; false when the upkeep gave up.
    bool settle();
    /// Taps the control once all is as wanted; again while something opened over it as the finger came
    /// down. False when it could not be tapped.
    bool tapSettled(engine::Ref<engine::ui::Button> CoachScreenHandles::*control);
    bool fail(std::string why);
    double now() const;

    scenario::ScenarioDriver& m_driver;
    Hand& m_hand;
    engine::Random& m_random;
    CoachUpkeep m_upkeep;
    CoachWanted m_wanted;
    std::string m_problem;
    double m_tripStart = 0;
    std::function<void()> m_inBay;
};

} // namespace sefer::autopilot
