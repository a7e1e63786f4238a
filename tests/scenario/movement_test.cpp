// The six-wheel drive model through the real test-drive yard and its coach: the garage's coach on show, the
// torque at and above the top speed, reverse, nothing pulling before the engine, the second axle of a
// four-wheel coach, the sound speed value and the valve and idle volumes, the camera cycle, the reversing
// sensor against the yard's wall, the toll barrier on leaving, the brake's lamp glow and the resolution.

#include "support/scenario.h"

#include "bus/audio_control.h"
#include "bus/door_control.h"
#include "bus/movement.h"
#include "garage/mapper.h"
#include "platform/app/application.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/input/axes.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "state/coach_models.h"
#include "state/coach_screen_contract.h"
#include "state/extra_keys.h"
#include "state/menu_contract.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sefer::test {
namespace {

using engine::GameObject;

// Fixture for the test-drive yard. A test calls open() with a coach model first; the other helpers
// then look the coach up in the active scene on every call, so they follow a scene change, while a
// reference kept from before one does not.
class TestDrive : public ::testing::Test {
protected:
    TestDrive() {}
    scenario::ScenarioDriver& d() { return s.driver(); }
    engine::Scene& scene() { return s.engine().activeScene(); }

    // The model is stored before the scene opens, so that the yard finds it while it is being
    // built. The second of waiting lets the coach settle. A failed ASSERT here leaves only this
    // helper; the calling test runs on.
    void open(const char* model) {
        ASSERT_TRUE(d().setPref(keys::own::TestSurusuOtobus, model));
        ASSERT_TRUE(d().open(scenes::TestSurusu));
        d().wait(1);
        ASSERT_NE(scene().findObjectOfType<Movement>(), nullptr);
    }
    // Dereferences the search result unchecked, so it may be called only while a scene with a
    // coach is active.
    Movement& m() { return *scene().findObjectOfType<Movement>(); }
    engine::Rigidbody& body() { return *m().rb; }
    /// Runs frames until exactly one more physics step has run.
    void oneStep() {
        // A frame does not have to contain a physics step, so the loop watches the step counter
        // instead of counting frames.
        auto& physics = scene().system<engine::PhysicsWorld>();
        const auto before = physics.stepCount();
        while (physics.stepCount() == before)
            d().frames(1);
    }
    /// Sets the coach down standing, its middle at `z` on the yard's road.
    void placeAt(float z) {
        // Only z changes: x and height stay as they are, and the rotation is reset so that the
        // coach faces +z again.
        glm::vec3 at = m().transform().position();
        at.z = z;
        m().transform().setPositionAndRotation(at, glm::quat(1, 0, 0, 0));
        // Now, before a frame without a physics step draws the coach where it was.
        scene().system<engine::PhysicsWorld>().syncTransforms();
        // A moved body keeps its old speed, so it is stopped here, and the frames after it let the
        // wheels find the ground.
        body().setVelocity(glm::vec3(0));
        d().frames(4);
    }
    /// Sets the coach so that its sensor is `gap` units in front of the wall's face, the brake held while
    /// it settles.
    void gapToWall(float gap) {
        d().holdKey("space", true);
        const GameObject& wall = *scene().find("Saha/Duvar");
        // The position is the wall's centre, so half its depth is added to get the face turned
        // towards the coach.
        const float face = wall.transform().position().z + wall.transform().localScale().z / 2;
        // Distance from the coach's middle back to its sensor. With a face at 2, a gap of 5 and a
        // sensor 6 behind the middle, the coach goes to 13 and the sensor to 7, which is 5 from
        // the wall.
        const float behind = m().transform().position().z - m().parkSensor->transform().position().z;
        placeAt(face + gap + behind);
        d().holdKey("space", false);
    }

