// The vehicle model of the player's coach: the gear table, the speed cap, the speed label, the odometer
// and the fuel, the needles, which wheels drive, brake and steer, and driving on the real wheel colliders.
// Single steps call Move with a velocity written on the body, as a physics step would leave it.

#include "bus/bus_fixture.h"
#include "bus/vehicle_controller.h"
#include "bus/vehicle_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/input/axes.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "state/coach_models.h"
#include "state/keys.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace sefer::test {
namespace {

using Surus = VehicleManager::aracSurusTipi;

/// The needle stands at `degrees` about its z axis.
void expectNeedle(const engine::ui::RectTransform& needle, float degrees) {
    const glm::quat want = engine::Transform::quatFromEuler({0, 0, degrees});
    EXPECT_NEAR(std::abs(glm::dot(needle.transform().localRotation(), want)), 1.0f, 1e-5f)
        << "needle at " << needle.transform().localEulerAngles().z << ", want " << degrees;
}

/// The gear logic's own case: three gears at 20, 40 and 60 km/h with multipliers 1, a 100-unit tank burning
/// one unit per 100 m. Everything else is the coach model's.
RigOptions threeGears() {
    RigOptions rig;
    rig.gearSpeeds = {20, 40, 60};
    rig.gearMultipliers = {1, 1, 1};
    rig.tank = 100;
    rig.fuelPerUnit = 1;
    return rig;
}

class VehicleModelTest : public BusTest {
protected:
    /// A destination city, engine off: nothing but the test calls Move.
    Coach placed(const RigOptions& rig = {}) {
        trip(34, 6);
        Coach c = loadCity(6, {}, rig);
        EXPECT_NE(c.vm, nullptr);
        return c;
    }
    void moveAt(VehicleManager& vm, float kmh, float h = 0, float v = 0) {
        vm.rb->setVelocity({0, 0, kmh / 3.6f});
        vm.Move(h, v);
    }
};

TEST_F(VehicleModelTest, TorqueTableRunsTheSpeedsBackwards) {
    const Coach c = placed(threeGears());
    // Speeds 20, 40, 60 with multipliers 1, 1, 1.
    EXPECT_EQ(c.vm->vitesBasiMaxTorq, (std::vector<float>{600, 400, 200}));
    EXPECT_FLOAT_EQ(c.vm->m_suankiTorq, 500) << "gear 0 until the first Move";
    EXPECT_FLOAT_EQ(c.vm->tekercevresi, rigModel().drive.wheelRadius * 6.28f);
    EXPECT_FLOAT_EQ(c.vm->yakit, 100) << "the tank starts full";
    EXPECT_FLOAT_EQ(c.vm->rb->drag(), rigModel().drive.drag);
}

TEST_F(VehicleModelTest, TheModelsTableTunesTheCoach) {
    const Coach c = placed();
    const CoachDrive& d = rigModel().drive;
    EXPECT_EQ(c.vm->vitesBasiMaxHiz, std::vector<float>(d.gearTopSpeeds.begin(), d.gearTopSpeeds.end()));
    EXPECT_FLOAT_EQ(c.vm->yakit, d.tank) << "the tank starts full";
    EXPECT_FLOAT_EQ(c.vm->m_frenGucu, d.brakeTorque);
    EXPECT_FLOAT_EQ(c.vm->m_OnTekerDonmeAcisi, d.steerAngle);
    EXPECT_FLOAT_EQ(c.vm->rb->mass(), d.mass);
}

TEST_F(VehicleModelTest, GearCapAndSpeedLabel) {
    const Coach c = placed(threeGears());
    VehicleManager& vm = *c.vm;
    struct Row {
        float kmh;
        float gear;
        float cap;
        float torque;
        const char* label;
    } rows[] = {
        {0.4f, 1, 20, 600, "0 KM/H"},   // a crawl shows 0
        {19.9f, 1, 20, 600, "19 KM/H"}, // just under the first gear's speed
        {20, 2, 40, 400, "20 KM/H"},    // at it, the next gear
        {40, 3, 60, 200, "40 KM/H"},    // at the second's, the third
        {57.9f, 3, 60, 200, "57 KM/H"}, // truncated, not rounded
        {65, 3, 60, 200, "65 KM/H"},    // above the top gear: gear and cap stay
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kmh);
        vm.m_hizSiniri = 60; // what driving up to this speed leaves: the cap acts only above the top
        moveAt(vm, row.kmh);
        EXPECT_FLOAT_EQ(vm.suankiHiz, row.kmh);
        EXPECT_FLOAT_EQ(vm.m_vitesSayisi, row.gear);
        EXPECT_FLOAT_EQ(vm.m_hizSiniri, row.cap);
        EXPECT_FLOAT_EQ(vm.m_suankiTorq, row.torque);
        EXPECT_EQ(vm.kmsayaciText->text, row.label);
        EXPECT_EQ(vm.vitesText->text, std::to_string(int(row.gear)));
    }
    // The last row was over the top speed: the body was slowed to 60 km/h, its direction kept.
    EXPECT_NEAR(glm::length(vm.rb->velocity()) * 3.6f, 60, 1e-3f);
    EXPECT_NEAR(vm.rb->velocity().z * 3.6f, 60, 1e-3f);
}

