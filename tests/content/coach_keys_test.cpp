// The coach's keys and gamepad buttons do what its on-screen controls do, through the same bindings, in
// a trip and in the test drive.

#include "support/scenario.h"

#include "bus/door_control.h"
#include "bus/movement.h"
#include "bus/vehicle_controller.h"
#include "bus/vehicle_manager.h"
#include "content/coach_keys.h"
#include "platform/ads/ad_provider.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/wheel_collider.h"
#include "rewards/bonus_reklam_goster.h"
#include "state/coach_screen_contract.h"
#include "state/extra_keys.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"

#include <gtest/gtest.h>

namespace sefer::test {
namespace {

// The steps build on one another: the engine that E starts is the one PadX stops at the end, and
// the reverse gear that R selects is the one the D-pad flips back, so a tap added or moved changes
// what later lines must expect.
TEST(CoachKeys, KeysAndPadButtonsWorkTheControls) {
    Scenario s;
    scenario::ScenarioDriver& d = s.driver();
    d.setPref("Baslangic", "34");
    d.setPref("Bitis", "6");
    // Chosen before the scene opens, and the same name finds the coach's child below, so the two
    // must change together.
    d.setPref("Otobus", "Serta");
    ASSERT_TRUE(d.open("34"));
    d.frames(2);
    engine::GameObject* coach = s.engine().activeScene().findWithTag(tags::Player);
    ASSERT_NE(coach, nullptr);
    auto* trip = coach->getComponent<VehicleController>();
    auto* doors = coach->findChild("Serta")->getComponent<DoorControl>();
    auto& input = s.engine().get<engine::Input>();
    // The two frames let the bindings act on the tap, so each expectation reads the state after
    // the key has done its work.
    auto tap = [&](engine::Key k) {
        input.tapKey(k);
        d.frames(2);
    };

    tap(engine::Key::E);
    EXPECT_TRUE(trip->motor) << "E starts the engine";
    tap(engine::Key::F);
    EXPECT_TRUE(doors->door1) << "F opens the front door";
    EXPECT_TRUE(trip->bindiler) << "and the passengers begin to board, as with the control";
    tap(engine::Key::Alpha2);
    tap(engine::Key::Alpha3);
    EXPECT_TRUE(doors->door2);
    EXPECT_TRUE(doors->door3);
    tap(engine::Key::R);
    EXPECT_EQ(trip->vitesks, -1);
    auto* vehicle = coach->getComponent<VehicleManager>();
    // Compared with its own earlier value, so the check holds whether the lights start on or off.
    const bool lights = vehicle->farBool;
    tap(engine::Key::L);
    EXPECT_NE(vehicle->farBool, lights) << "L switches the lights";

    // Held rather than tapped, because the pedal must be seen both down and up: one frame carries
    // the press to f, the next the release.
    input.holdKey(engine::Key::Space, true);
    d.frames(1);
    EXPECT_EQ(trip->f, 1) << "the brake is held while Space is";
    input.holdKey(engine::Key::Space, false);
    d.frames(1);
    EXPECT_EQ(trip->f, 0);

    // Nothing has parked this trip, so there is no result to continue from and the scene must
    // stay.
    tap(engine::Key::Enter);
    EXPECT_EQ(d.sceneName(), "34") << "Enter continues only from the trip result";

    input.holdKey(engine::Key::PadB, true);
    d.frames(1);
    EXPECT_EQ(trip->f, 1) << "the pad's B is the brake";
    input.holdKey(engine::Key::PadB, false);
    // The two frames of this tap also carry the release of PadB above. The gear was left at -1 by
    // R, so the flip gives 1.
    tap(engine::Key::PadLeft);
    EXPECT_EQ(trip->vitesks, 1) << "the D-pad flips the gear direction";
    tap(engine::Key::PadX);
    EXPECT_FALSE(trip->motor) << "X stops the engine";
}

// The help lines come from the key table: every operation of the trip with its key, nothing else.
TEST(CoachKeys, TheHelpLinesNameTheKeysOfTheirOperations) {
    using content::CoachControl;
    const std::string keys = content::keysHelp(content::kTripControls);
    // The colon and space after the caption make it count only as a label, not as a letter inside
    // some other word.
    for (const CoachControl c : content::kTripControls)
        EXPECT_NE(keys.find(std::string(content::keyCaption(content::coachKey(c))) + ": "), std::string::npos)
            << "operation " << int(c) << " in: " << keys;
    EXPECT_NE(keys.find("L: farlar"), std::string::npos);
    EXPECT_EQ(keys.find("G: "), std::string::npos) << "the way back to the garage is the test drive's";

    const std::string pad = content::padButtonsHelp(content::kTripControls);
    EXPECT_NE(pad.find("X: motor"), std::string::npos) << pad;
    EXPECT_NE(pad.find("D-pad sağ: devam"), std::string::npos) << pad;
    EXPECT_EQ(pad.find("farlar"), std::string::npos) << "the pad has no lights button";

    const CoachControl testDrive[] = {CoachControl::Engine, CoachControl::Back};
    // The exact text fixes the order and the separators, and shows that the lines for driving and
    // steering come first although neither is in the list passed.
    EXPECT_EQ(content::keysHelp(testDrive),
              "W/S ya da oklar: gaz ve geri · A/D: direksiyon · E: motor · G: garaja dön");
}

TEST(CoachKeys, ThePadButtonsWorkTheTestDriveAsTheyWorkTheTrip) {
    Scenario s;
    scenario::ScenarioDriver& d = s.driver();
    d.setPref(keys::own::TestSurusuOtobus, "Fortliner");
    ASSERT_TRUE(d.open(scenes::TestSurusu));
    d.wait(1);
    auto* m = s.engine().activeScene().findObjectOfType<Movement>();
    ASSERT_NE(m, nullptr);
    auto& input = s.engine().get<engine::Input>();
    auto tap = [&](engine::Key k) {
        input.tapKey(k);
        d.frames(2);
    };

    tap(engine::Key::PadX);
    EXPECT_TRUE(m->motor) << "X starts the engine";
    tap(engine::Key::PadA);
    tap(engine::Key::PadLeftShoulder);
    tap(engine::Key::PadRightShoulder);
    EXPECT_TRUE(m->dc->door1);
    EXPECT_TRUE(m->dc->door2);
    EXPECT_TRUE(m->dc->door3);
    tap(engine::Key::PadLeft);
    EXPECT_EQ(m->vites, -1) << "the D-pad's left flips the gear direction";
    tap(engine::Key::PadY);
    EXPECT_EQ(m->kameraindis, 1) << "Y is the next camera";

    input.holdKey(engine::Key::PadB, true);
    d.wait(0.3); // the pedal goes down over a moment
    // Measured against the coach's own full brake torque, so the check follows the model's tuning.
    EXPECT_FLOAT_EQ(m->FLC->brakeTorque(), m->frenTorku()) << "B is the brake pedal, held";
    input.holdKey(engine::Key::PadB, false);
    d.frames(1);
    // Letting go takes the torque to zero within a single frame, while pressing needs the wait
    // above.
    EXPECT_EQ(m->FLC->brakeTorque(), 0);

    // Kept last, since it leaves the scene that m belongs to.
    tap(engine::Key::PadBack);
    EXPECT_EQ(d.sceneIndex(), scenes::Garaj) << "Back is the way back to the garage";
}

// The advert over the result has the keys: Enter and a click on "Devam Et" under it neither end the trip
// nor pay; Enter in the frame the reward pays adds nothing; the reward pays twice the revenue, once.
TEST(CoachKeys, EnterUnderThePlayingAdvertDoesNothing) {
    Scenario s;
    scenario::ScenarioDriver& d = s.driver();
    d.setPref("Baslangic", "34");
    d.setPref("Bitis", "6");
    d.setPref("Otobus", "Serta");
    // With 100 in hand and a revenue of 1250, the reward must end at 100 + 2500 = 2600, so a
    // second payment of any size would show.
    d.setPref("Para", "100");
    d.setPref("KAZANC", "1250");
    ASSERT_TRUE(d.open("6"));
    d.frames(2);
    engine::GameObject* coach = s.engine().activeScene().findWithTag(tags::Player);
    ASSERT_NE(coach, nullptr);
    auto* trip = coach->getComponent<VehicleController>();
    // Brings up the trip's result without driving there; the continue control being active
    // confirms it.
    trip->ParkEt();
    d.frames(2);
    ASSERT_TRUE(d.isActive(controls::DevamButonu));
    auto* bonus = s.engine().activeScene().findObjectOfType<BonusReklamGoster>();
    ASSERT_NE(bonus, nullptr);
    bonus->ReklamYukle(); // as 100 s after the scene's start
    d.wait(2);
    auto& video = s.engine().get<engine::AdProvider>().rewardedVideo();
    ASSERT_TRUE(video.isLoaded());
    bonus->Bonus();
    ASSERT_TRUE(video.isShowing());

    auto& input = s.engine().get<engine::Input>();
    input.tapKey(engine::Key::Enter);
    d.frames(2);
    // Called directly, in place of the click on the continue control under the advert.
    trip->DevamEt();
    d.frames(2);
    EXPECT_EQ(d.sceneName(), "6") << "the trip goes on under the advert";
    EXPECT_EQ(d.prefInt("Para"), 100);

    // Enter is tapped before every frame, so one tap is sure to fall in the frame that pays the
    // reward. The loop also ends if the scene changes.
    while (video.isShowing() && d.sceneName() == "6") {
        input.tapKey(engine::Key::Enter);
        d.frames(1);
    }
    EXPECT_EQ(d.prefInt("Para"), 100 + 2 * 1250) << "the bonus, once, and no continue on top of it";
}

} // namespace
} // namespace sefer::test
