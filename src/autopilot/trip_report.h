#pragma once
// What the autopilot writes about each trip it plays: one JSON object a line (`--report FILE`), and the
// check that the saved balance adds up. Plain data and pure functions.

#include <cstdint>
#include <optional>
#include <string>

namespace sefer::autopilot {

/// How a trip ended: paid out, paid twice through the advert bonus, given up, or stuck for good.
enum class TripResult { Paid, Bonus, Cancelled, Stuck };

struct TripRecord {
    int trip = 0; ///< 1 for the first trip of the run
    int from = 0; ///< plate codes
    int to = 0;
    std::string coach;   ///< the coach model's name
    std::string company; ///< the livery chosen on the company screen; empty: the model's own
    int tickets = 0;
    std::int64_t revenue = 0;
    std::int64_t moneyBefore = 0; ///< "Para" before the trip's first purchase
    std::int64_t moneyAfter = 0;  ///< "Para" once the result is paid
    std::int64_t spent = 0;       ///< what the autopilot bought on the way: a terminal, a refreshment
    double simSeconds = 0;
    double wallSeconds = 0;
    double km = 0;
    double fuelLeft = 0; ///< 0 … 1 of the tank
    int assists = 0;     ///< road assistance called after being stuck over 20 s
    TripResult result = TripResult::Stuck;
};

const char* resultName(TripResult result);

/// The record as one line of JSON (no newline), texts escaped. `spent` is not written: the run checks
/// the balance itself and fails when it does not add up.
std::string toJsonLine(const TripRecord& record);

/// The balance after the trip is the balance before, plus the revenue (twice with the bonus), less what
/// was spent; a trip that was not paid must leave it less only what was spent.
bool balanceAddsUp(const TripRecord& record);

/// The run went well: every trip paid (or paid twice) and every balance adds up.
bool tripSucceeded(const TripRecord& record);

/// "Para" holds, whatever became of the trip: it adds up, is never negative, and the trip began with the
/// balance the trip before ended with (none: the first trip of a run).
bool moneyHolds(const TripRecord& record, std::optional<std::int64_t> balanceBefore);

} // namespace sefer::autopilot