    Scenario s;
};

TEST_F(TestDrive, TheGarageDrivesTheCoachOnShowWithItsAxles) {
    s.bootToMenu();
    std::set<std::string> models;
    // Each round starts again from a freshly opened garage, because the test drive leaves that
    // scene.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(d().open(scenes::Garaj));
        ASSERT_TRUE(d().press(menu_screen::OtobusButonu + std::to_string(i)));
        ASSERT_TRUE(d().press(menu_screen::TestSurusuButonu));
        d().frames(2);
        const std::string shown = d().prefText(keys::own::TestSurusuOtobus);
        // The set drops duplicates, so two buttons leading to the same coach would make the final
        // count too small.
        models.insert(shown);
        ASSERT_EQ(d().sceneIndex(), scenes::TestSurusu);
        const Movement& coach = m();
        EXPECT_EQ(coach.gameObject().name(), shown);
        const CoachModel* model = findCoachModel(shown);
        ASSERT_NE(model, nullptr) << shown;
        EXPECT_EQ(coach.dingilTipi,
                  model->rearAxles == 2 ? Movement::DingilTipi::ÇiftDingil : Movement::DingilTipi::TekDingil)
            << shown;
        // The second rear axle's collider must be wired exactly when the model has two rear axles;
        // a one-axle coach leaves the reference empty.
        EXPECT_EQ(bool(coach.BLLC), model->rearAxles == 2) << shown;
        EXPECT_TRUE(coach.ac && coach.dc && coach.mapper && coach.rb) << shown;
        ASSERT_TRUE(d().press(controls::GeriButonu));
        EXPECT_EQ(d().sceneIndex(), scenes::Garaj);
    }
    EXPECT_EQ(models.size(), kCoachModelCount) << "each button shows and drives a model of its own";
}

TEST_F(TestDrive, TorqueUpToThePowerAndTheTopSpeedAndNoneAboveIt) {
    open("Fortliner");
    m().MotorBaslat();
    const float full = m().motorForce;
    const float top = m().maxSpeed;
    const CoachModel& model = *findCoachModel("Fortliner");
    EXPECT_FLOAT_EQ(top, float(topSpeed(model))) << "the top speed the garage shows";
    EXPECT_FLOAT_EQ(m().motorPower, model.drive.power * 1000) << "the engine of the model table";
    // What the engine's power gives each of the two driven wheels rolling at `kmh`.
    const float radius = m().BLC->radius();
    // Power is torque times angular speed, shared by two wheels. At 36 km/h (10 m/s) a wheel of
    // radius 0.5 turns at 20 rad/s, so 200000 of power gives 200000 / (2 × 20) = 5000 for each
    // wheel.
    auto byPower = [&](float kmh) { return model.drive.power * 1000 / (2 * kmh / 3.6f / radius); };
    // If the power limit were still above the full torque at top speed, the rows that expect
    // byPower would test nothing.
    ASSERT_LT(byPower(top), full) << "the power does bite below the top speed";
    // The expected torque is the pedal times the smaller of full torque and the power limit. The
    // pedal scales the result after the cap, so half pedal at 80 gives half of byPower(80), not
    // the whole of it.
    const struct {
        float kmh, pedal, torque;
        const char* why;
    } rows[] = {
        {0, 1, full, "standing, full pedal"},
        {20, 0.5f, full / 2, "half pedal, half torque, below where the power bites"},
        {60, 1, byPower(60), "faster, the power caps it"},
        {80, 0.5f, byPower(80) / 2, "half pedal, half of what the power gives"},
        {top, 1, byPower(top), "at exactly the top speed it still pulls"},
        {top + 0.01f, 1, 0, "just above it: none, the coach coasts"},
        {150, -1, 0, "far above it, reverse pedal: none either"},
    };
    for (const auto& r : rows) {
        // Speed and pedal are written directly and Accelerate() is called with no frame between,
        // so the running game cannot replace them with measured values.
        m().Speed = r.kmh;
        m().m_verticalInput = r.pedal;
        m().Accelerate();
        EXPECT_FLOAT_EQ(m().BLC->motorTorque(), r.torque) << r.why;
        EXPECT_FLOAT_EQ(m().BRC->motorTorque(), r.torque) << r.why;
        for (const auto* wheel : {&m().FLC, &m().FRC, &m().BLLC, &m().BRRC})
            EXPECT_EQ((*wheel)->motorTorque(), 0) << r.why << ": only the first rear axle is driven";
    }
}

