// The follow camera with injected touches on a stepped headless engine (1920 × 1080, frames of 1/60 s),
// and the cinematic glide and time-of-day lighting.

#include "content/scenes.h"
#include "content/ui_kit.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"
#include "state/scene_contract.h"
#include "world/camera.h"
#include "world/cinema_camera.h"
#include "world/weather_management.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace sefer {
namespace {

using engine::GameObject;
using engine::TouchPhase;

constexpr float kFrame = 1.0f / 60.0f;
// 1/60 x 5 is 1/12, so each easing pass covers about 8.3 % of the remaining way.
constexpr float kEase = kFrame * 5; // one frame's easing with the default dampening
constexpr glm::vec2 kFree{960, 700};
constexpr glm::vec2 kOnButton{200, 150};

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // The engine member is declared before the references, so it already exists when these
    // initialisers hand it the services. Input is injected, which leaves the touches entirely to
    // the tests.
    CameraTest()
        : input(engine.provide(std::make_unique<engine::Input>(engine, engine::InputSource::Injected))),
          ui(engine.provide(std::make_unique<engine::ui::UiSystem>(engine))),
          app(engine.provide(std::make_unique<engine::Application>(engine.log(), "unused"))) {
        engine.log().setEcho(false);
        input.setScreenSize({1920, 1080});
    }

    engine::Scene& scene() { return engine.activeScene(); }

    /// The driving controls' canvas and event system, with a brake button around kOnButton.
    void addControls() {
        GameObject& canvas = content::makeCanvas(scene());
        content::makeButton(canvas, "Fren", "Fren", {{0, 0}, kOnButton, {300, 200}});
        // Laying out here gives the button its rectangle at once, so a test may ask what lies
        // under a point before it has stepped a frame.
        ui.layout(scene(), input.screenSize());
    }

    GameObject& makeTarget(glm::vec3 at) {
        GameObject& t = scene().createObject("Otobus");
        t.transform().setPosition(at);
        return t;
    }

    /// A camera at `at` with Euler angles `euler`, wired to `target` before its first activation as a
    /// scene builder would.
    Camera& makeCamera(glm::vec3 at, glm::vec3 euler, GameObject* target) {
        // Activation is the moment the camera measures its orbit from the pose, so position,
        // angles and target must all be set while the object is still inactive. With no target by
        // then, the camera makes one itself.
        GameObject& o = scene().createObject("DisKamera");
        o.setActive(false);
        o.transform().setPosition(at);
        o.transform().setEulerAngles(euler);
        Camera& cam = o.addComponent<Camera>();
        if (target)
            cam.target = target->ref();
        o.setActive(true);
        return cam;
    }

    void touch(int finger, glm::vec2 p, TouchPhase phase) { input.injectTouch(finger, p, phase); }
    void frames(int n) {
        for (int k = 0; k < n; ++k)
            engine.step();
    }

    engine::Engine engine;
    engine::Input& input;
    engine::ui::UiSystem& ui;
    engine::Application& app;
};

TEST_F(CameraTest, ClampAngleFoldsOneTurnThenClamps) {
    struct Case {
        float angle, expected;
    };
    // The -725 case shows the single fold: -725 + 360 = -365 is still below the range and clamps
    // to -80, where folding fully would have given -5.
    const Case cases[] = {
        {-361, -1},  // below -360: one turn added
        {-360, -80}, // -360 itself is not folded
        {361, 1},    // above 360: one turn taken off
        {360, 80},   // 360 itself is not folded
        {-725, -80}, // only one turn is folded
        {79.9f, 79.9f}, {80.1f, 80}, {-80.1f, -80},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Camera::ClampAngle(c.angle, -80, 80), c.expected) << c.angle;
    // 5 lies below the minimum of 10 and above the maximum of 0; the minimum wins.
    EXPECT_FLOAT_EQ(Camera::ClampAngle(5, 10, 0), 10) << "min above max gives min";
}

