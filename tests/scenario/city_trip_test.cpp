// The trip machine through the real city scenes and the real coach templates, pressing the coach's own
// controls: placement and the unknown model, boarding in about the time a walk takes, the cancellation,
// the city exit before boarding, doors and their usability, parking in a real bay, the result, the
// continue control with the money, the toll barrier and the advert bonus of the destination.

#include "support/scenario.h"

#include "bus/door_control.h"
#include "bus/vehicle_controller.h"
#include "bus/vehicle_manager.h"
#include "content/city_layout.h"
#include "garage/mapper.h"
#include "garage/skin_library.h"
#include "platform/ads/ad_provider.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/text.h"
#include "rewards/bonus_reklam_goster.h"
#include "state/coach_screen_contract.h"
#include "state/keys.h"
#include "state/provinces.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace sefer::test {
namespace {

using engine::GameObject;

// With the defaults of enter() the trip runs from 34 to 6, so opening 34 gives a start city with
// passengers to board and opening 6 gives the destination with its bays.
constexpr int kIstanbul = 34;
constexpr int kAnkara = 6;

// GoogleTest builds a new fixture for each test, so every test has its own Scenario. A test writes
// any extra prefs first, calls enter(), and only then uses coach(), vc() or the scene.
class CityTrip : public ::testing::Test {
protected:
    CityTrip() {
        s.bootToMenu();
        // Only the echo is switched off. The log still records, and later tests search it with
        // contains() and count().
        s.engine().log().setEcho(false);
    }
    scenario::ScenarioDriver& d() { return s.driver(); }
    engine::Scene& scene() { return s.engine().activeScene(); }

    /// The saved game of a planned trip, then its city scene.
    void enter(int plate, const char* model = "Serta", int from = kIstanbul, int to = kAnkara) {
        // The prefs go in before the scene opens, because the city takes its role and its coach
        // from them. `plate` only picks the scene; whether it is the start or the destination
        // follows from `from` and `to`.
        d().setPref(keys::Baslangic, std::to_string(from));
        d().setPref(keys::Bitis, std::to_string(to));
        d().setPref(keys::Otobus, model);
        // A fatal assertion needs a void function and ends only enter(), not the calling test.
        ASSERT_TRUE(d().open(scenes::cityName(plate)));
        d().frames(2);
    }
    // Looked up afresh on each call, since a scene change replaces the coach. It gives null when
    // the model is unknown, and vc() dereferences it unchecked, so call that only where a coach
    // exists.
    GameObject* coach() { return scene().findWithTag(tags::Player); }
    VehicleController& vc() { return *coach()->getComponent<VehicleController>(); }
    std::string notice() { return d().label("OyunUyari").value_or("<none>"); }
    // Counts the children still in the passenger group. A group that is not found also gives 0, so
    // a test that waits for 0 must first see a number above it.
    std::size_t waiting() {
        GameObject* group = d().findAnywhere(names::Yolcular);
        return group ? group->childCount() : 0;
    }
    /// Sets the coach down at `at` facing +z, as road assistance does.
    void placeCoach(glm::vec3 at) {
        // glm takes w first, so this is the identity rotation. Only the pose is set, not the
        // velocity, and the three frames let the triggers at the new place respond before the
        // caller checks.
        coach()->transform().setPositionAndRotation(at, glm::quat(1, 0, 0, 0));
        d().frames(3);
    }

