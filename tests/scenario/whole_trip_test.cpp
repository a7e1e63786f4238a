// One whole trip as a player plays it, on the real physics: İstanbul to Ankara with the Serta coach and
// a refreshment package. The trip is planned through the menus; in the cities the coach is driven only
// through the player's controls — engine, doors, the joystick axes and the brake pedal — steered by the
// path follower; no teleporting and no road assistance.

#include "autopilot/coach_pilot.h"
#include "bus/vehicle_controller.h"
#include "bus/vehicle_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "state/coach_screen_contract.h"
#include "state/menu_contract.h"
#include "state/money_text.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"
#include "support/scenario.h"
#include "trip/terminal_fiyati.h"

#include <gtest/gtest.h>

#include <string>

namespace sefer::test {
namespace {

constexpr const char* kIkram = "\u0130kram";

/// The money label's text for a balance: digits grouped as the tests' pinned Turkish locale does, " TL".
std::string money(int lira) {
    std::string digits = std::to_string(lira);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(std::size_t(i), ".");
    return digits + " TL";
}

engine::GameObject* coachOf(Scenario& s) {
    return s.engine().activeScene().findWithTag(tags::Player);
}

TEST(WholeTrip, IstanbulToAnkaraDrivenAndPaid) {
    Scenario s;
    s.bootToMenu();
    scenario::ScenarioDriver& d = s.driver();
    d.setPref("Para", "50000");

    // Plan: a terminal in Ankara, the route, a refreshment, the Serta coach, its company, the tickets.
    ASSERT_TRUE(d.press(menu_screen::TutorialHayir));
    ASSERT_TRUE(d.press(menu_screen::Terminaller));
    ASSERT_TRUE(d.press("6"));
    ASSERT_TRUE(d.press(menu_screen::SatinAlButonu));
    ASSERT_TRUE(d.press(menu_screen::KapatButonu));
    ASSERT_TRUE(d.press(menu_screen::SefereCik));
    d.frames(1);
    ASSERT_TRUE(d.press("34"));
    ASSERT_TRUE(d.press("6"));
    ASSERT_TRUE(d.press(menu_screen::RotaDevamButonu));
    ASSERT_TRUE(d.press(menu_screen::IkramSatinAlButonu));
    ASSERT_EQ(d.prefInt(kIkram), 1);
    ASSERT_TRUE(d.press(controls::DevamButonu));
    ASSERT_EQ(d.prefText("Otobus"), "Serta");
    ASSERT_TRUE(d.press(controls::DevamButonu));
    ASSERT_TRUE(d.press(controls::DevamButonu));
    d.frames(1);
    ASSERT_TRUE(d.press(menu_screen::SatisButonu));
    const int revenue = d.prefInt("KAZANC");
    ASSERT_GT(revenue, 0);
    const int balance = d.prefInt("Para");
    ASSERT_TRUE(d.press(menu_screen::SeferBaslaButonu));
    d.wait(2);
    ASSERT_EQ(d.sceneName(), "34");

    // İstanbul: the engine, the front door, the passengers walk in.
    engine::GameObject* coach = coachOf(s);
    ASSERT_NE(coach, nullptr);
    auto* trip = coach->getComponent<VehicleController>();
    EXPECT_EQ(d.label("OyunUyari"), "Ön kapıyı aç ve yolcuları al!");
    ASSERT_TRUE(d.press(coach_screen::MotorButonu));
    EXPECT_TRUE(trip->motor);
    ASSERT_TRUE(d.press(coach_screen::OnKapiButonu));
    EXPECT_TRUE(trip->bindiler) << "boarding began";
    EXPECT_FALSE(d.isActive("SurusKontrolleri")) << "the driving controls wait for the passengers";
    for (int i = 0; i < 40 && !trip->repeat1; ++i)
        d.wait(0.5);
    ASSERT_TRUE(trip->repeat1) << "every passenger boarded within 20 s";
    EXPECT_TRUE(d.isActive("SurusKontrolleri"));
    ASSERT_TRUE(d.press(coach_screen::OnKapiButonu)) << "the door closes again";
    ASSERT_TRUE(d.press(coach_screen::IkramButonu));
    EXPECT_EQ(d.label("OyunUyari"), "İkram servisi başladı!");
    EXPECT_EQ(d.prefInt(kIkram), 0);
    ASSERT_TRUE(d.press(coach_screen::MultimedyaButonu));
    d.wait(2);

    // Out of town: through the toll booth (its arm swings up) and out of the exit.
    autopilot::CoachPilot outbound(d);
    ASSERT_TRUE(outbound.begin());
    engine::GameObject* arm = s.engine().activeScene().find("Gise1/Bariyer/BariyerKolu");
    ASSERT_NE(arm, nullptr);
    const float booth = s.engine().activeScene().find("Gise1")->transform().position().z;
    float raised = 0;
    for (int i = 0; i < 400 * 60 && d.sceneName() == "34"; ++i) {
        outbound.frame();
        if (coach && d.sceneName() == "34" && coach->transform().position().z > booth + 10 && raised == 0)
            raised = std::abs(std::remainder(arm->transform().localEulerAngles().z, 360.0f));
    }
    EXPECT_NEAR(raised, 90, 5) << "the barrier stood open as the coach passed (270°)";
    ASSERT_EQ(d.sceneIndex(), scenes::Yukleme) << "the exit opened the loading scene";
    d.wait(2);
    ASSERT_EQ(d.sceneName(), "6");

    // Ankara: down the inbound lane and into a bay.
    coach = coachOf(s);
    ASSERT_NE(coach, nullptr);
    trip = coach->getComponent<VehicleController>();
    ASSERT_TRUE(d.press(coach_screen::MotorButonu));
    autopilot::CoachPilot inbound(d);
    ASSERT_TRUE(inbound.begin());
    const scenario::StepResult parked = inbound.drive(240);
    ASSERT_TRUE(parked) << parked.message << " at " << coach->transform().position().x << ", "
                        << coach->transform().position().z << " after " << inbound.follower()->travelled()
                        << " of " << inbound.follower()->length() << " m";
    d.wait(1);
    EXPECT_EQ(trip->parkSensor, 4) << "four sensor contacts between the lines";
    ASSERT_TRUE(d.isActive(coach_screen::SeferSonuPaneli));
    EXPECT_EQ(d.label(coach_screen::OyunSonMesaj),
              "Sefer tamamlandı! Sefer geliri: <b><color=yellow>" + paraYazisi(revenue) + "</color></b>");

    // Continue: the revenue is banked and the menu shows the new balance.
    ASSERT_TRUE(d.press(controls::DevamButonu));
    d.wait(3);
    ASSERT_EQ(d.sceneIndex(), scenes::AnaMenu);
    d.frames(2);
    EXPECT_EQ(d.prefInt("Para"), balance + revenue);
    EXPECT_EQ(d.label("ParaYazi"), money(balance + revenue));
}

} // namespace
} // namespace sefer::test
