#include "autopilot/trip_routine.h"

#include "app/coach_pilot.h"
#include "bus/vehicle_controller.h"
#include "bus/vehicle_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "rewards/bonus_reklam_goster.h"
#include "state/keys.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"

#include <algorithm>
#include <chrono>

namespace sefer::autopilot {

namespace {

constexpr const char* kEngine = "MotorButonu";
constexpr const char* kFrontDoor = "OnKapiButonu";
constexpr const char* kRefreshment = "IkramButonu";
constexpr const char* kMultimedia = "MultimedyaButonu";
constexpr const char* kAssistance = "YolYardimButonu";
constexpr const char* kDrivingControls = "SurusKontrolleri";
constexpr const char* kResultPanel = "SeferSonuPaneli";
constexpr const char* kCarryOn = "DevamButonu";
constexpr const char* kBonus = "BonusButonu";

/// The longest a scene may take to open through the loading scene.
constexpr double kSceneTimeout = 30;
/// Boarding begins within the cancellation time and every passenger is in well within this.
constexpr double kBoardingTimeout = 60;
/// The result shows once the coach stands in the bay.
constexpr double kResultTimeout = 10;
/// The advert is set up this long after the destination scene starts, loads, then plays for a while.
constexpr double kAdvertTimeout = BonusReklamGoster::kKurulumGecikmesi + 30;
/// Metres along the route that count as headway.
constexpr float kHeadway = 1;

/// Park-sensor contacts of a coach that has all but come into its bay.
constexpr int kCornersIn = 3;

bool coachInBay(app::ScenarioDriver& d) {
    engine::GameObject* coach = d.engine().activeScene().findWithTag(tags::Player);
    const auto* trip = coach ? coach->getComponent<VehicleController>() : nullptr;
    return trip && trip->parkSensor >= kCornersIn;
}

VehicleManager* coachModel(app::ScenarioDriver& d) {
    engine::GameObject* coach = d.engine().activeScene().findWithTag(tags::Player);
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

bool TripRoutine::waitFor(const std::function<bool()>& done, double seconds) {
    const double until = now() + seconds;
    while (!done()) {
        if (!m_driver.running() || now() > until)
            return false;
        m_driver.frames(1);
    }
    return true;
}

TripRecord TripRoutine::play(int trip, const RoutineSettings& settings) {
    m_problem.clear();
    m_inBay = settings.inBay;
    TripRecord r;
    r.trip = trip;
    const auto wallStart = std::chrono::steady_clock::now();
    m_tripStart = now();

    TripPlanner planner(m_driver, m_hand, m_random, settings.planner);
    const PlanResult planned = planner.plan();
    if (planned.plan) {
        const TripPlan& p = *planned.plan;
        r.from = p.from;
        r.to = p.to;
        r.coach = p.coach;
        r.company = p.company;
        r.tickets = p.tickets;
        r.revenue = p.revenue;
        r.moneyBefore = p.moneyBefore;
        r.spent = p.spent;
        r.result = playCities(r, p.refreshment, settings);
    } else {
        m_problem = "the trip could not be planned: " + planned.error;
        r.moneyBefore = m_driver.prefInt(keys::Para);
        r.result = TripResult::Stuck;
    }
    r.moneyAfter = m_driver.prefInt(keys::Para);
    r.simSeconds = now() - m_tripStart;
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return r;
}

TripResult TripRoutine::playCities(TripRecord& r, bool refreshment, const RoutineSettings& settings) {
    if (const TripResult boarded = boardInStartCity(refreshment); boarded != TripResult::Paid)
        return boarded;
    if (!drive(r, false))
        return TripResult::Stuck;
    const int destination = scenes::cityIndex(r.to);
    if (!waitFor([&] { return m_driver.sceneIndex() == destination; }, kSceneTimeout)) {
        fail("the destination city did not open");
        return TripResult::Stuck;
    }
    m_driver.frames(1);
    if (!m_hand.tap(kEngine)) {
        fail("the engine could not be started in the destination");
        return TripResult::Stuck;
    }
    if (!drive(r, true))
        return TripResult::Stuck;
    if (!waitFor([&] { return m_driver.isActive(kResultPanel); }, kResultTimeout)) {
        fail("the coach stood in its bay but no result showed");
        return TripResult::Stuck;
    }
    if (const VehicleManager* model = coachModel(m_driver); model && model->yakitDepo > 0)
        r.fuelLeft = double(model->yakit / model->yakitDepo);
    return takeResult(settings.bonus);
}

TripResult TripRoutine::boardInStartCity(bool refreshment) {
    const std::string city = m_driver.sceneName();
    m_driver.frames(1);
    if (app::StepResult r = m_hand.tap(kEngine); !r) {
        fail("the engine: " + r.message);
        return TripResult::Stuck;
    }
    if (app::StepResult r = m_hand.tap(kFrontDoor); !r) {
        fail("the front door: " + r.message);
        return TripResult::Stuck;
    }
    // The driving controls come back once every passenger is in; a trip nobody boards is cancelled and
    // the game goes back to the menu by itself.
    const bool boarded =
        waitFor([&] { return m_driver.sceneName() != city || m_driver.isActive(kDrivingControls); },
                kBoardingTimeout);
    if (m_driver.sceneName() != city) {
        fail("the trip was cancelled in the start city");
        waitFor([&] { return m_driver.sceneIndex() == scenes::AnaMenu; }, kSceneTimeout);
        return TripResult::Cancelled;
    }
    if (!boarded) {
        fail("the passengers did not board");
        return TripResult::Stuck;
    }
    for (const char* control : {kFrontDoor, refreshment ? kRefreshment : nullptr, kMultimedia})
        if (control)
            if (app::StepResult r = m_hand.tap(control); !r) {
                fail(std::string(control) + ": " + r.message);
                return TripResult::Stuck;
            }
    return TripResult::Paid;
}

bool TripRoutine::drive(TripRecord& r, bool destination) {
    app::CoachPilot pilot(m_driver);
    if (app::StepResult begun = pilot.begin(); !begun)
        return fail(begun.message);
    const std::string city = m_driver.sceneName();
    const int plate = destination ? r.to : r.from;
    float odometer = 0;
    float best = pilot.follower()->travelled();
    double lastHeadway = now();
    int assists = 0;
    while (m_driver.running()) {
        if (m_driver.sceneName() != city) {
            // Only the exit of the start city leaves the scene while driving.
            r.km += double(odometer) / 10;
            return !destination || fail("the destination city was left while parking");
        }
        if (destination && pilot.arrived()) {
            pilot.letGo();
            r.km += double(odometer) / 10;
            return true;
        }
        if (now() - m_tripStart > kTripLimit) {
            pilot.letGo();
            return fail("the trip took longer than " + std::to_string(int(kTripLimit)) + " s, in " +
                        std::to_string(plate));
        }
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
            if (assists == kMaxAssists) {
                pilot.letGo();
                return fail("stuck in " + std::to_string(plate) + " after " + std::to_string(assists) +
                            " calls of road assistance");
            }
            if (app::StepResult called = m_hand.tap(kAssistance); !called) {
                pilot.letGo();
                return fail("road assistance: " + called.message);
            }
            ++assists;
            ++r.assists;
            pilot.recover();
            best = pilot.follower()->travelled();
            lastHeadway = now();
        }
    }
    return fail("the autopilot stopped while driving");
}

TripResult TripRoutine::takeResult(bool bonus) {
    const auto inMenu = [&] { return m_driver.sceneIndex() == scenes::AnaMenu; };
    if (bonus) {
        // The advert's control shows once an advert has loaded; without one the trip is continued.
        if (waitFor([&] { return m_driver.isActive(kBonus); }, kAdvertTimeout)) {
            if (app::StepResult tapped = m_hand.tap(kBonus); !tapped) {
                fail("the advert bonus: " + tapped.message);
                return TripResult::Stuck;
            }
            if (waitFor(inMenu, kSceneTimeout))
                return TripResult::Bonus;
            if (!m_driver.isActive(kCarryOn)) {
                fail("the advert did not end in the main menu");
                return TripResult::Stuck;
            }
        }
    }
    if (app::StepResult tapped = m_hand.tap(kCarryOn); !tapped) {
        fail("continue after the result: " + tapped.message);
        return TripResult::Stuck;
    }
    if (!waitFor(inMenu, kSceneTimeout)) {
        fail("the main menu did not open after the trip");
        return TripResult::Stuck;
    }
    return TripResult::Paid;
}

} // namespace sefer::autopilot