TEST_F(CameraTest, CreationSetsTheFrameRateAndInitMeasuresThePose) {
    // A different rate is set first, so the 60 read back below can only come from creating the
    // camera.
    app.setTargetFrameRate(30);
    GameObject& bus = makeTarget({0, 0, 0});
    Camera& cam = makeCamera({0, 0, -10}, {0, 0, 0}, &bus);
    EXPECT_EQ(app.targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(cam.distance, 10);
    EXPECT_FLOAT_EQ(cam.currentDistance, 10);
    EXPECT_FLOAT_EQ(cam.desiredDistance, 10);
    EXPECT_NEAR(cam.xDeg, 0, 1e-3);
    EXPECT_NEAR(cam.yDeg, 0, 1e-3);
    expectNear(cam.position, {0, 0, -10});

    struct Case {
        glm::vec3 euler;
        float xDeg, yDeg;
    };
    // Init keeps only the size of the yaw, so turning 30 degrees left or right measures the same.
    // The resting-finger test further down depends on this loss of sign.
    const Case cases[] = {
        {{0, -30, 0}, 30, 0}, // yawed left: unsigned, so +30
        {{0, 30, 0}, 30, 0},  // yawed right: also +30
        {{-20, 0, 0}, 0, 20}, // pitched upwards: positive
        {{0, -90, 0}, 90, 0},
    };
    for (const Case& c : cases) {
        Camera& other = makeCamera({0, 0, -10}, c.euler, &bus);
        EXPECT_NEAR(other.xDeg, c.xDeg, 1e-3) << c.euler.x << "," << c.euler.y;
        EXPECT_NEAR(other.yDeg, c.yDeg, 1e-3) << c.euler.x << "," << c.euler.y;
    }
}

TEST_F(CameraTest, WithoutATargetOneIsMadeInFrontAndOrbited) {
    addControls();
    Camera& cam = makeCamera({1, 2, 3}, {0, 0, 0}, nullptr);
    GameObject* made = scene().find(names::CamTarget);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(cam.target.get(), made);
    // The made target stands 5 units along the view direction: from (1, 2, 3) looking along +z,
    // that is (1, 2, 8).
    expectNear(made->transform().position(), {1, 2, 8});
    EXPECT_FLOAT_EQ(cam.distance, 5);

    touch(0, kFree, TouchPhase::Began);
    frames(1);
    for (int k = 0; k < 30; ++k) {
        touch(0, kFree + glm::vec2(float(k + 1) * 40, 0), TouchPhase::Moved);
        frames(1);
    }
    // Dragging sideways may move the camera anywhere on the sphere around the target, but must
    // change neither its radius nor the target itself.
    EXPECT_NEAR(glm::length(cam.transform().position() - glm::vec3(1, 2, 8)), 5, 1e-3);
    expectNear(made->transform().position(), {1, 2, 8});
}

TEST_F(CameraTest, NoTouchesLeavesTheCameraAlone) {
    addControls();
    GameObject& bus = makeTarget({0, 0, 0});
    Camera& cam = makeCamera({10, 0, 0}, {0, -90, 0}, &bus);
    // The bus moves 50 units away and the camera still stays, because it places itself only while
    // it handles a free finger.
    bus.transform().setPosition({0, 0, 50});
    frames(10);
    expectNear(cam.transform().position(), {10, 0, 0});
    expectNear(cam.transform().forward(), {-1, 0, 0});
}

TEST_F(CameraTest, AFingerOnTheControlsIsIgnoredCompletely) {
    addControls();
    GameObject& bus = makeTarget({0, 0, 0});
    Camera& cam = makeCamera({10, 0, 0}, {0, -90, 0}, &bus);
    // The answer is true where the point is free of the controls and false on the brake button;
    // the camera handles a finger only on true.
    EXPECT_FALSE(cam.IsPointerOverUIObject(kOnButton));
    EXPECT_TRUE(cam.IsPointerOverUIObject(kFree));

    touch(0, kOnButton, TouchPhase::Began);
    frames(1);
    // The finger moves but stays on the button, which is 300 by 200 around its start, so it is
    // ignored in all these frames.
    touch(0, kOnButton + glm::vec2(30, 20), TouchPhase::Moved);
    frames(5);
    EXPECT_FLOAT_EQ(cam.xDeg, 90);
    expectNear(cam.transform().position(), {10, 0, 0});
    expectNear(cam.transform().forward(), {-1, 0, 0});
}

TEST_F(CameraTest, ARestingFreeFingerEasesToTheMirroredYaw) {
    addControls();
    GameObject& bus = makeTarget({0, 0, 0});
    Camera& cam = makeCamera({10, 0, 0}, {0, -90, 0}, &bus);
    // The offset is subtracted from the target's position, so -1 in y lifts the camera by 1. This
    // is where the (0, 1, 0) in the expected positions comes from.
    cam.targetOffset = {0, -1, 0};
    touch(0, kFree, TouchPhase::Began);
    frames(1);
    EXPECT_FLOAT_EQ(cam.xDeg, 90);
    // One frame of easing: a fraction kEase of the way from yaw -90 towards +90. Both ways round are
    // half a turn, so only the progress is fixed, not the side it swings by.
    const glm::quat from = engine::Transform::quatFromEuler({0, -90, 0});
    const glm::quat to = engine::Transform::quatFromEuler({0, 90, 0});
    // The two rotations are blended linearly and normalised. With 1/12 of the way done the yaw is
    // about -79.6 degrees, so forward is roughly 0.98 long in x and 0.18 in z, which clears the
    // 0.1 checked below.
    const glm::vec3 once = glm::normalize(from * (1 - kEase) + to * kEase) * glm::vec3(0, 0, 1);
    const glm::vec3 forward = cam.transform().forward();
    EXPECT_NEAR(forward.x, once.x, 1e-4);
    EXPECT_NEAR(forward.y, 0, 1e-4);
    EXPECT_NEAR(std::abs(forward.z), std::abs(once.z), 1e-4);
    EXPECT_GT(std::abs(forward.z), 0.1f) << "it has started to swing";
    expectNear(cam.transform().position(), -forward * 10.0f + glm::vec3(0, 1, 0));

    frames(200); // stationary from now on
    EXPECT_FLOAT_EQ(cam.xDeg, 90);
    // The pose began at yaw -90 but was measured as +90, so even a finger at rest carries the
    // camera round to the opposite side of the bus. After 200 passes the part left over,
    // (11/12)^200, is below the tolerance.
    expectNear(cam.transform().forward(), {1, 0, 0}, 1e-3f);
    expectNear(cam.transform().position(), {-10, 1, 0}, 1e-2f);
}

TEST_F(CameraTest, DraggingTurnsYawFreelyAndPitchWithinTheLimits) {
    addControls();
    GameObject& bus = makeTarget({0, 0, 0});
    struct Case {
        glm::vec2 drag;
        float xDeg, yDeg;
    };
    // One pixel is 0.01 degree. A drag of 7990 pixels gives 79.9 and stays, while 8010 would give
    // 80.1 and is held at 80.
    const Case cases[] = {
        {{100, 0}, 1, 0},       // 100 px right: +1 degree of yaw
        {{0, 50}, 0, -0.5f},    // dragging upward lowers yDeg
        {{0, -7990}, 0, 79.9f}, // just inside the upper limit
        {{0, -8010}, 0, 80},    // past it: clamped
        {{0, 7990}, 0, -79.9f}, // just inside the lower limit
        {{0, 8010}, 0, -80},    // past it: clamped
        {{200000, 0}, 2000, 0}, // yaw is never wrapped
    };
    int finger = 0;
    for (const Case& c : cases) {
        // Each case gets a fresh camera and finger id. The previous camera is switched off at the
        // end of its case, so a later drag turns only the new one.
        Camera& cam = makeCamera({0, 0, -10}, {0, 0, 0}, &bus);
        touch(finger, kFree, TouchPhase::Began);
        frames(1);
        touch(finger, kFree + c.drag, TouchPhase::Moved);
        frames(1);
        EXPECT_NEAR(cam.xDeg, c.xDeg, 1e-3) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(cam.yDeg, c.yDeg, 1e-3) << c.drag.x << "," << c.drag.y;
        // The finger must be lifted before the next case begins: two fingers at once would count
        // as a pinch, not a drag.
        touch(finger, kFree + c.drag, TouchPhase::Ended);
        frames(1);
        cam.gameObject().setActive(false);
        ++finger;
    }
}

TEST_F(CameraTest, PinchCountsOncePerFreeFinger) {
    addControls();
    GameObject& bus = makeTarget({0, 0, 0});
    // Fingers 120 px apart spread to 240 px: each pass adds -120 × dt × 10 × 0.0025 × |desired|.
    const auto step = [](float d) { return d - 120 * kFrame * 10 * 0.0025f * std::abs(d); };
    struct Case {
        glm::vec2 first;
        float expected;
    };
    const float once = step(10);
    // In the first case the second finger moves from x = 320 to 440, clear of the brake around x =
    // 200, so it alone is free and makes the one pass.
    const Case cases[] = {
        {{200, 150}, once},       // finger 0 on the brake: one pass
        {{840, 700}, step(once)}, // both free: the pinch is applied twice
    };
    int id = 0;
    for (const Case& c : cases) {
        Camera& cam = makeCamera({0, 0, -10}, {0, 0, 0}, &bus);
        const glm::vec2 second = c.first + glm::vec2(120, 0);
        touch(id, c.first, TouchPhase::Began);
        touch(id + 1, second, TouchPhase::Began);
        frames(1);
        EXPECT_FLOAT_EQ(cam.desiredDistance, 10) << "no movement yet";
        // Finger 0 is injected again without moving, so the whole change in spacing, 120 to 240
        // pixels, comes from the other finger.
        touch(id, c.first + glm::vec2(0, 0), TouchPhase::Stationary);
        touch(id + 1, second + glm::vec2(120, 0), TouchPhase::Moved);
        frames(1);
        EXPECT_NEAR(cam.desiredDistance, c.expected, 1e-4) << c.first.x;
        touch(id, c.first, TouchPhase::Ended);
        touch(id + 1, second + glm::vec2(120, 0), TouchPhase::Ended);
        frames(1);
        cam.gameObject().setActive(false);
        id += 2;
    }
}

TEST_F(CameraTest, BothFreeFingersEaseTheDistanceTwice) {
    addControls();
    GameObject& bus = makeTarget({0, 0, 0});
    Camera& cam = makeCamera({0, 0, -10}, {0, 0, 0}, &bus);
    touch(0, {800, 700}, TouchPhase::Began);
    touch(1, {920, 700}, TouchPhase::Began);
    frames(1);
    touch(1, {1040, 700}, TouchPhase::Moved);
    frames(1);
    // Within a pass the pinch changes the desired distance first, and the current one then eases
    // towards the new value. The first pass aims at 9.5 and reaches about 9.958; the second aims
    // at 9.025 and reaches about 9.881. Easing only once, after both pinches, would give a
    // different number.
    const float first = 10 - 120 * kFrame * 10 * 0.0025f * 10;
    float current = 10 + (first - 10) * kEase;
    const float second = first - 120 * kFrame * 10 * 0.0025f * first;
    current += (second - current) * kEase;
    EXPECT_NEAR(cam.currentDistance, current, 1e-4);
    EXPECT_NEAR(glm::length(cam.transform().position()), current, 1e-4);
}

TEST_F(CameraTest, ThreeFingersNeitherPinchNorOrbitButEachFreeOneEases) {
    addControls();
    GameObject& bus = makeTarget({0, 0, 0});
    Camera& cam = makeCamera({10, 0, 0}, {0, -90, 0}, &bus);
    // The desired distance is set apart from the current 10, so each easing pass shows up in
    // currentDistance even though nothing pinches.
    cam.desiredDistance = 8;
    touch(0, {800, 700}, TouchPhase::Began);
    touch(1, {900, 700}, TouchPhase::Began);
    // The third finger rests on the brake: it raises the number of touches to three, which rules
    // out orbit and pinch, but adds no easing pass of its own.
    touch(2, kOnButton, TouchPhase::Began);
    frames(1);
    touch(0, {600, 600}, TouchPhase::Moved);
    touch(1, {1200, 800}, TouchPhase::Moved);
    frames(1);
    EXPECT_FLOAT_EQ(cam.xDeg, 90);
    EXPECT_FLOAT_EQ(cam.yDeg, 0);
    EXPECT_FLOAT_EQ(cam.desiredDistance, 8);
    // Two free fingers over two frames: four easing passes.
    float current = 10;
    // Each pass leaves 11/12 of the gap, so the distance ends near 8 + 2 x (11/12)^4, about 9.41.
    for (int k = 0; k < 4; ++k)
        current += (8 - current) * kEase;
    EXPECT_NEAR(cam.currentDistance, current, 1e-4);
}

TEST_F(CameraTest, DesiredDistanceIsClampedAtTheFirstFreeTouch) {
    addControls();
    GameObject& bus = makeTarget({0, 0, 0});
    struct Case {
        float start, clamped;
    };
    // The limits are 0.6 and 20, each tried from just inside and from beyond. A start of 25 is
    // still 25 after activation and becomes 20 only in the first frame with a free finger.
    const Case cases[] = {{25, 20}, {19.9f, 19.9f}, {0.3f, 0.6f}, {0.7f, 0.7f}};
    int finger = 0;
    for (const Case& c : cases) {
        Camera& cam = makeCamera({0, 0, -c.start}, {0, 0, 0}, &bus);
        EXPECT_FLOAT_EQ(cam.desiredDistance, c.start) << "not clamped by Init";
        touch(finger, kFree, TouchPhase::Began);
        frames(1);
        EXPECT_FLOAT_EQ(cam.desiredDistance, c.clamped) << c.start;
        touch(finger, kFree, TouchPhase::Ended);
        frames(1);
        cam.gameObject().setActive(false);
        ++finger;
    }
}

TEST_F(CameraTest, ASceneWithoutAnEventSystemNeverReacts) {
    GameObject& bus = makeTarget({0, 0, 0});
    // addControls() is left out on purpose: without an event system no point counts as free, so a
    // touch that would otherwise orbit is treated like one on the controls.
    Camera& cam = makeCamera({10, 0, 0}, {0, -90, 0}, &bus);
    EXPECT_FALSE(cam.IsPointerOverUIObject(kFree));
    touch(0, kFree, TouchPhase::Began);
    frames(1);
    touch(0, kFree + glm::vec2(100, 0), TouchPhase::Moved);
    frames(3);
    EXPECT_FLOAT_EQ(cam.xDeg, 90);
    expectNear(cam.transform().position(), {10, 0, 0});
}

TEST_F(CameraTest, ReactivationRederivesTheOrbitFromThePose) {
    addControls();
    GameObject& bus = makeTarget({0, 0, 0});
    Camera& cam = makeCamera({0, 0, -10}, {0, 0, 0}, &bus);
    // Switching the object off and on runs the measurement again. The new pose is 4 units from the
    // bus with yaw -30, which gives a distance of 4 and the unsigned 30.
    cam.gameObject().setActive(false);
    cam.transform().setPosition({0, 0, -4});
    cam.transform().setEulerAngles({0, -30, 0});
    cam.gameObject().setActive(true);
    EXPECT_NEAR(cam.xDeg, 30, 1e-3);
    EXPECT_FLOAT_EQ(cam.desiredDistance, 4);
}

TEST_F(CameraTest, ADestroyedTargetLeavesTheCameraInPlace) {
    addControls();
    GameObject& bus = makeTarget({0, 0, 0});
    Camera& cam = makeCamera({0, 0, -10}, {0, 0, 0}, &bus);
    scene().destroy(bus);
    // One frame runs without touches and two more with a free finger, so both paths meet a target
    // that is gone.
    frames(1);
    touch(0, kFree, TouchPhase::Began);
    frames(2);
    expectNear(cam.transform().position(), {0, 0, -10});
}

class CinemaWeatherTest : public ::testing::Test {
protected:
    CinemaWeatherTest() { engine.log().setEcho(false); }
    engine::Scene& scene() { return engine.activeScene(); }
    void seconds(float s) {
        // The small margin absorbs rounding in the running sum, which could otherwise fall just
        // short of s and step one frame too many.
        for (float t = 0; t < s - 1e-4f; t += kFrame)
            engine.step();
    }
    engine::Engine engine;
};

TEST_F(CinemaWeatherTest, TheGlideEndsWhereTheDestinationStoodAtTheStart) {
    GameObject& cameraObject = scene().createObject("SinemaKamera");
    GameObject& point = scene().createObject("HedefNokta");
    point.transform().setPosition({0, 10, 100});
    CinemaCamera& cinema = cameraObject.addComponent<CinemaCamera>();
    cinema.hedefPos = point.ref();
    cinema.Baslat();
    // The point is moved after the start; the glide must still end at (0, 10, 100), so the
    // destination has to be taken when Baslat() is called and not followed.
    point.transform().setPosition({50, 0, 0});

    seconds(24.5f);
    const glm::vec3 before = cameraObject.transform().position();
    EXPECT_GT(before.z, 90);
    EXPECT_LT(before.z, 100 - 1e-3f) << "not there before 25 s";
    // 24.5 + 0.6 seconds passes the 25 second mark, so the glide is complete and the position can
    // be compared exactly.
    seconds(0.6f);
    expectNear(cameraObject.transform().position(), {0, 10, 100});
}

TEST_F(CinemaWeatherTest, WithoutADestinationNothingGlides) {
    CinemaCamera& cinema = scene().createObject("SinemaKamera").addComponent<CinemaCamera>();
    cinema.Baslat();
    // Counting tweens proves that none was started, which an unchanged position alone would not
    // show before any frame has run.
    EXPECT_EQ(scene().system<engine::TweenSystem>().count(), 0u);
}

TEST_F(CinemaWeatherTest, TheHourDrivesSkyAndSunFromTheNextFrame) {
    auto sky = engine::Material::create(engine::ShaderKind::Skybox);
    engine::Light& sun = scene().createObject("Gunes").addComponent<engine::Light>();
    WeatherManagement& weather = scene().createObject("Hava").addComponent<WeatherManagement>();
    weather.skyboxMaterial = sky;
    weather.directionalLight = engine::Ref<engine::Light>(&sun);
    struct Case {
        float saat, brightness;
    };
    // The brightness is (hour + 1) / 12: hour 5 gives 6/12 = 0.5 and hour 23 gives 24/12 = 2, so
    // it is not capped at 1. Neighbouring cases differ, which keeps the check before each step
    // meaningful.
    const Case cases[] = {{-1, 0}, {0, 1.0f / 12}, {5, 0.5f}, {11, 1}, {23, 2}};
    for (const Case& c : cases) {
        weather.saat = c.saat;
        EXPECT_NE(sun.intensity, c.brightness) << "not before the next frame";
        engine.step();
        EXPECT_FLOAT_EQ(sky->getFloat(WeatherManagement::kExposure), c.brightness) << c.saat;
        EXPECT_FLOAT_EQ(sun.intensity, c.brightness) << c.saat;
    }
}

TEST_F(CinemaWeatherTest, AMissingSkyOrSunIsLeftOut) {
    engine::Light& sun = scene().createObject("Gunes").addComponent<engine::Light>();
    WeatherManagement& weather = scene().createObject("Hava").addComponent<WeatherManagement>();
    weather.directionalLight = engine::Ref<engine::Light>(&sun);
    weather.saat = 5;
    engine.step();
    EXPECT_FLOAT_EQ(sun.intensity, 0.5f);
    scene().destroy(sun.gameObject());
    // This frame has neither sun nor sky: the light is destroyed and no material has been assigned
    // yet. The component must get through it and still light the sky that is added next.
    engine.step();
    auto sky = engine::Material::create(engine::ShaderKind::Skybox);
    weather.skyboxMaterial = sky;
    weather.saat = 11;
    engine.step();
    EXPECT_FLOAT_EQ(sky->getFloat(WeatherManagement::kExposure), 1);
}

TEST_F(CinemaWeatherTest, TheTestDriveYardIsLitByItsHour) {
    engine.provide<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
    content::buildTestDrive(scene());
    // The hour reaches the sun and the sky only when a frame runs, so the built scene has to be
    // stepped before it is measured.
    engine.step();
    const auto& look = scene().system<engine::RenderSettings>();
    ASSERT_TRUE(look.sun);
    ASSERT_TRUE(look.skybox);
    // By the same rule as in the hour cases, 12 gives 13/12, slightly above 1. Sun and sky are
    // read from the scene's render settings, so this also checks that the builder connected them
    // there.
    const float noon = WeatherManagement::brightness(12);
    EXPECT_FLOAT_EQ(look.sun->intensity, noon);
    EXPECT_FLOAT_EQ(look.skybox->getFloat(WeatherManagement::kExposure), noon);
}

} // namespace
} // namespace sefer
