#pragma once
// `sefer --autopilot`: trip after trip through TripRoutine, the advert bonus taken on every other one,
// each written as a line of the report as soon as it ends, and the verdict of the run: every trip paid
// (or paid twice) with a saved balance that adds up. Stops early when a trip fails or the player takes
// the controls back. A run that carries on (beside the monkey) plays every trip whatever becomes of the
// ones before, and fails only on money that does not add up.

#include "autopilot/trip_report.h"
#include "scenario/scenario_driver.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace sefer::autopilot {

struct RunSettings {
    int trips = 1;          ///< 0: until the player takes over or the game quits
    std::uint64_t seed = 1; ///< the autopilot's own choices; the game's are seeded by its session
    std::string coach;      ///< the coach model to take; empty: the one the saved game has chosen
    /// Every trip between these two owned terminals (start, destination); none: a random pair each trip.
    std::optional<std::pair<int, int>> route;
    /// Called when the coach has come into its bay, before the result shows, each trip.
    std::function<void()> inBay;
    /// A trip that ends cancelled or stuck does not end the run: it goes on from the main menu. The run
    /// then fails only when "Para" is negative, does not carry over from one trip to the next, or is not
    /// what the trip's own purchases and pay explain.
    bool carryOn = false;
};

struct RunOutcome {
    std::vector<TripRecord> trips;
    bool succeeded = true; ///< every trip played was paid and added up (carrying on: every balance did)
    bool handedBack = false;
};

/// Plays the trips; `report` gets one JSON line a trip, `log` a line of plain words a trip and why a trip
/// failed.
RunOutcome runAutopilot(scenario::ScenarioDriver& driver, const RunSettings& settings, std::ostream* report,
                        std::ostream& log);

} // namespace sefer::autopilot
