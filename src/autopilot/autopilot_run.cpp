/*
 * Plays trips in a loop and judges each one from its record. One hand, one random generator and
 * one routine serve the whole run, and the last balance is carried from trip to trip to check that
 * the money matches. The loop is left through breaks, so the closing steps run however it ends.
 */
#include "autopilot/autopilot_run.h"

#include "autopilot/hand.h"
#include "autopilot/trip_routine.h"
#include "content/settings_service.h"
#include "platform/core/random.h"

#include <optional>
#include <ostream>

namespace sefer::autopilot {

RunOutcome runAutopilot(scenario::ScenarioDriver& driver, const RunSettings& settings, std::ostream* report,
                        std::ostream& log) {
    RunOutcome outcome;
    // The hand taps the coach's on-screen controls, which stay on screen for the run whatever the
    // player's setting; the player who takes over gets their own setting back.
    auto* screen = driver.engine().find<content::SettingsService>();
    if (screen)
        screen->holdControlsShown(true);
    Hand hand(driver);
    // Seeded once for the run, not per trip, so the choices continue in one sequence from trip to
    // trip.
    engine::Random random(settings.seed);
    TripRoutine routine(driver, hand, random);
    std::optional<std::int64_t> lastBalance;
    for (int trip = 1; settings.trips == 0 || trip <= settings.trips; ++trip) {
        // Every other trip the result is paid twice through the advert.
        const RoutineSettings routineSettings{.bonus = trip % 2 == 0,
                                              .planner = {.coach = settings.coach, .route = settings.route},
                                              .backToMenu = settings.carryOn,
                                              .inBay = settings.inBay};
        TripRecord record = routine.play(trip, routineSettings);
        // Tested before the record is stored, so an interrupted trip reaches neither the outcome
        // nor the report and leaves the verdict as it was.
        if (!driver.running()) {
            // The player took over (or the window closed) during the trip: it is theirs, not a result.
            outcome.handedBack = true;
            break;
        }
        outcome.trips.push_back(record);
        // Flushed per trip, so that finished trips can be read while a long run is still going.
        if (report)
            *report << toJsonLine(record) << '\n' << std::flush;
        log << "trip " << trip << ": " << record.from << " -> " << record.to << " "
            << resultName(record.result) << ", " << record.revenue << " TL, " << record.moneyBefore << " -> "
            << record.moneyAfter << " TL\n";
        if (!routine.problem().empty())
            log << "trip " << trip << ": " << routine.problem() << '\n';
        // Kept aside because lastBalance is overwritten below, before moneyHolds needs the earlier
        // value. It is empty on the first trip.
        const std::optional<std::int64_t> balanceBefore = lastBalance;
        if (lastBalance && *lastBalance != record.moneyBefore)
            log << "trip " << trip << ": Para " << record.moneyBefore << " at the start, " << *lastBalance
                << " at the end of the trip before\n";
        lastBalance = record.moneyAfter;
        // This chain only writes to the log, and a balance that is off is named ahead of a bad
        // result; the verdict is settled below.
        if (!balanceAddsUp(record))
            log << "trip " << trip << ": the balance does not add up: " << record.moneyBefore << " + "
                << record.revenue << " (" << resultName(record.result) << ") - " << record.spent
                << " spent is not " << record.moneyAfter << '\n';
        else if (!tripSucceeded(record))
            log << "trip " << trip << " ended " << resultName(record.result) << '\n';
        if (settings.carryOn) {
            if (!moneyHolds(record, balanceBefore))
                outcome.succeeded = false;
            // Skips the success test, so a cancelled trip with sound money neither ends the run
            // nor fails it.
            continue;
        }
        if (!tripSucceeded(record)) {
            outcome.succeeded = false;
            break;
        }
    }
    if (settings.carryOn)
        log << "the autopilot put right " << routine.repairs() << " things in the cities\n";
    if (screen)
        screen->holdControlsShown(false);
    return outcome;
}

} // namespace sefer::autopilot