TEST_F(TestDrive, ForwardPullsAheadAndReverseDrivesBackwards) {
    open("Starcity");
    ASSERT_TRUE(d().press(coach_screen::MotorButonu));
    const float start = m().transform().position().z;
    ASSERT_TRUE(d().setAxis(engine::axes::Vertical, 1));
    d().wait(4);
    EXPECT_GT(m().BLC->motorTorque(), 0);
    EXPECT_GT(m().transform().position().z, start + 1) << "the coach faces +z";
    EXPECT_GT(m().Speed, 1);

    // Back to the start and standing, so the forward run does not carry into the reverse. The
    // pedal axis is still at 1, and only the gear changes the direction.
    placeAt(start);
    ASSERT_TRUE(d().press(coach_screen::VitesButonu));
    EXPECT_EQ(m().vites, -1);
    d().wait(2.5);
    EXPECT_LT(m().BLC->motorTorque(), 0) << "the pedal forward pushes backwards in reverse";
    EXPECT_LT(m().transform().position().z, start - 1);
}

TEST_F(TestDrive, BeforeTheEngineNothingPullsButSteeringWheelsSensorAndBrakeWork) {
    open("Travel");
    // The engine button has not been pressed, so both axes are held at full while only the
    // steering may answer.
    ASSERT_TRUE(d().setAxis(engine::axes::Vertical, 1));
    ASSERT_TRUE(d().setAxis(engine::axes::Horizontal, 1));
    d().wait(2);
    EXPECT_EQ(m().BLC->motorTorque(), 0);
    EXPECT_FALSE(m().motor);
    EXPECT_FLOAT_EQ(m().FLC->steerAngle(), m().maxSteerAngle);
    EXPECT_NEAR(m().kameralar[1]->transform().localEulerAngles().y, 7, 1e-3f) << "2 + 5 × full lock";
    // The mesh is thrown far off its wheel on purpose: it can be near the collider's pose again
    // only if the coach puts it back.
    m().FL->transform().setPosition({100, 5, 100});
    d().wait(0.1);
    glm::vec3 pose;
    glm::quat turn;
    m().FLC->getWorldPose(pose, turn);
    EXPECT_LT(glm::distance(m().FL->transform().position(), pose), 0.1f) << "the wheel mesh follows";

    ASSERT_TRUE(d().holdKey("space", true));
    d().wait(0.3); // the pedal goes down over a moment
    EXPECT_FLOAT_EQ(m().FLC->brakeTorque(), m().frenTorku());
    ASSERT_TRUE(d().holdKey("space", false));
    d().frames(2);

    // The axes are centred before the sensor is tried, so the coach stands with straight wheels
    // and no pedal.
    ASSERT_TRUE(d().setAxis(engine::axes::Vertical, 0));
    ASSERT_TRUE(d().setAxis(engine::axes::Horizontal, 0));
    ASSERT_TRUE(d().press(coach_screen::VitesButonu));
    // A gap of 5 lies half way into the last 10 units, so red is 1 - 5/10 = 0.5.
    gapToWall(5);
    EXPECT_NEAR(m().parkSensoruImage->color.r, 0.5f, 0.02f) << "the sensor works with the engine off";
}