TEST_F(VehicleModelTest, FirstMoveCapsAtGearZerosLimit) {
    const Coach c = placed();
    // Before any gear was picked the cap is 0: a coach pushed before its first step is held.
    moveAt(*c.vm, 10);
    EXPECT_NEAR(glm::length(c.vm->rb->velocity()), 0, 1e-6f);
    EXPECT_FLOAT_EQ(c.vm->m_vitesSayisi, 1);
}

TEST_F(VehicleModelTest, OdometerStandsStillAtThreeKmh) {
    const Coach c = placed();
    VehicleManager& vm = *c.vm;
    vm.m_hizSiniri = 60;
    moveAt(vm, 3);
    EXPECT_FLOAT_EQ(vm.kmSayaci, 0) << "3 km/h is not above 3";
    moveAt(vm, 3.01f);
    EXPECT_NEAR(vm.kmSayaci, 3.01f * 0.02f / 3.6f / 100, 1e-9f);
}

TEST_F(VehicleModelTest, FuelBurntPerWholeUnitAndEmptyTankStops) {
    RigOptions rig = threeGears();
    rig.fuelPerUnit = 0.75f;
    const Coach c = placed(rig);
    VehicleManager& vm = *c.vm;
    // 4.9 to 6.1 crosses two whole units.
    vm.oldkm = 4;
    vm.kmSayaci = 6.1f;
    moveAt(vm, 0);
    EXPECT_FLOAT_EQ(vm.yakit, 100 - 2 * 0.75f);
    EXPECT_EQ(vm.oldkm, 6);

    vm.yakit = 0.5f;
    moveAt(vm, 10);
    EXPECT_FLOAT_EQ(vm.m_suankiTorq, 600) << "0.5 is not empty";
    EXPECT_FLOAT_EQ(vm.m_wheelCol[2]->brakeTorque(), 0);

    vm.yakit = 0.49f;
    moveAt(vm, 10);
    EXPECT_FLOAT_EQ(vm.m_suankiTorq, 0) << "empty: no motor torque";
    EXPECT_FLOAT_EQ(vm.m_wheelCol[2]->brakeTorque(), vm.m_frenGucu) << "and the full brake";
    expectNeedle(*vm.devirGostergesi, 25);
    // The next step drives with the torque the stop left, then stops again.
    moveAt(vm, 10, 0, 1);
    EXPECT_FLOAT_EQ(vm.m_wheelCol[3]->motorTorque(), 0);
}

TEST_F(VehicleModelTest, Needles) {
    const Coach c = placed(threeGears());
    VehicleManager& vm = *c.vm;
    expectNeedle(*vm.devirGostergesi, 0); // untouched before the first Move
    vm.yakit = 20;
    moveAt(vm, 0);
    expectNeedle(*vm.yakitGostergesi, 0);
    expectNeedle(*vm.hizGostergesi, 42);
    expectNeedle(*vm.devirGostergesi, 0); // gear 1 at standstill
    vm.yakit = 60;
    vm.m_vitesSayisi = 3; // held above the table: the last gear stays
    vm.m_hizSiniri = 200;
    moveAt(vm, 90);
    expectNeedle(*vm.yakitGostergesi, -45);
    expectNeedle(*vm.hizGostergesi, 42 - 1.2f * 90);
    const float rpm = 1000 / vm.tekercevresi * 90 / 60;
    expectNeedle(*vm.devirGostergesi, 80 * 2 - rpm);
}

TEST_F(VehicleModelTest, DriveTypesBrakeAndSteerOnSixWheels) {
    RigOptions rig = threeGears();
    rig.axles = 3;
    const Coach c = placed(rig);
    VehicleManager& vm = *c.vm;
    ASSERT_EQ(vm.m_wheelCol.size(), 6u);
    moveAt(vm, 0); // picks gear 1: its torque, 600, drives from the next step on
    struct Row {
        Surus type;
        std::vector<int> driven;
    } rows[] = {
        {Surus::OndenCekisli, {0, 1}},
        {Surus::ArkadanItisli, {4, 5}}, // the last two of the list
        {Surus::DortCeker, {0, 1, 2, 3, 4, 5}},
        {Surus(7), {}}, // an unknown type drives nothing
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.type));
        for (auto& w : vm.m_wheelCol)
            w->setMotorTorque(0);
        vm.m_aracSurusTipi = row.type;
        moveAt(vm, 0, 1, 0.5f);
        for (int i = 0; i < 6; ++i) {
            const bool driven = std::find(row.driven.begin(), row.driven.end(), i) != row.driven.end();
            EXPECT_FLOAT_EQ(vm.m_wheelCol[i]->motorTorque(), driven ? 300 : 0) << "wheel " << i;
            EXPECT_FLOAT_EQ(vm.m_wheelCol[i]->steerAngle(), i < 2 ? rigModel().drive.steerAngle : 0)
                << "wheel " << i;
        }
    }
    vm.frenVoid(0.5f);
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(vm.m_wheelCol[i]->brakeTorque(), i < 2 ? 0 : rigModel().drive.brakeTorque / 2)
            << "wheel " << i;
}

