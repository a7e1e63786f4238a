#include "autopilot/trip_routine.h"

#include "autopilot/coach_pilot.h"
#include "bus/vehicle_controller.h"
#include "bus/vehicle_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "rewards/bonus_reklam_goster.h"
#include "state/city_contract.h"
#include "state/keys.h"
#include "state/scene_indices.h"

#include <algorithm>
#include <chrono>

namespace sefer::autopilot {

namespace {

/// The longest a scene may take to open through the loading scene.
constexpr double kSceneTimeout = 30;
/// Boarding begins within the cancellation time and every passenger is in well within this.
constexpr double kBoardingTimeout = 60;
/// The result shows once the coach stands in the bay.
constexpr double kResultTimeout = 10;
/// The advert is set up this long after the destination scene starts, loads, then plays for a while.
constexpr double kAdvertTimeout = BonusReklamGoster::kKurulumGecikmesi + 30;
/// Continues tried while the saved game refuses the trip's payout.
constexpr int kPayoutAttempts = 5;
/// Metres along the route that count as headway.
constexpr float kHeadway = 1;

/// Park-sensor contacts of a coach that has all but come into its bay.
constexpr int kCornersIn = 3;

/// The city's contract; none outside the cities.
const CityContract* city(scenario::ScenarioDriver& d) {
    return d.engine().activeScene().findSystem<CityContract>();
}

engine::GameObject* playerCoach(scenario::ScenarioDriver& d) {
    const CityContract* contract = city(d);
    return contract ? contract->coach.get() : nullptr;
}

VehicleController* playerTrip(scenario::ScenarioDriver& d) {
    engine::GameObject* coach = playerCoach(d);
    return coach ? coach->getComponent<VehicleController>() : nullptr;
}

bool coachInBay(scenario::ScenarioDriver& d) {
    const VehicleController* trip = playerTrip(d);
    return trip && trip->parkSensor >= kCornersIn;
}

bool shown(const engine::Ref<engine::GameObject>& o) {
    return o && o->activeInHierarchy();
}

/// The trip's result on screen.
bool resultShown(scenario::ScenarioDriver& d) {
    const CityContract* contract = city(d);
    return contract && shown(contract->screen.result);
}

/// The advert bonus's control on the result, which shows once an advert has loaded.
bool bonusOffered(scenario::ScenarioDriver& d) {
    const CityContract* contract = city(d);
    return contract && contract->screen.bonus && shown(contract->screen.bonus->gameObject().ref());
}

/// A control of the city's screen, for a tap.
engine::Ref<engine::ui::Button> control(scenario::ScenarioDriver& d,
                                        engine::Ref<engine::ui::Button> CoachScreenHandles::*which) {
    const CityContract* contract = city(d);
    return contract ? contract->screen.*which : engine::Ref<engine::ui::Button>();
}

VehicleManager* coachModel(scenario::ScenarioDriver& d) {
    engine::GameObject* coach = playerCoach(d);
    return coach ? coach->getComponent<VehicleManager>() : nullptr;
}

} // namespace

double TripRoutine::now() const {
    return m_driver.engine().time().runningTime();
}

bool TripRoutine::fail(std::string why) {
    if (m_problem.empty())
        m_problem = std::move(why);
    return false;
}

bool TripRoutine::waitFor(const std::function<bool()>& done, double seconds, Tidy tidy) {
    const double until = now() + seconds;
    while (!done()) {
        if (!m_driver.running() || now() > until)
            return false;
        switch (tidy == Tidy::Coach ? m_upkeep.coach(m_wanted) : m_upkeep.menusByKeys()) {
        case CoachUpkeep::Outcome::Failed:
            return fail(m_upkeep.problem());
        case CoachUpkeep::Outcome::Tapped:
            continue;
        case CoachUpkeep::Outcome::Kept:
            m_driver.frames(1);
        }
    }
    return true;
}

bool TripRoutine::settle() {
    // Every tap puts one thing right; a handful is the most a city can need at once.
    for (int tap = 0; tap < 2 * CoachUpkeep::kMaxMisses; ++tap) {
        if (!m_driver.running())
            return fail("the autopilot stopped");
        switch (m_upkeep.coach(m_wanted)) {
        case CoachUpkeep::Outcome::Failed:
            return fail(m_upkeep.problem());
        case CoachUpkeep::Outcome::Tapped:
            continue;
        case CoachUpkeep::Outcome::Kept:
            return true;
        }
    }
    return fail("the coach could not be put right");
}

bool TripRoutine::tapSettled(engine::Ref<engine::ui::Button> CoachScreenHandles::*which) {
    std::string why;
    std::string name;
    for (int tries = 0; tries < CoachUpkeep::kMaxMisses; ++tries) {
        if (!settle())
            return false;
        const engine::Ref<engine::ui::Button> button = control(m_driver, which);
        if (button)
            name = button->gameObject().name();
        const scenario::StepResult tapped = m_hand.tap(button);
        if (tapped)
            return true;
        why = tapped.message;
    }
    return fail(name + ": " + why);
}

TripRecord TripRoutine::play(int trip, const RoutineSettings& settings) {
    m_problem.clear();
    m_inBay = settings.inBay;
    m_wanted = {};
    TripRecord r;
    r.trip = trip;
    const auto wallStart = std::chrono::steady_clock::now();
    m_tripStart = now();

    TripPlanner planner(m_driver, m_hand, m_random, settings.planner);
    const PlanResult planned = planner.plan();
    r.moneyBefore = planned.moneyBefore;
    r.spent = planned.spent;
    if (planned.plan) {
        const TripPlan& p = *planned.plan;
        r.from = p.from;
        r.to = p.to;
        r.coach = p.coach;
        r.company = p.company;
        r.tickets = p.tickets;
        r.revenue = p.revenue;
        r.result = playCities(r, p.refreshment, settings);
    } else {
        m_problem = "the trip could not be planned: " + planned.error;
        r.result = TripResult::Stuck;
    }
    if (settings.backToMenu && r.result != TripResult::Paid && r.result != TripResult::Bonus)
        goBackToMenu();
    r.moneyAfter = m_driver.prefInt(keys::Para);
    r.simSeconds = now() - m_tripStart;
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return r;
}

TripResult TripRoutine::endedByTheGame(const std::string& where) {
    if (waitFor([&] { return m_driver.sceneIndex() == scenes::AnaMenu; }, kSceneTimeout)) {
        fail("the game went back to the main menu " + where);
        return TripResult::Cancelled;
    }
    fail("the scene changed " + where + " and the main menu did not open");
    return TripResult::Stuck;
}

void TripRoutine::goBackToMenu() {
    const auto inMenu = [&] { return m_driver.sceneIndex() == scenes::AnaMenu; };
    // In a city through the pause, whose menu lies over everything else there (the trip's result too),
    // and the question's "Evet"; in the trip's preparation through its screens' own ways back.
    if (playerTrip(m_driver)) {
        m_wanted = {.engine = false, .doorsClosed = false};
        const PauseHandles& pause = city(m_driver)->pause;
        if (settle() && m_hand.tap(pause.pause) && m_hand.tap(pause.toMenu))
            m_hand.tap(pause.yes);
    }
    if (!waitFor(inMenu, kSceneTimeout))
        TripPlanner(m_driver, m_hand, m_random).backToMenu();
}

TripResult TripRoutine::playCities(TripRecord& r, bool refreshment, const RoutineSettings& settings) {
    if (const TripResult boarded = boardInStartCity(refreshment); boarded != TripResult::Paid)
        return boarded;
    switch (drive(r, false)) {
    case Drive::Stuck:
        return TripResult::Stuck;
    case Drive::Arrived:
    case Drive::Left:
        break;
    }
    // The exit leads to the destination; the way back to the menu, to the menu.
    const int destination = scenes::cityIndex(r.to);
    const auto sceneIs = [&](int index) { return m_driver.sceneIndex() == index; };
    if (!waitFor([&] { return sceneIs(destination) || sceneIs(scenes::AnaMenu); }, kSceneTimeout)) {
        fail("the destination city did not open");
        return TripResult::Stuck;
    }
    if (sceneIs(scenes::AnaMenu))
        return endedByTheGame("on the way out of the start city");
    m_driver.frames(1);
    // The engine is off in every city the coach is set down in.
    m_wanted = {.engine = true, .doorsClosed = true};
    if (!settle())
        return TripResult::Stuck;
    switch (drive(r, true)) {
    case Drive::Stuck:
        return TripResult::Stuck;
    case Drive::Left:
        return endedByTheGame("in the destination city");
    case Drive::Arrived:
        break;
    }
    const std::string city = m_driver.sceneName();
    if (!waitFor([&] { return m_driver.sceneName() != city || resultShown(m_driver); }, kResultTimeout)) {
        fail("the coach stood in its bay but no result showed");
        return TripResult::Stuck;
    }
    if (m_driver.sceneName() != city)
        return endedByTheGame("in the bay of the destination");
    if (const VehicleManager* model = coachModel(m_driver); model && model->yakitDepo > 0)
        r.fuelLeft = double(model->yakit / model->yakitDepo);
    return takeResult(settings.bonus);
}

TripResult TripRoutine::boardInStartCity(bool refreshment) {
    const std::string city = m_driver.sceneName();
    m_driver.frames(1);
    // Boarding begins once the front door is opened with the engine running; the driving controls come
    // back when every passenger is in. A trip nobody boards is cancelled and the game goes back to the
    // menu by itself.
    m_wanted = {.engine = true, .doorsClosed = false, .boarding = true};
    const bool inTime = waitFor(
        [&] {
            const VehicleController* trip = playerTrip(m_driver);
            return m_driver.sceneName() != city || (trip && trip->ilkkapiAcildi && shown(trip->canvas));
        },
        kBoardingTimeout);
    if (m_driver.sceneName() != city)
        return endedByTheGame("in the start city");
    if (!inTime) {
        fail("the passengers did not board");
        return TripResult::Stuck;
    }
    m_wanted.boarding = false;
    m_wanted.doorsClosed = true;
    if (!settle())
        return TripResult::Stuck;
    // The monkey may have served the refreshment already; it is served once a scene.
    if (const VehicleController* trip = playerTrip(m_driver); refreshment && trip && !trip->ikram)
        if (!tapSettled(&CoachScreenHandles::refreshment))
            return TripResult::Stuck;
    m_wanted.multimedia = true;
    if (!settle())
        return TripResult::Stuck;
    return TripResult::Paid;
}

TripRoutine::Drive TripRoutine::drive(TripRecord& r, bool destination) {
    autopilot::CoachPilot pilot(m_driver);
    if (scenario::StepResult begun = pilot.begin(); !begun) {
        fail(begun.message);
        return Drive::Stuck;
    }
    const std::string city = m_driver.sceneName();
    const int plate = destination ? r.to : r.from;
    float odometer = 0;
    float best = pilot.follower()->travelled();
    double lastHeadway = now();
    int assists = 0;
    int missedAssistance = 0;
    const auto stuck = [&](std::string why) {
        pilot.letGo();
        fail(std::move(why));
        return Drive::Stuck;
    };
    while (m_driver.running()) {
        if (m_driver.sceneName() != city) {
            // The stick is let go, or the next coach set down would drive off with it.
            pilot.letGo();
            r.km += double(odometer) / 10;
            return Drive::Left;
        }
        // The result on screen says the coach stands in a bay, whatever is left of the route.
        if (destination && (pilot.arrived() || resultShown(m_driver))) {
            pilot.letGo();
            r.km += double(odometer) / 10;
            return Drive::Arrived;
        }
        if (now() - m_tripStart > kTripLimit)
            return stuck("the trip took longer than " + std::to_string(int(kTripLimit)) + " s, in " +
                         std::to_string(plate));
        // What was pressed in between is put right first; the stick and the brake hold meanwhile.
        if (const CoachUpkeep::Outcome kept = m_upkeep.coach(m_wanted); kept == CoachUpkeep::Outcome::Failed)
            return stuck(m_upkeep.problem());
        else if (kept == CoachUpkeep::Outcome::Tapped)
            continue;
        if (const VehicleManager* model = coachModel(m_driver))
            odometer = std::max(odometer, model->kmSayaci);
        pilot.frame();
        if (destination && m_inBay && coachInBay(m_driver)) {
            m_inBay();
            m_inBay = nullptr;
        }
        const float travelled = pilot.follower()->travelled();
        if (travelled > best + kHeadway) {
            best = travelled;
            lastHeadway = now();
        } else if (now() - lastHeadway > kStuckSeconds) {
            if (assists == kMaxAssists)
                return stuck("stuck in " + std::to_string(plate) + " after " + std::to_string(assists) +
                             " calls of road assistance");
            // A panel opened in between covers the control until the upkeep closes it: tried again then.
            if (scenario::StepResult called = m_hand.tap(control(m_driver, &CoachScreenHandles::assistance));
                !called) {
                if (++missedAssistance == CoachUpkeep::kMaxMisses)
                    return stuck("road assistance: " + called.message);
                continue;
            }
            missedAssistance = 0;
            ++assists;
            ++r.assists;
            pilot.recover();
            best = pilot.follower()->travelled();
            lastHeadway = now();
        }
    }
    fail("the autopilot stopped while driving");
    return Drive::Stuck;
}

TripResult TripRoutine::takeResult(bool bonus) {
    const std::string city = m_driver.sceneName();
    const auto left = [&] { return m_driver.sceneName() != city; };
    const auto inMenu = [&] { return m_driver.sceneIndex() == scenes::AnaMenu; };
    if (bonus) {
        // The advert's control shows once an advert has loaded; without one the trip is continued.
        if (waitFor([&] { return left() || bonusOffered(m_driver); }, kAdvertTimeout)) {
            if (left())
                return endedByTheGame("before the advert");
            if (!tapSettled(&CoachScreenHandles::bonus))
                return TripResult::Stuck;
            // The advert covers the whole screen while it plays: nothing can be tapped under it, and the
            // keyboard closes what opens meanwhile.
            if (waitFor([&] { return inMenu() || owed() > 0; }, kSceneTimeout, Tidy::ByKeys) && inMenu())
                return TripResult::Bonus;
            if (owed() > 1)
                return payOwed() ? TripResult::Bonus : TripResult::Stuck;
            if (const auto carryOn = control(m_driver, &CoachScreenHandles::carryOn);
                !carryOn || !carryOn->gameObject().activeInHierarchy()) {
                fail("the advert did not end in the main menu");
                return TripResult::Stuck;
            }
        }
    }
    if (left())
        return endedByTheGame("before the result was taken");
    if (!tapSettled(&CoachScreenHandles::carryOn))
        return TripResult::Stuck;
    if (owed() > 0)
        return payOwed() ? TripResult::Paid : TripResult::Stuck;
    if (!waitFor(inMenu, kSceneTimeout)) {
        fail("the main menu did not open after the trip");
        return TripResult::Stuck;
    }
    return TripResult::Paid;
}

int TripRoutine::owed() {
    const VehicleController* trip = playerTrip(m_driver);
    return trip ? trip->pendingPayout() : 0;
}

bool TripRoutine::payOwed() {
    // The result stays with the payout owed while the saved game refuses it; continuing tries again.
    for (int attempt = 0; attempt < kPayoutAttempts && owed() > 0; ++attempt) {
        m_driver.frames(30);
        if (!tapSettled(&CoachScreenHandles::carryOn))
            return false;
    }
    if (!waitFor([&] { return m_driver.sceneIndex() == scenes::AnaMenu; }, kSceneTimeout)) {
        fail("the owed payout was not saved after " + std::to_string(kPayoutAttempts) + " tries");
        return false;
    }
    return true;
}

} // namespace sefer::autopilot