TEST_F(TestDrive, AOneAxleCoachLeavesTheSecondAxleMeshesWhereTheyAre) {
    open("Serta");
    ASSERT_EQ(m().dingilTipi, Movement::DingilTipi::TekDingil);
    // Meshes and colliders for a second axle, as a scene could wire them.
    GameObject& left = scene().createObject("FazlaTeker");
    // A spot far from the coach, so that staying there and following the wheel cannot be confused.
    left.transform().setPosition({100, 5, 100});
    m().BLL = left.ref();
    // The spare mesh borrows the first rear axle's collider. Once the axle type is switched, it
    // must therefore land where the BL mesh is.
    m().BLLC = m().BLC;
    d().wait(0.5);
    EXPECT_EQ(left.transform().position(), glm::vec3(100, 5, 100));
    m().dingilTipi = Movement::DingilTipi::ÇiftDingil;
    d().wait(0.1);
    EXPECT_LT(glm::distance(left.transform().position(), m().BL->transform().position()), 0.1f)
        << "with two axles the same mesh follows its collider";
}

/// A speed along x whose length times 3.6 is exactly `kmh` in single precision.
float exactly(float kmh) {
    // Dividing and multiplying by 3.6 can miss the wanted value by a rounding step, which would
    // push a tie such as 2.5 to the wrong side. The loop moves to the neighbouring float, up or
    // down, until the product is exact; 0 fits at once.
    float v = kmh / 3.6f;
    for (int i = 0; i < 64; ++i) {
        const float got = glm::length(glm::vec3(v, 0, 0)) * 3.6f;
        if (got == kmh)
            return v;
        v = std::nextafter(v, got < kmh ? 1e9f : 0.0f);
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so the last speed tried is still
    // returned.
    ADD_FAILURE() << "no speed gives " << kmh << " km/h";
    return v;
}

TEST_F(TestDrive, SoundSpeedIsTwiceTheSpeedToTheEvenHalfCappedAt120) {
    open("Serta");
    // The speed is rounded with ties to the even number, capped at 60 and then doubled: 1.5 and
    // 2.5 both round to 2 and give 4, 3.5 rounds to 4 and gives 8, and 61 gives 120.
    const struct {
        float kmh;
        int speedKM;
        const char* why;
    } rows[] = {
        {0, 0, "standing"},    {0.5f, 0, "0.5 goes to 0"},    {1.5f, 4, "1.5 goes to 2"},
        {2.4f, 4, "2.4 to 2"}, {2.5f, 4, "2.5 goes to 2"},    {2.6f, 6, "2.6 to 3"},
        {3.5f, 8, "3.5 to 4"}, {61, 120, "61: capped at 60"}, {200, 120, "capped"},
    };
    for (const auto& r : rows) {
        body().setVelocity({exactly(r.kmh), 0, 0});
        oneStep();
        EXPECT_EQ(m().speed_KM, r.speedKM) << r.kmh << " km/h: " << r.why;
        // The first step can have changed the speed through drag or contact, so it is set again
        // before the step after which the camera's body is checked.
        body().setVelocity({exactly(r.kmh), 0, 0});
        oneStep();
        const auto* cameraBody = m().kameralar[1]->getComponent<engine::Rigidbody>();
        EXPECT_EQ(cameraBody->isKinematic(), r.speedKM == 0) << "the driver's camera rests while standing";
    }
}

TEST_F(TestDrive, ValveOnlyFromHalfToFourAndAHalfAndTheIdleKeepsItsLastVolume) {
    open("Serta");
    ASSERT_TRUE(d().press(coach_screen::MotorButonu));
    AudioControl& ac = *m().ac;
    EXPECT_TRUE(ac.sourceVentil->isPlaying());
    // A mark for rows where the idle must be left alone; it lies outside the range of real
    // volumes.
    constexpr float kUnchanged = -1;
    // Inside the window the valve is (120 - speed) / 120 and the idle 1 - speed / 10: at 4 that is
    // 116/120 and 0.6. Outside it the valve is silent and the idle is not written.
    const struct {
        int speedKM;
        float valve, idle;
    } rows[] = {
        {0, 0, kUnchanged},      {1, 0, kUnchanged},      {2, 118.0f / 120, 0.8f}, {4, 116.0f / 120, 0.6f},
        {6, 114.0f / 120, 0.4f}, {8, 112.0f / 120, 0.2f}, {10, 0, kUnchanged},     {120, 0, kUnchanged},
    };
    for (const auto& r : rows) {
        // No row computes 0.37, so finding it afterwards proves that BusSounds() left the idle
        // volume alone.
        ac.UpdateRolantiLevel(0.37f);
        m().speed_KM = r.speedKM;
        m().BusSounds();
        EXPECT_FLOAT_EQ(ac.sourceVentil->volume(), r.valve) << r.speedKM;
        EXPECT_FLOAT_EQ(ac.source->volume(), r.idle == kUnchanged ? 0.37f : r.idle) << r.speedKM;
    }
    // From 2 down to 0: the idle stays at 0.8.
    for (const int s : {2, 0}) {
        // In this loop s is the speed value and hides the fixture's Scenario of the same name.
        m().speed_KM = s;
        m().BusSounds();
    }
    EXPECT_FLOAT_EQ(ac.source->volume(), 0.8f);
    EXPECT_FLOAT_EQ(ac.sourceVentil->volume(), 0);
}

TEST_F(TestDrive, TheCameraButtonAndKeyCycleThroughEveryCameraAndBack) {
    open("Travel");
    const auto& cams = m().kameralar;
    ASSERT_GE(cams.size(), 3u);
    // True only when camera k is active and no other is, so two cameras on at once also fail.
    auto onlyActive = [&](std::size_t k) {
        for (std::size_t i = 0; i < cams.size(); ++i)
            if (cams[i]->activeSelf() != (i == k))
                return false;
        return true;
    };
    EXPECT_TRUE(onlyActive(0));
    // The count runs up to and including the number of cameras, so the last press wraps round:
    // with three cameras the active ones are 1, 2, 0.
    for (std::size_t k = 1; k <= cams.size(); ++k) {
        // Odd presses use the button and even ones the key, which shows that both move the same
        // index.
        ASSERT_TRUE(k % 2 ? d().press(coach_screen::KameraButonu) : d().tapKey("c"));
        d().frames(1);
        EXPECT_TRUE(onlyActive(k % cams.size())) << "after press " << k;
    }
    EXPECT_EQ(m().kameraindis, 0) << "the last camera leads back to the first";
}

TEST_F(TestDrive, TheSensorShowsTheWallBehindInColourAndTone) {
    open("Fortliner");
    EXPECT_FALSE(m().parkSensoruImage->gameObject().activeSelf());
    ASSERT_TRUE(d().press(coach_screen::VitesButonu));
    EXPECT_TRUE(m().parkSensoruImage->gameObject().activeSelf());
    EXPECT_TRUE(m().parkSensorSes->enabled());
    // The order of the rows matters: the one at 40 expects what the one at 5 left behind, and the
    // last leaves the tone checked after reverse is switched off. Within 10 units red and volume
    // are 1 - gap / 10, so 0.5 gives 0.95.
    const struct {
        float gap;
        glm::vec4 colour;
        float volume;
        const char* why;
    } rows[] = {
        {5, {0.5f, 0.5f, 0, 1}, 0.5f, "half way between green and red"},
        {40, {0.5f, 0.5f, 0, 1}, 0.5f, "nothing within 30: the last colour and tone stay"},
        {15, {0, 1, 0, 1}, 0, "between 10 and 30: green and silent"},
        {0.5f, {0.95f, 0.05f, 0, 1}, 0.95f, "nearly touching: red and loud"},
    };
    for (const auto& r : rows) {
        gapToWall(r.gap);
        const glm::vec4 got = m().parkSensoruImage->color;
        EXPECT_LT(glm::distance(got, r.colour), 0.03f)
            << r.gap << ": " << r.why << " (" << got.r << ", " << got.g << ")";
        EXPECT_NEAR(m().parkSensorSes->volume(), r.volume, 0.02f) << r.gap << ": " << r.why;
    }
    // The same button leaves reverse again, which hides the display and disables the sound source
    // without resetting its volume.
    ASSERT_TRUE(d().press(coach_screen::VitesButonu));
    EXPECT_FALSE(m().parkSensoruImage->gameObject().activeSelf());
    EXPECT_FALSE(m().parkSensorSes->enabled());
    EXPECT_NEAR(m().parkSensorSes->volume(), 0.95f, 0.02f) << "kept for the next reverse";
}

TEST_F(TestDrive, TheBarrierOpensInTheBoothAndClosesAsTheCoachLeavesIt) {
    open("Serta");
    GameObject& booth = *scene().find("Gise1");
    ASSERT_EQ(booth.tag(), tags::Gise);
    const GameObject& arm = booth.child(0).child(0);
    // Taken before the coach is moved, as the place to return to when it leaves the booth.
    const float outside = m().transform().position().z;
    // The arm's turn away from its unrotated pose, in radians and without direction: 0 is closed.
    auto openBy = [&] { return std::abs(glm::angle(arm.transform().localRotation())); };
    ASSERT_TRUE(d().holdKey("space", true)); // held still where it is set down
    placeAt(booth.transform().position().z);
    d().wait(1.2);
    EXPECT_NEAR(glm::degrees(openBy()), 90, 1) << "raised: a roll of 270°";
    // Far longer than the opening takes, so a barrier that closed on a timer would be caught.
    d().wait(30);
    EXPECT_NEAR(glm::degrees(openBy()), 90, 1) << "open for as long as the coach is in the booth";
    placeAt(outside); // out backwards, the way it came
    d().wait(1.2);
    EXPECT_NEAR(glm::degrees(openBy()), 0, 1) << "closed as the coach left";
}

TEST_F(TestDrive, EachBrakePressAndReleaseTogglesTheLampGlowOnce) {
    open("Starcity");
    Mapper& mapper = *m().mapper;
    // The resting place is read before the first press, since the later checks measure the
    // movement of 0.02 from it.
    const glm::vec3 rest = m().connect->transform().localPosition();
    ASSERT_FALSE(mapper.far);
    // The glow is a toggle, so the second round shows that the first left it in step. Holding the
    // key spans many frames, and flipping on each of them would leave the state to chance.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(d().holdKey("space", true));
        d().wait(0.3); // the pedal goes down over a moment
        EXPECT_TRUE(mapper.far);
        for (const auto* w : {&m().FLC, &m().FRC, &m().BLC, &m().BRC})
            EXPECT_FLOAT_EQ((*w)->brakeTorque(), m().frenTorku());
        EXPECT_EQ(m().BLLC->brakeTorque(), 0) << "the second axle is never braked";
        EXPECT_NEAR(m().connect->transform().localPosition().y, rest.y + 0.02f, 1e-5f);
        const auto& slots = m().gameObject().getComponent<engine::MeshRenderer>()->materials();
        // The keyword is looked up on the coach's own material slot, so the check covers what is
        // drawn and not only the mapper's flag.
        EXPECT_TRUE(slots[std::size_t(mapper.mainMaterialIndex)]->isKeywordEnabled(Mapper::kEmission));
        ASSERT_TRUE(d().holdKey("space", false));
        d().wait(0.2); // and comes up a little quicker
        EXPECT_FALSE(mapper.far);
        EXPECT_EQ(m().FLC->brakeTorque(), 0);
        EXPECT_NEAR(m().connect->transform().localPosition().y, rest.y, 1e-5f);
    }
}

