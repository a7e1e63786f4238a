#pragma once
// The autopilot's trip preparation, from the main menu to the start city, through the same screens and
// buttons a player uses: buy a terminal while fewer than two are owned and the money allows, pick a start
// and a destination among the owned terminals, plan the route, buy a refreshment package when it is
// affordable, choose the coach in the garage and a company livery, set a ticket price on the slider,
// sell and start. It reads the labels and the saved game to decide, and never writes either. Every
// choice comes from the autopilot's own random numbers, so a seed repeats a run exactly. A garage or a
// livery screen that somebody else opened from the main menu is left through its way back, and the
// preparation begins again from the menu.

#include "autopilot/hand.h"
#include "platform/core/random.h"
#include "scenario/scenario_driver.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace sefer::autopilot {

struct TripPlan {
    int from = 0; ///< plate codes
    int to = 0;
    std::string coach;
    std::string company; ///< empty when the model has no company livery to choose
    int ticketPrice = 0;
    int tickets = 0;
    std::int64_t revenue = 0;
    std::int64_t moneyBefore = 0; ///< "Para" when the preparation began
    std::int64_t spent = 0;       ///< a terminal and a refreshment package, at their prices
    bool refreshment = false;
};

struct PlanResult {
    std::optional<TripPlan> plan;
    std::string error;            ///< the step that failed, when there is no plan
    std::int64_t moneyBefore = 0; ///< as in the plan, also when there is none
    std::int64_t spent = 0;       ///< what was bought before it failed, when there is no plan
};

struct PlannerSettings {
    /// The coach model to take; empty: the one selected in the saved game.
    std::string coach;
    /// Start and destination plate codes, both owned; none: a random pair of the owned terminals.
    std::optional<std::pair<int, int>> route;
};

class TripPlanner {
public:
    TripPlanner(scenario::ScenarioDriver& driver, Hand& hand, engine::Random& random,
                PlannerSettings settings = {})
        : m_driver(driver), m_hand(hand), m_random(random), m_settings(std::move(settings)) {}

    /// Times the preparation begins again after it found itself on a screen it did not open.
    static constexpr int kAttempts = 3;

    /// From the main menu (or the start scene on its way there) to the first frames of the start city.
    PlanResult plan();
    /// From any screen of the preparation (or the garage, or the livery screen) back to the main menu
    /// through their ways back; a refreshment package they refund is taken off `plan.spent`.
    std::string backToMenu(TripPlan* plan = nullptr);

private:
    std::string reachMenu();
    /// One preparation from the main menu on.
    std::string attempt(TripPlan& plan);
    std::string buyTerminal(TripPlan& plan);
    std::string planRoute(TripPlan& plan);
    std::string chooseCoach(TripPlan& plan);
    std::string chooseCompany(TripPlan& plan);
    std::string sellAndStart(TripPlan& plan);
    std::string tap(std::string_view objectName);
    /// Runs frames until the scene of this index is active, at most `seconds` of simulated time.
    bool waitForScene(int buildIndex, double seconds);
    /// Runs frames until the scene of this index is no longer the active one.
    bool waitForOtherScene(int buildIndex, double seconds);

    scenario::ScenarioDriver& m_driver;
    Hand& m_hand;
    engine::Random& m_random;
    PlannerSettings m_settings;
};

} // namespace sefer::autopilot