    Scenario s;
};

TEST_F(CityTrip, RolesAndTheCoachOfTheSelectedModel) {
    enter(kIstanbul, "Travel");
    ASSERT_NE(coach(), nullptr);
    // rfind with position 0 matches only at the start, so this is a "begins with" check that
    // allows a suffix after the model's name.
    EXPECT_EQ(coach()->name().rfind("Travel", 0), 0u) << coach()->name();
    EXPECT_TRUE(d().isActive(names::Yolcular));
    EXPECT_FALSE(d().isActive(names::Peron));
    const glm::vec3 spot = scene().find(names::BaslangicNoktasi)->transform().position();
    EXPECT_LT(glm::distance(coach()->transform().position(), spot), 0.5f);
    EXPECT_EQ(notice(), "Ön kapıyı aç ve yolcuları al!");

    // The same planned trip seen from its other end: the passenger group and the bays swap their
    // active state, and there is no boarding notice.
    enter(kAnkara, "Fortliner");
    ASSERT_NE(coach(), nullptr);
    EXPECT_EQ(coach()->name().rfind("Fortliner", 0), 0u) << coach()->name();
    EXPECT_FALSE(d().isActive(names::Yolcular));
    EXPECT_TRUE(d().isActive(names::Peron));
    EXPECT_EQ(notice(), "");
}

TEST_F(CityTrip, UnknownModelTellsThePlayerAndLeadsBackToTheMenu) {
    // A known balance, so the last check can show that the failed start neither cost nor paid
    // anything.
    d().setPref(keys::Para, "5000");
    enter(kIstanbul, "Otokar");
    EXPECT_EQ(coach(), nullptr);
    EXPECT_TRUE(d().isActive(names::Yolcular)) << "the roles are set all the same";
    ASSERT_TRUE(d().isActive("ModelYokPaneli"));
    EXPECT_NE(d().label("ModelYokYazisi").value_or("").find("bulunamadı"), std::string::npos);
    ASSERT_TRUE(d().press("ModelYokGeriButonu"));
    d().wait(3);
    EXPECT_EQ(d().sceneIndex(), scenes::AnaMenu);
    EXPECT_EQ(d().prefInt(keys::Para), 5000);
}

TEST_F(CityTrip, PassengersBoardThroughTheFrontDoorInAboutTheirWalkingTime) {
    enter(kIstanbul);
    ASSERT_GT(waiting(), 0u);
    // The walking time is worked out from the passenger farthest from the boarding point, measured
    // on the ground plane, since the group is empty only when the last one is in.
    const glm::vec3 door = coach()->findChild("BinmeNoktasi")->transform().position();
    float farthest = 0;
    for (const auto& p : d().findAnywhere(names::Yolcular)->children()) {
        glm::vec3 v = p->transform().position() - door;
        v.y = 0;
        farthest = std::max(farthest, glm::length(v));
    }
    // The press itself succeeds with the engine off, as the button is there to be pressed; it is
    // the door that must not react.
    ASSERT_TRUE(d().press(coach_screen::OnKapiButonu));
    d().wait(1);
    EXPECT_EQ(waiting(), d().findAnywhere(names::Yolcular)->childCount());
    EXPECT_FALSE(vc().bindiler) << "the engine is off: the door does not work";

    ASSERT_TRUE(d().press(coach_screen::MotorButonu));
    ASSERT_TRUE(d().press(coach_screen::OnKapiButonu));
    // Checked before any waiting, so the flag marks that boarding has begun, not that everybody is
    // inside.
    EXPECT_TRUE(vc().bindiler);
    EXPECT_FALSE(d().isActive("SurusKontrolleri")) << "the driving controls hide while they board";
    EXPECT_EQ(notice(), "");
    double t = 0;
    // Steps of 0.1 s set the precision of t. The 60 s cap ends the loop if a passenger gets stuck,
    // and the check after it then fails.
    while (waiting() > 0 && t < 60) {
        d().wait(0.1);
        t += 0.1;
    }
    EXPECT_EQ(waiting(), 0u);
    // A walk at 1.5 units per second up to 1 unit short of the door, plus the turn towards it.
    EXPECT_LT(t, (farthest - 1) / 1.5 + 3);
    // With the farthest passenger 10 units away the walk is (10 - 1) / 1.5 = 6 s, so t must lie
    // between 5 and 9 s.
    EXPECT_GT(t, (farthest - 1) / 1.5 - 1);
    d().frames(2);
    EXPECT_TRUE(s.engine().log().contains("Bindiler"));
    EXPECT_TRUE(d().isActive("SurusKontrolleri"));
    // Longer than the thirty seconds allowed for boarding, so a cancellation timer left running
    // would show here.
    d().wait(32);
    EXPECT_EQ(d().sceneIndex(), scenes::cityIndex(kIstanbul)) << "boarded: no cancellation";
    EXPECT_EQ(notice(), "Multimedya sistemini açmayı unuttun!");
}

TEST_F(CityTrip, NoBoardingWithinThirtySecondsCancelsTheTripWithoutMoney) {
    d().setPref(keys::Para, "2500");
    // Earnings are set so that a wrong payout would show: 2500 would become 3750.
    d().setPref(keys::KAZANC, "1250");
    d().setPref(keys::Ikram, "1");
    enter(kIstanbul);
    // Just under the thirty-second limit, even with the two frames enter() has run; the next
    // second takes it past.
    d().wait(29.5);
    EXPECT_EQ(notice(), "Ön kapıyı aç ve yolcuları al!");
    d().wait(1);
    EXPECT_EQ(notice(), "Yolcuları almadın, sefer iptal oldu!");
    d().wait(3);
    // The city is left within 3 s of the notice, but the menu is required only after 3 s more,
    // which leaves room for a scene in between.
    EXPECT_NE(d().sceneIndex(), scenes::cityIndex(kIstanbul));
    d().wait(3);
    EXPECT_EQ(d().sceneIndex(), scenes::AnaMenu);
    EXPECT_EQ(d().prefInt(keys::Para), 2500);
    EXPECT_EQ(d().prefInt(keys::Ikram), 0);
}

TEST_F(CityTrip, CityExitBeforeBoardingOpensTheDestination) {
    enter(kIstanbul);
    const glm::vec3 exit = scene().findWithTag(tags::Bitis)->transform().position();
    placeCoach(exit + glm::vec3(2, 0.3f, 0));
    // The target is stored as soon as the exit is touched, before the scene changes, so it is read
    // before the wait.
    EXPECT_EQ(d().prefInt(keys::HedefLevel), scenes::cityIndex(kAnkara));
    d().wait(3);
    EXPECT_EQ(d().sceneName(), "6");
    ASSERT_NE(coach(), nullptr);
    EXPECT_EQ(vc().parkSensor, 0);
    EXPECT_FLOAT_EQ(coach()->getComponent<VehicleManager>()->kmSayaci, 0) << "a new coach: odometer 0";
}

TEST_F(CityTrip, DoorsWorkOnlyWithTheEngineRunning) {
    // The destination has no boarding timer, so the waits below cannot run into a cancellation.
    enter(kAnkara);
    DoorControl& doors = *vc().mapper->getComponent<DoorControl>();
    const glm::vec3 closed = doors.Door2->transform().localPosition();
    ASSERT_TRUE(d().press(coach_screen::OrtaKapiButonu));
    d().wait(3.2);
    EXPECT_FALSE(doors.door2);
    // Compared exactly, because a door that was refused must not have moved at all.
    EXPECT_EQ(doors.Door2->transform().localPosition(), closed);
    ASSERT_TRUE(d().press(coach_screen::MotorButonu));
    ASSERT_TRUE(d().press(coach_screen::OrtaKapiButonu));
    d().wait(3.2);
    EXPECT_TRUE(doors.door2);
    EXPECT_LT(glm::distance(doors.Door2->transform().localPosition(), doors.Door2_lastPos), 1e-3f);
    EXPECT_FALSE(doors.door1);
    EXPECT_FALSE(doors.door3);
    // The engine button toggles, so this second press switches it off. The door button would now
    // close the door, and the engine rule must block that as well.
    ASSERT_TRUE(d().press(coach_screen::MotorButonu));
    ASSERT_TRUE(d().press(coach_screen::OrtaKapiButonu));
    d().wait(3.2);
    EXPECT_TRUE(doors.door2) << "engine off: the open door stays open";
}

TEST_F(CityTrip, ParkedInABayTheResultPaysOnContinue) {
    d().setPref(keys::Para, "100");
    d().setPref(keys::KAZANC, "1250");
    enter(kAnkara);
    GameObject& bay = *d().findAnywhere("PeronAlani2");
    // The bay's origin is taken as 1 unit above the ground, so this brings the centre down to
    // where the coach stands.
    const glm::vec3 centre = bay.transform().position() - glm::vec3(0, 1, 0);
    // Short of the bay: the front sensors inside, the rear ones on the paint between two bays.
    placeCoach(centre + glm::vec3(0, 0.3f, -5));
    EXPECT_EQ(vc().parkSensor, 2);
    EXPECT_FALSE(d().isActive(coach_screen::SeferSonuPaneli));
    placeCoach(centre + glm::vec3(0, 0.3f, 0));
    EXPECT_EQ(vc().parkSensor, 4) << "the bay fits the coach: four contacts";
    ASSERT_TRUE(d().isActive(coach_screen::SeferSonuPaneli));
    EXPECT_EQ(d().label(coach_screen::OyunSonMesaj).value_or(""),
              "Sefer tamamlandı! Sefer geliri: <b><color=yellow>1.250 TL</color></b>");
    ASSERT_TRUE(d().press(controls::DevamButonu));
    // The press pays at once, 100 + 1250 = 1350, and sets the target scene; the menu itself opens
    // only later.
    EXPECT_EQ(d().prefInt(keys::Para), 1350);
    EXPECT_EQ(d().prefInt(keys::HedefLevel), scenes::AnaMenu);
    d().wait(3);
    EXPECT_EQ(d().sceneIndex(), scenes::AnaMenu);
}

TEST_F(CityTrip, GearsCapOdometerFuelAndSpeedLabelOfTheRealCoach) {
    enter(kAnkara);
    VehicleManager& vm = *coach()->getComponent<VehicleManager>();
    const std::vector<float> speeds = vm.vitesBasiMaxHiz;
    ASSERT_GE(speeds.size(), 2u);
    ASSERT_EQ(vm.vitesBasiMaxTorq.size(), speeds.size());
    // Each gear's torque is paired with the speed from the opposite end of the list. With speeds
    // 30, 60, 90 and a factor of 2, first gear gets 2 * 10 * 90 = 1800 and third 2 * 10 * 30 =
    // 600.
    for (std::size_t j = 0; j < speeds.size(); ++j)
        EXPECT_FLOAT_EQ(vm.vitesBasiMaxTorq[j], vm.vitesTorqCarpani[j] * 10 * speeds[speeds.size() - 1 - j]);
    EXPECT_FLOAT_EQ(vm.yakit, vm.yakitDepo) << "the tank starts full";

    // Calls Move() directly with no frame run by the driver, so the results belong to exactly the
    // speed set here. The limit is raised first, or the one left by a lower gear could hold the
    // speed down.
    auto moveAt = [&](float kmh) {
        vm.m_hizSiniri = speeds.back(); // as driving up to this speed leaves it
        vm.rb->setVelocity({0, 0, kmh / 3.6f});
        vm.Move(0, 0);
    };
    // j counts from 0 and gears from 1. If the first speed is 30, then 29.9 is gear 1 with the
    // label "29 KM/H", and 30 is gear 2. The last speed has no next gear, hence the inner check.
    for (std::size_t j = 0; j < speeds.size(); ++j) {
        SCOPED_TRACE(speeds[j]);
        // Just under a gear's speed it is that gear, at it the next one.
        moveAt(speeds[j] - 0.1f);
        EXPECT_FLOAT_EQ(vm.m_vitesSayisi, float(j + 1));
        EXPECT_FLOAT_EQ(vm.m_hizSiniri, speeds[j]);
        EXPECT_FLOAT_EQ(vm.m_suankiTorq, vm.vitesBasiMaxTorq[j]);
        EXPECT_EQ(vm.kmsayaciText->text, std::to_string(int(speeds[j] - 0.1f)) + " KM/H") << "truncated";
        if (j + 1 < speeds.size()) {
            moveAt(speeds[j]);
            EXPECT_FLOAT_EQ(vm.m_vitesSayisi, float(j + 2));
        }
    }
    // Above the top speed the top gear stays and the body is slowed to it.
    moveAt(speeds.back() + 15);
    EXPECT_FLOAT_EQ(vm.m_vitesSayisi, float(speeds.size()));
    EXPECT_NEAR(glm::length(vm.rb->velocity()) * 3.6f, speeds.back(), 1e-2f);

    const float odometer = vm.kmSayaci;
    moveAt(3);
    EXPECT_FLOAT_EQ(vm.kmSayaci, odometer) << "at 3 km/h the odometer stands";
    moveAt(3.5f);
    EXPECT_GT(vm.kmSayaci, odometer);

    const float tank = vm.yakit;
    // Fuel burns per whole odometer unit passed since oldkm. From 7.4, oldkm becomes 7 and the
    // odometer 9.1, which is two units; the extra 0.1 keeps rounding from losing one. Speed 0 adds
    // no distance of its own.
    vm.oldkm = int(vm.kmSayaci);
    vm.kmSayaci = float(vm.oldkm) + 2.1f;
    moveAt(0);
    EXPECT_NEAR(vm.yakit, tank - 2 * vm.kmBasiYakitHarcamasi, 1e-4f) << "two whole units, two burns";
    vm.yakit = 0.5f;
    moveAt(10);
    EXPECT_GT(vm.m_suankiTorq, 0) << "0.5 is not empty";
    vm.yakit = 0.49f;
    moveAt(10);
    EXPECT_FLOAT_EQ(vm.m_suankiTorq, 0) << "below it the coach stops";
}

TEST_F(CityTrip, SecondTollBoothWithinTwentyFiveSecondsTakesBothClosings) {
    // A city whose road has two booths.
    int plate = 0;
    // Takes the first province whose plan has two booths instead of a fixed plate, so the test
    // survives changes to the layout. Plate 0 means none was found.
    for (const Province& p : provinces())
        if (content::planCity(p.plate, p.population, 12).tollZ.size() == 2) {
            plate = p.plate;
            break;
        }
    ASSERT_NE(plate, 0);
    enter(plate, "Serta", kIstanbul, plate);
    std::vector<GameObject*> booths = scene().findAllWithTag(tags::Gise);
    ASSERT_EQ(booths.size(), 2u);
    // Sorted by z so that booths[0] is the one met first when driving towards +z, whatever order
    // the search returns.
    std::sort(booths.begin(), booths.end(), [](GameObject* a, GameObject* b) {
        return a->transform().position().z < b->transform().position().z;
    });
    auto open = [](GameObject* booth) {
        const glm::quat want = engine::Transform::quatFromEuler({0, 0, 270});
        // q and -q are the same rotation, hence the absolute value. A dot product above 0.9999
        // allows about 1.6 degrees of error.
        return std::abs(glm::dot(booth->child(0).child(0).transform().localRotation(), want)) > 0.9999f;
    };
    const glm::vec3 lane{2, 0.3f, 0};
    placeCoach(booths[0]->transform().position() + lane);
    // The first booth is entered at 0 s and the second at about 10 s, so their closings fall due
    // at about 25 s and 35 s. The checks come at about 23, 26 and 38 s, before, between and after
    // them.
    d().wait(10);
    placeCoach(booths[1]->transform().position() + lane);
    placeCoach(booths[1]->transform().position() + lane + glm::vec3(0, 0, 40));
    d().wait(13);
    EXPECT_TRUE(open(booths[0]));
    EXPECT_TRUE(open(booths[1]));
    d().wait(3);
    EXPECT_FALSE(open(booths[1])) << "the first booth's closing lowers the second booth's arm";
    EXPECT_TRUE(open(booths[0])) << "and the first booth stays open";
    d().wait(12);
    EXPECT_TRUE(open(booths[0]));
}

TEST_F(CityTrip, TollBarrierOpensOnEntryAndClosesTwentyFiveSecondsLater) {
    enter(kAnkara);
    GameObject& booth = *scene().findWithTag(tags::Gise);
    const GameObject& arm = booth.child(0).child(0);
    auto roll = [&](float degrees) {
        return std::abs(glm::dot(arm.transform().localRotation(),
                                 engine::Transform::quatFromEuler({0, 0, degrees}))) > 0.9999f;
    };
    ASSERT_TRUE(roll(0));
    placeCoach(booth.transform().position() + glm::vec3(2, 0.3f, 0));
    d().wait(1.2);
    EXPECT_TRUE(roll(270));
    placeCoach(booth.transform().position() + glm::vec3(2, 0.3f, 40));
    // The time runs from entry: 1.2 + 22.5 = 23.7 s is still before the closing at 25 s, and 2.5 s
    // more makes 26.2 s, after it.
    d().wait(22.5);
    EXPECT_TRUE(roll(270)) << "leaving does not close it";
    d().wait(2.5);
    EXPECT_TRUE(roll(0));
}

TEST_F(CityTrip, PlayersCoachWearsTheChosenCompany) {
    const SkinLibrary::Skins& skins = skinLibraryOf(s.engine()).setraSkins;
    ASSERT_FALSE(skins.empty()) << "the starter companies fill the library on a fresh install";
    // The last livery is chosen so that, with more than one in the library, falling back to the
    // first would fail the checks.
    const std::shared_ptr<engine::Texture> chosen = skins.back();
    d().setPref(keys::SecilenFirma, chosen->name);
    enter(kAnkara);
    Mapper& painter = *vc().mapper;
    EXPECT_EQ(painter.skin, chosen);
    EXPECT_EQ(painter.mat->mainTexture(), chosen);
    const glm::vec4 corner = chosen->getPixel(0, 0);
    const glm::vec4 key = painter.renkMateryali()->color();
    // The tolerance is two steps of an 8-bit colour channel, so rounding on the way does not fail
    // it.
    EXPECT_LT(glm::distance(key, corner), 2.0f / 255) << "the company colour is the livery's corner";
    // The brake glows the lamps while held.
    ASSERT_TRUE(d().press(coach_screen::MotorButonu));
    // Reads the renderer's material afresh on each call, so it sees what is really drawn. The
    // single frame after each brake change lets the coach apply it.
    auto glows = [&] {
        return painter.getComponent<engine::MeshRenderer>()
            ->sharedMaterials()[std::size_t(painter.mainMaterialIndex)]
            ->isKeywordEnabled(Mapper::kEmission);
    };
    EXPECT_FALSE(glows());
    vc().FrenYap(true);
    d().frames(1);
    EXPECT_TRUE(glows());
    vc().FrenYap(false);
    d().frames(1);
    EXPECT_FALSE(glows());
}

TEST_F(CityTrip, AdvertBonusInTheDestinationPaysTwiceOnce) {
    d().setPref(keys::Para, "10000");
    d().setPref(keys::KAZANC, "1500");
    enter(kAnkara);
    // Spends a minute in the first visit so that its advert set-up is under way when the scene is
    // replaced.
    d().wait(60);
    enter(kAnkara); // a second visit: the first one's advert handlers went with its scene
    // Ends the trip directly, without driving into a bay, since only the result panel matters
    // here.
    vc().ParkEt();
    d().frames(2);
    ASSERT_TRUE(d().isActive(coach_screen::SeferSonuPaneli));
    EXPECT_FALSE(d().isActive(coach_screen::BonusButonu)) << "no advert before the set-up";
    d().wait(103);
    ASSERT_TRUE(d().isActive(coach_screen::BonusButonu));
    ASSERT_TRUE(d().press(coach_screen::BonusButonu));
    d().wait(7);
    // 10000 + 2 * 1500 = 13000. The single reward line in the log shows that one handler ran, and
    // that none left from the first visit paid as well.
    EXPECT_EQ(d().prefInt(keys::Para), 13000);
    EXPECT_EQ(s.engine().log().count("Ödül türü: "), 1u);
    d().wait(3);
    EXPECT_EQ(d().sceneIndex(), scenes::AnaMenu);
}

TEST_F(CityTrip, StartCityNeverAsksForAnAdvert) {
    enter(kIstanbul);
    ASSERT_TRUE(d().press(coach_screen::MotorButonu));
    ASSERT_TRUE(d().press(coach_screen::OnKapiButonu)); // boarding begins, so the trip is not cancelled
    // Longer than the 103 s after which the destination city offers its bonus, so an advert
    // requested here on the same schedule would have appeared.
    d().wait(105);
    EXPECT_EQ(d().sceneIndex(), scenes::cityIndex(kIstanbul));
    auto* bonus = scene().findObjectOfType<BonusReklamGoster>(true);
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->reklamObjesi, nullptr);
    EXPECT_FALSE(s.engine().get<engine::AdProvider>().rewardedVideo().isLoaded());
}

} // namespace
} // namespace sefer::test