TEST_F(TestDrive, DoorsToggleOneByOneWithTheirSound) {
    open("Travel");
    ASSERT_TRUE(d().press(coach_screen::OnKapiButonu));
    EXPECT_TRUE(m().dc->door1);
    EXPECT_FALSE(m().dc->door2);
    EXPECT_TRUE(m().ac->sourceDoor->isPlaying());
    // The second door is worked by key and the first by button; neither may move the other.
    ASSERT_TRUE(d().tapKey("2"));
    d().frames(1);
    EXPECT_TRUE(m().dc->door2);
    ASSERT_TRUE(d().press(coach_screen::OnKapiButonu));
    EXPECT_FALSE(m().dc->door1);
    // No input was given for the third door, so it must still be shut after all the others'
    // toggles.
    EXPECT_FALSE(m().dc->door3);
}

/// Records what the test drive asks of the display.
struct RecordingDisplay : engine::DisplayBackend {
    // A fixed screen size makes the expected frame sizes computable: 1920 × 5/8 = 1200 and 1080 ×
    // 5/8 = 675.
    glm::ivec2 currentResolution() const override { return {1920, 1080}; }
    void setResolution(glm::ivec2 size, bool fullScreen) override {
        // Only the latest request is kept, so a test must read it before causing the next one.
        last = size;
        full = fullScreen;
    }
    void setKeepAwake(bool) override {}
    glm::ivec2 last{0};
    bool full = false;
};

