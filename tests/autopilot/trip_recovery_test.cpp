// Two autopilot trips through the real scenes with somebody else's presses at chosen moments, as the
// soak's monkey presses: the livery screen and the garage opened from the main menu while a trip is
// prepared; "Ana Menü" answered "Evet" after boarding, which cancels the first trip; and, while the second
// drives out of town, the engine switched off, the gear reversed, a door opened, the pause and the
// question of the way back opened, and the question again while its advert plays. The autopilot must put
// each right within moments, carry on to the second trip and have it paid twice, every balance adding up.
// And a trip whose coach cannot move at all, which ends stuck and is left for the main menu.

#include "autopilot/autopilot_run.h"
#include "autopilot/hand.h"
#include "autopilot/trip_routine.h"
#include "bus/door_control.h"
#include "bus/sehir_rolu.h"
#include "bus/vehicle_controller.h"
#include "garage/mapper.h"
#include "platform/ads/ad_overlay.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "state/city_contract.h"
#include "state/keys.h"
#include "state/pause_contract.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"
#include "support/scenario.h"
#include "trip/ikram.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace sefer::autopilot::test {
namespace {

/// Seconds (of the real frames, which run on while paused) a spoiled state may last.
constexpr double kPutRightWithin = 3;

struct Press {
    const char* control;
    double after; ///< seconds after the passengers of the second trip are in
    /// Holds while the press is still not undone.
    bool (*spoiled)(const VehicleController&, const scenario::ScenarioDriver&);
    std::optional<double> pressedAt;
    std::optional<double> putRightAt;
};

const DoorControl* doorsOf(const VehicleController& trip) {
    return trip.mapper ? trip.mapper->getComponent<DoorControl>() : nullptr;
}

TEST(TripRecovery, PressesOfSomebodyElseArePutRightAndACancelledTripDoesNotEndTheRun) {
    sefer::test::Scenario s;
    s.bootToMenu();
    scenario::ScenarioDriver& d = s.driver();
    constexpr int kMoney = 2000;
    ASSERT_TRUE(d.setPref(keys::Para, std::to_string(kMoney)));

    std::vector<Press> presses = {
        {"MotorButonu", 3,
         [](const VehicleController& t, const scenario::ScenarioDriver&) { return !t.motor; }},
        {"VitesButonu", 7,
         [](const VehicleController& t, const scenario::ScenarioDriver&) { return t.vitesks != 1; }},
        {"OrtaKapiButonu", 11,
         [](const VehicleController& t, const scenario::ScenarioDriver&) {
             return doorsOf(t) && doorsOf(t)->door2;
         }},
        {"DuraklatButonu", 15,
         [](const VehicleController&, const scenario::ScenarioDriver& dr) {
             return dr.isActive(pause_screen::DuraklatmaPaneli);
         }},
        {"AnaMenuButonu", 19,
         [](const VehicleController&, const scenario::ScenarioDriver& dr) {
             return dr.isActive(pause_screen::AnaMenuSorusu);
         }},
    };
    int menuPresses = 0;
    bool inMenu = false;
    int trip = 0;
    std::optional<double> boardedAt;
    bool askedToLeave = false, answeredYes = false;
    std::optional<double> askedDuringAdvert, closedDuringAdvert;
    const auto press = [&](const char* name) {
        engine::GameObject* o = s.engine().activeScene().find(name);
        auto* button = o ? o->getComponent<engine::ui::Button>() : nullptr;
        return button && button->click();
    };
    d.setFrameStep([&] {
        const double now = s.engine().time().unscaledTime();
        engine::Scene& scene = s.engine().activeScene();
        // Each trip's preparation begins in the main menu: in the first one the livery screen is opened
        // from it, in the second the garage.
        const bool menu = scene.buildIndex() == scenes::AnaMenu;
        if (menu && !inMenu && menuPresses == trip && menuPresses < 2) {
            EXPECT_TRUE(press(trip == 0 ? "Skinler" : "Garaj"));
            ++menuPresses;
        }
        inMenu = menu;

        const auto tripIn = [](engine::Scene& sc) -> VehicleController* {
            engine::GameObject* coach = sc.findWithTag(tags::Player);
            return coach ? coach->getComponent<VehicleController>() : nullptr;
        };
        const VehicleController* tripController = tripIn(scene);
        const bool startCity = tripController && sahnePlakasi(scene) == d.prefInt(keys::Baslangic);
        if (!startCity) {
            boardedAt.reset();
        } else if (!boardedAt && tripController->ilkkapiAcildi && d.isActive("SurusKontrolleri")) {
            boardedAt = now;
            ++trip;
        }
        if (boardedAt && trip == 1) {
            // The question first, then its "Evet" in the next frame, before the autopilot's "Hayır".
            if (askedToLeave && !answeredYes)
                answeredYes = press(pause_screen::AnaMenuEvet);
            if (!askedToLeave && now > *boardedAt + 2)
                askedToLeave = press(city_screen::AnaMenuButonu);
        }
        if (!askedDuringAdvert && scene.find(engine::AdOverlay::kRootName) &&
            press(city_screen::AnaMenuButonu))
            askedDuringAdvert = now;
        if (boardedAt && trip == 2)
            for (Press& p : presses)
                if (!p.pressedAt && now > *boardedAt + p.after && press(p.control))
                    p.pressedAt = now;
        s.engine().step();
        if (askedDuringAdvert && !closedDuringAdvert && !d.isActive(pause_screen::AnaMenuSorusu))
            closedDuringAdvert = now;
        // The start city may have given way to the loading scene in that frame.
        tripController = tripIn(s.engine().activeScene());
        if (!startCity || !tripController)
            return;
        for (Press& p : presses)
            if (p.pressedAt && !p.putRightAt && !p.spoiled(*tripController, d))
                p.putRightAt = now;
    });

    RunSettings settings;
    settings.trips = 2;
    settings.carryOn = true;
    std::ostringstream report, log;
    const RunOutcome outcome = runAutopilot(d, settings, &report, log);

    EXPECT_TRUE(outcome.succeeded) << log.str();
    ASSERT_EQ(outcome.trips.size(), 2u) << log.str();
    EXPECT_EQ(menuPresses, 2);
    EXPECT_TRUE(answeredYes);
    const TripRecord& cancelled = outcome.trips[0];
    EXPECT_EQ(cancelled.result, TripResult::Cancelled) << log.str();
    EXPECT_EQ(cancelled.moneyBefore, kMoney);
    EXPECT_EQ(cancelled.spent, kIkramFiyati) << "the refreshment package, which a cancelled trip uses up";
    EXPECT_EQ(cancelled.moneyAfter, kMoney - kIkramFiyati);
    const TripRecord& paid = outcome.trips[1];
    EXPECT_EQ(paid.result, TripResult::Bonus) << log.str();
    EXPECT_EQ(paid.moneyBefore, cancelled.moneyAfter);
    EXPECT_TRUE(tripSucceeded(paid));
    EXPECT_EQ(d.prefInt(keys::Para), paid.moneyAfter);
    for (const Press& p : presses) {
        SCOPED_TRACE(p.control);
        ASSERT_TRUE(p.pressedAt) << "pressed while driving out of the start city";
        ASSERT_TRUE(p.putRightAt);
        EXPECT_GT(*p.putRightAt, *p.pressedAt) << "the press took effect";
        EXPECT_LT(*p.putRightAt - *p.pressedAt, kPutRightWithin);
    }
    ASSERT_TRUE(askedDuringAdvert && closedDuringAdvert);
    EXPECT_GT(*closedDuringAdvert, *askedDuringAdvert);
    EXPECT_LT(*closedDuringAdvert - *askedDuringAdvert, kPutRightWithin) << "closed under the advert";
    EXPECT_NE(report.str().find("\"result\":\"cancelled\""), std::string::npos) << report.str();
}

// The brake held on the coach from the outside once the passengers are in: no road assistance helps, the
// trip ends stuck, and the autopilot leaves it through the pause's way back to the menu for the next trip.
TEST(TripRecovery, ACoachStuckForGoodIsLeftForTheMainMenuWithTheMoneyAddingUp) {
    sefer::test::Scenario s;
    s.bootToMenu();
    scenario::ScenarioDriver& d = s.driver();
    ASSERT_TRUE(d.setPref(keys::Para, "2000"));
    d.setFrameStep([&] {
        engine::GameObject* coach = s.engine().activeScene().findWithTag(tags::Player);
        if (auto* trip = coach ? coach->getComponent<VehicleController>() : nullptr;
            trip && trip->ilkkapiAcildi)
            trip->f = 1;
        s.engine().step();
    });
    Hand hand(d);
    engine::Random random(1);
    TripRoutine routine(d, hand, random);
    const TripRecord r = routine.play(1, {.backToMenu = true});
    EXPECT_EQ(r.result, TripResult::Stuck);
    EXPECT_NE(routine.problem().find("after 4 calls of road assistance"), std::string::npos)
        << routine.problem();
    EXPECT_EQ(r.assists, TripRoutine::kMaxAssists);
    EXPECT_EQ(d.sceneIndex(), scenes::AnaMenu);
    EXPECT_EQ(r.spent, kIkramFiyati);
    EXPECT_EQ(r.moneyAfter, 2000 - kIkramFiyati);
    EXPECT_TRUE(balanceAddsUp(r));
    EXPECT_EQ(d.prefInt(keys::Para), r.moneyAfter);
}

} // namespace
} // namespace sefer::autopilot::test
