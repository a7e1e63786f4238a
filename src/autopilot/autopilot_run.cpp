#include "autopilot/autopilot_run.h"

#include "autopilot/hand.h"
#include "autopilot/trip_routine.h"
#include "content/settings_service.h"
#include "platform/core/random.h"

#include <ostream>

namespace sefer::autopilot {

RunOutcome runAutopilot(app::ScenarioDriver& driver, const RunSettings& settings, std::ostream* report,
                        std::ostream& log) {
    RunOutcome outcome;
    // The hand taps the coach's on-screen controls, which stay on screen for the run whatever the
    // player's setting; the player who takes over gets their own setting back.
    auto* screen = driver.engine().find<content::SettingsService>();
    if (screen)
        screen->holdControlsShown(true);
    Hand hand(driver);
    engine::Random random(settings.seed);
    TripRoutine routine(driver, hand, random);
    for (int trip = 1; settings.trips == 0 || trip <= settings.trips; ++trip) {
        // Every other trip the result is paid twice through the advert.
        const RoutineSettings routineSettings{.bonus = trip % 2 == 0,
                                              .planner = {.coach = settings.coach, .route = settings.route},
                                              .inBay = settings.inBay};
        TripRecord record = routine.play(trip, routineSettings);
        if (!driver.running()) {
            // The player took over (or the window closed) during the trip: it is theirs, not a result.
            outcome.handedBack = true;
            break;
        }
        outcome.trips.push_back(record);
        if (report)
            *report << toJsonLine(record) << '\n' << std::flush;
        log << "trip " << trip << ": " << record.from << " -> " << record.to << " "
            << resultName(record.result) << ", " << record.revenue << " TL, " << record.moneyBefore << " -> "
            << record.moneyAfter << " TL\n";
        if (!routine.problem().empty())
            log << "trip " << trip << ": " << routine.problem() << '\n';
        if (!tripSucceeded(record)) {
            if (balanceAddsUp(record))
                log << "trip " << trip << " ended " << resultName(record.result) << '\n';
            else
                log << "trip " << trip << ": the balance does not add up: " << record.moneyBefore << " + "
                    << record.revenue << " (" << resultName(record.result) << ") - " << record.spent
                    << " spent is not " << record.moneyAfter << '\n';
            outcome.succeeded = false;
            break;
        }
    }
    if (screen)
        screen->holdControlsShown(false);
    return outcome;
}

} // namespace sefer::autopilot