TEST_F(TestDrive, TheYardAndItsPresetsSetTheFrameSizeAndFullScreen) {
    RecordingDisplay display;
    auto& app = s.engine().get<engine::Application>();
    // Set before the yard opens, because the yard asks for its frame size on opening.
    app.setDisplay(&display);
    open("Serta");
    EXPECT_EQ(display.last, glm::ivec2(1200, 675)) << "5/8 of 1920 × 1080";
    EXPECT_TRUE(display.full);
    // The presets are 1/2, 5/6 and 3/4 of the screen in each direction; the third is the one that
    // asks for a window.
    const struct {
        const char* control;
        glm::ivec2 size;
        bool full;
    } rows[] = {{"CozunurlukButonu1", {960, 540}, true},
                {"CozunurlukButonu2", {1600, 900}, true},
                {"CozunurlukButonu3", {1440, 810}, false}};
    for (const auto& r : rows) {
        ASSERT_TRUE(d().press(r.control));
        EXPECT_EQ(display.last, r.size) << r.control;
        EXPECT_EQ(display.full, r.full) << r.control;
    }
    m().SetR(4);
    EXPECT_EQ(display.last, glm::ivec2(1440, 810)) << "another preset does nothing";
    // The display is a local that is destroyed before the fixture's engine, so the application
    // must let go of the pointer first.
    app.setDisplay(nullptr);
}