TEST_F(VehicleModelTest, DrivesOnTheWheelCollidersAndBrakesToAStop) {
    RigOptions rig = threeGears();
    rig.gearMultipliers = {10, 10, 10};
    const Coach c = placed(rig);
    c.vc->MotorAcKapa();
    input.setAxisOverride(engine::axes::Vertical, 1);
    simulate(8);
    const float speed = glm::length(c.vm->rb->velocity()) * 3.6f;
    EXPECT_GT(speed, 15);
    EXPECT_LE(speed, 60.5f);
    EXPECT_GE(c.vm->m_vitesSayisi, 1);
    EXPECT_GT(c.vm->kmSayaci, 0.1f);
    EXPECT_GT(c.root->transform().position().z, 50 + 10) << "it drove forward";
    // The wheel meshes follow their colliders.
    glm::vec3 at;
    glm::quat turn;
    c.vm->m_wheelCol[0]->getWorldPose(at, turn);
    EXPECT_LT(glm::distance(c.vm->m_wheelMesh[0]->transform().position(), at), 0.5f);

    input.setAxisOverride(engine::axes::Vertical, 0);
    c.vc->FrenYap(true);
    simulate(10);
    EXPECT_LT(glm::length(c.vm->rb->velocity()) * 3.6f, 1);
    EXPECT_EQ(c.vm->kmsayaciText->text, std::to_string(int(c.vm->suankiHiz)) + " KM/H");
}

// The lights key itself is the coach's key table's (coach_keys_test): here the switch it calls.
TEST_F(VehicleModelTest, LightsBrakeKeyAndMouseLookWhileDriving) {
    const Coach c = placed();
    VehicleManager& vm = *c.vm;
    c.vc->MotorAcKapa();
    step();
    EXPECT_FALSE(vm.far->activeSelf()) << "the lights follow farBool from the first Move on";
    EXPECT_FALSE(vm.stop->activeSelf());
    vm.toggleLights();
    step();
    EXPECT_TRUE(vm.farBool);
    EXPECT_TRUE(vm.far->activeSelf());
    EXPECT_TRUE(vm.stop->activeSelf());
    step();
    EXPECT_TRUE(vm.farBool) << "one switch, one flip";
    vm.toggleLights();
    step();
    EXPECT_FALSE(vm.far->activeSelf());

    EXPECT_EQ(vm.digerAudioSource->oneShotCount(), 0u);
    input.tapKey(engine::Key::Space);
    step();
    EXPECT_EQ(vm.digerAudioSource->oneShotCount(), 1u);

    vm.kamera = true;
    input.setAxisOverride(engine::axes::MouseX, 2);
    input.setAxisOverride(engine::axes::MouseY, 1);
    const float yaw = vm.camRoty->transform().localEulerAngles().y;
    for (int k = 0; k < 5; ++k)
        step();
    EXPECT_NEAR(vm.camRoty->transform().localEulerAngles().y - yaw, 10, 1e-3f);
    EXPECT_NEAR(vm.camRotx->transform().localEulerAngles().x, 360 - 5, 1e-3f);
}

TEST_F(VehicleModelTest, CityExitOpensTheDestinationEvenBeforeBoarding) {
    trip(34, 6);
    engine.catalogue().add(scenes::cityIndex(6), "6", [](engine::Scene&) {});
    CityOptions city;
    city.extra = [](engine::Scene& scene) {
        engine::GameObject& exit = scene.createObject("SehirCikisi");
        exit.setTag(std::string(tags::Bitis));
        exit.transform().setPosition({0, 0, 30});
        exit.addComponent<engine::BoxCollider>(glm::vec3(10, 6, 4)).setTrigger(true);
    };
    const Coach c = loadCity(34, city);
    ASSERT_NE(c.root, nullptr);
    step();
    EXPECT_EQ(activeIndex(), scenes::cityIndex(34));
    c.root->transform().setPosition({0, 0.05f, 30});
    step();
    step();
    EXPECT_EQ(prefs.getInt(keys::HedefLevel), scenes::cityIndex(6));
    EXPECT_EQ(activeIndex(), scenes::Yukleme);
}

} // namespace
} // namespace sefer::test