TEST_F(TestDrive, AWindowChosenOnTheCommandLineStaysOneAndLeavingTheYardGivesTheWindowBack) {
    // Both passes run in the same game. The ordinary window comes first, because keepWindowMode()
    // is called only in the second pass.
    for (const bool fromCommandLine : {false, true}) {
        SCOPED_TRACE(fromCommandLine ? "--size on the command line" : "the window of the settings");
        RecordingDisplay display;
        auto& app = s.engine().get<engine::Application>();
        app.setDisplay(&display);
        if (fromCommandLine)
            app.keepWindowMode(false);
        // Size and mode are noted before the yard changes them; they are what the garage must get
        // back.
        const glm::ivec2 before = app.resolution();
        const bool fullBefore = app.fullScreen();
        open("Serta");
        EXPECT_EQ(display.full, !fromCommandLine);
        ASSERT_TRUE(d().press("CozunurlukButonu1"));
        // The first preset asks for full screen, yet a window fixed on the command line must stay
        // a window; only the size may change.
        EXPECT_EQ(display.full, !fromCommandLine) << "a full-screen preset";
        ASSERT_TRUE(d().press(controls::GeriButonu));
        EXPECT_EQ(d().sceneIndex(), scenes::Garaj);
        EXPECT_EQ(display.last, before) << "the garage is drawn as before the yard";
        EXPECT_EQ(display.full, fullBefore);
        EXPECT_EQ(app.fullScreen(), fullBefore);
        app.setDisplay(nullptr);
    }
}

} // namespace
} // namespace sefer::test
