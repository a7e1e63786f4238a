/*
 * Drives the player's coach from the physics step. Each fixedUpdate measures the body's speed,
 * passes the axes through the ramps of m_surucu, and hands the results to the steering, the wheel
 * meshes and the brakes; drive torque and engine sounds follow only once the motor runs. The
 * operations called from outside mostly change state, such as the gear sign, the held brake or the
 * motor flag, which the next step picks up. References to other parts may be empty, and each use
 * tests for that. The window's size and mode are changed in awake and given back in onDestroy.
 */
#include "bus/movement.h"

#include "bus/audio_control.h"
#include "bus/door_control.h"
#include "garage/mapper.h"
#include "platform/app/application.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/axes.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/image.h"
#include "state/control_tuning.h"
#include "state/scene_contract.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace sefer {

namespace {

constexpr float kKmhPerMs = 3.6f;
constexpr int kSesHiziSiniri = 60; ///< whole km/h at which the sound speed value stops rising

/// To the nearest whole number, a half to the even neighbour, whatever the floating-point environment.
int roundHalfEven(float x) {
    // floor keeps the rest within 0 to 1 for negative numbers too. 2.5 gives lower 2 and rest 0.5,
    // and as 2 is even the result is 2; 3.5 gives lower 3, which is odd, so the result is 4.
    const float lower = std::floor(x);
    const float rest = x - lower;
    const int n = int(lower);
    if (rest > 0.5f)
        return n + 1;
    if (rest < 0.5f)
        return n;
    return n % 2 == 0 ? n : n + 1;
}

/// The barrier arm of a toll booth: the first child of the booth's first child.
engine::GameObject* bariyerKolu(engine::GameObject& gise) {
    // Both levels are tested before child(0) is used; callers must expect null and then leave the
    // booth alone.
    if (gise.childCount() == 0 || gise.child(0).childCount() == 0)
        return nullptr;
    return &gise.child(0).child(0);
}

} // namespace

void Movement::awake() {
    rb = getComponent<engine::Rigidbody>();
    ac = getComponent<AudioControl>();
    dc = getComponent<DoorControl>();
    mapper = getComponent<Mapper>();
    const engine::Application* app = engine().find<engine::Application>();
    if (!app)
        return;
    // Set only when an Application was found, so onDestroy never restores values that were not
    // taken. The old size and mode must be read before setResolution replaces them.
    m_pencereSaklandi = true;
    m_eskiCozunurluk = app->resolution();
    m_eskiTamEkran = app->fullScreen();
    const glm::ivec2 screen = app->currentResolution();
    // An eighth plus a half is five eighths of each side, in whole-number division: 1920 x 1080
    // becomes 1200 x 675.
    setResolution(screen.x / 8 + screen.x / 2, screen.y / 8 + screen.y / 2, true);
}

void Movement::onDestroy() {
    // Leaving the yard gives the window back as it was: its drawing size and its mode.
    if (!m_pencereSaklandi)
        return;
    if (auto* app = engine().find<engine::Application>())
        app->setResolution(m_eskiCozunurluk, m_eskiTamEkran);
}

// The order matters: Speed is refreshed first because GetInput and Accelerate use it, and GetInput
// must precede Steer and brakes, which read the inputs it stores.
void Movement::fixedUpdate() {
    const float metres = rb ? glm::length(rb->velocity()) : 0.0f;
    Speed = metres * kKmhPerMs;
    if (vites == -1)
        ParkSensor();
    // The steering-linked camera rests with the coach while it stands; speed_KM is still last step's.
    if (kameralar.size() > 1 && kameralar[1])
        if (auto* body = kameralar[1]->getComponent<engine::Rigidbody>())
            body->setKinematic(speed_KM == 0);
    // The clamp comes before the doubling, so the value is an even number: 10.4 km/h gives 20, and
    // anything from 60 km/h up gives 120.
    speed_KM = 2 * std::clamp(roundHalfEven(metres * kKmhPerMs), 0, kSesHiziSiniri);
    GetInput();
    Steer();
    UpdateWheelPoses();
    // Outside the motor test, so the brakes also work before the engine is started.
    brakes(m_fren * frenTorku());
    if (motor) {
        Accelerate();
        BusSounds();
    }
}

void Movement::GetInput() {
    const auto* input = engine().find<engine::Input>();
    const auto* tuning = engine().find<ControlTuning>();
    // Without an Input the axes read 0 and the ramps run back to rest instead of freezing; without
    // a ControlTuning the sensitivity is 1.
    const DriverInputs hands =
        m_surucu.update(input ? input->getAxis(engine::axes::Horizontal) : 0.0f,
                        input ? input->getAxis(engine::axes::Vertical) : 0.0f, m_frenBasili, Speed,
                        engine().time().deltaTime(), tuning ? tuning->steeringSensitivity : 1.0f);
    m_horizontalInput = hands.steer;
    // The gear sign is applied after the ramp, so a gear change flips the drive at once: a pedal
    // at 0.8 becomes −0.8 in reverse.
    m_verticalInput = hands.drive * float(vites);
    m_fren = hands.brake;
}

void Movement::Steer() {
    // The driver's camera looks a little right of straight ahead and turns with the wheel.
    if (kameralar.size() > 1 && kameralar[1])
        kameralar[1]->transform().setLocalEulerAngles({0, 2 + 5 * m_horizontalInput, 0.027f});
    m_steeringAngle = maxSteerAngle * m_horizontalInput;
    for (const auto* wheel : {&FLC, &FRC})
        if (*wheel)
            (*wheel)->setSteerAngle(m_steeringAngle);
    if (dingilTipi != DingilTipi::ÇiftDingil || rearSteerRatio == 0)
        return;
    // The last axle turns the other way, round the same centre as the front wheels.
    const float rear = -glm::degrees(std::atan(rearSteerRatio * std::tan(glm::radians(m_steeringAngle))));
    for (const auto* wheel : {&BLLC, &BRRC})
        if (*wheel)
            (*wheel)->setSteerAngle(rear);
}

void Movement::UpdateWheelPoses() {
    UpdateWheelPose(FLC, FL);
    UpdateWheelPose(FRC, FR);
    UpdateWheelPose(BLC, BL);
    UpdateWheelPose(BRC, BR);
    if (dingilTipi == DingilTipi::ÇiftDingil) {
        UpdateWheelPose(BLLC, BLL);
        UpdateWheelPose(BRRC, BRR);
    }
}

void Movement::UpdateWheelPose(const engine::Ref<engine::WheelCollider>& collider,
                               const engine::Ref<engine::GameObject>& mesh) {
    if (!collider || !mesh)
        return;
    glm::vec3 position;
    glm::quat rotation;
    collider->getWorldPose(position, rotation);
    mesh->transform().setPositionAndRotation(position, rotation);
}

void Movement::Accelerate() {
    // The brake takes the drive away (the pedals' ramp does it as well); backwards the motor gives up at
    // a walking pace.
    const float backwards = rb ? -glm::dot(rb->velocity(), transform().forward()) * kKmhPerMs : 0.0f;
    // Only negative drive is cut, so forward drive can still stop a coach that rolls back too
    // fast.
    const bool reverseLimit = m_verticalInput < 0 && backwards > reverseSpeedLimit;
    const float torque =
        Speed > maxSpeed || m_frenBasili || reverseLimit ? 0.0f : m_verticalInput * motorTorku(Speed);
    for (const auto* wheel : {&BLC, &BRC})
        if (*wheel)
            (*wheel)->setMotorTorque(torque);
}

void Movement::BusSounds() {
    if (!ac)
        return;
    const int s = speed_KM;
    // Only from about 0.5 to 4.5 km/h: the valve hisses and the idle fades as the coach pulls away; at
    // other speeds the idle keeps the volume it had.
    if (s < 2 || s > 9) {
        ac->Ventil(0);
        return;
    }
    // With s from 2 to 8 here, the valve goes from 0.98 down to 0.93 and the idle from 0.8 down to
    // 0.2.
    ac->Ventil(float(std::abs(s - 120)) / 120);
    ac->UpdateRolantiLevel(float(std::abs(s - 10)) / 10);
}

void Movement::ParkSensor() {
    if (!parkSensor)
        return;
    const engine::Transform& origin = parkSensor->transform();
    const auto hit = scene().system<engine::PhysicsWorld>().raycast(
        origin.position(), origin.transformDirection({0, 0, -1}), kSensorMenzili);
    if (!hit)
        return;
    const float c = std::clamp(hit->distance, 0.0f, kSensorOlcegi);
    // Nearness from 0 to 1: an obstacle at 2.5 gives 0.75, mostly red and fairly loud, while 10 or
    // more gives 0, all green and silent.
    const float k = std::abs(kSensorOlcegi - c) / kSensorOlcegi;
    if (parkSensoruImage)
        parkSensoruImage->color = glm::mix(glm::vec4(0, 1, 0, 1), glm::vec4(1, 0, 0, 1), k);
    if (parkSensorSes)
        parkSensorSes->setVolume(k);
}

void Movement::MotorBaslat() {
    // A repeated call does nothing, so the audio start is not requested again.
    if (motor)
        return;
    if (ac)
        ac->MotorBaslat();
    motor = true;
}

void Movement::OpenCloseDoor1() {
    if (dc)
        dc->OpenCloseDoor1();
    if (ac)
        ac->OpenCloseDoor();
}

void Movement::OpenCloseDoor2() {
    if (dc)
        dc->OpenCloseDoor2();
    if (ac)
        ac->OpenCloseDoor();
}

void Movement::OpenCloseDoor3() {
    if (dc)
        dc->OpenCloseDoor3();
    if (ac)
        ac->OpenCloseDoor();
}

void Movement::Kamera() {
    if (kameralar.empty())
        return;
    const auto n = std::int32_t(kameralar.size());
    if (kameraindis >= 0 && kameraindis < n && kameralar[std::size_t(kameraindis)])
        kameralar[std::size_t(kameraindis)]->setActive(false);
    // Steps on and wraps round: with three cameras, 2 is followed by 0. The old camera must be
    // switched off before this line, while the index still names it.
    kameraindis = kameraindis + 1 >= n ? 0 : kameraindis + 1;
    if (kameralar[std::size_t(kameraindis)])
        kameralar[std::size_t(kameraindis)]->setActive(true);
}

void Movement::VitesDegistir() {
    // The gear before this press. The comparison is of texture pointers, so the button must hold
    // the very object in vitesileri to count as forward.
    const bool ileri = vitesResim && vitesResim->texture == vitesileri;
    vites = ileri ? -1 : 1;
    if (parkSensoruImage)
        parkSensoruImage->gameObject().setActive(ileri);
    if (parkSensorSes)
        parkSensorSes->setEnabled(ileri);
    if (vitesResim)
        vitesResim->texture = ileri ? vitesgeri : vitesileri;
}

void Movement::FrenYap(std::int32_t basili) {
    if (connect) {
        engine::Transform& t = connect->transform();
        // The shift is relative, so each press needs exactly one release to bring the part back to
        // its height.
        t.setLocalPosition(t.localPosition() + glm::vec3(0, basili != 0 ? kFrenKalkisi : -kFrenKalkisi, 0));
    }
    m_frenBasili = basili != 0;
    // Takes effect at once and lasts until the next fixedUpdate, which writes the ramped pedal
    // travel instead.
    brakes(m_frenBasili ? frenTorku() : 0.0f);
    if (mapper)
        mapper->FarAcKapa();
}

float Movement::frenTorku() const {
    // A missing body or wheel falls back to the reference value, making that factor 1. With 14000
    // kg and a radius of 0.5, 800 becomes 800 x 10 x 1.43, about 11430 N m.
    const float mass = rb ? rb->mass() : kFrenKutlesi;
    const float radius = FLC ? FLC->radius() : kFrenYaricapi;
    return fren * (mass / kFrenKutlesi) * (radius / kFrenYaricapi);
}

float Movement::motorTorku(float kmh) const {
    if (motorPower <= 0)
        return motorForce;
    int driven = 0;
    for (const auto* wheel : {&BLC, &BRC})
        driven += *wheel ? 1 : 0;
    const float radius = BLC ? BLC->radius() : kFrenYaricapi;
    // The wheels roll at the coach's speed; standing, the full torque is there.
    const float wheelSpeed = kmh / kKmhPerMs / radius;
    // At standstill the product is 0, so this returns before the division below could divide by
    // zero. With motorForce 5000, two wheels of radius 0.5 and 72 km/h, the wheel speed is 40
    // rad/s and the demand 400 kW; a motorPower of 200 kW then leaves 2500 N m per wheel.
    if (driven == 0 || wheelSpeed * motorForce * float(driven) <= motorPower)
        return motorForce;
    return motorPower / (float(driven) * wheelSpeed);
}

void Movement::brakes(float torque) {
    // The second rear axle is left out, as it is neither braked nor driven.
    for (const auto* wheel : {&FLC, &FRC, &BLC, &BRC})
        if (*wheel)
            (*wheel)->setBrakeTorque(torque);
}

void Movement::SetR(std::int32_t i) {
    const engine::Application* app = engine().find<engine::Application>();
    if (!app)
        return;
    const glm::ivec2 s = app->currentResolution();
    // For a 1920 x 1080 screen the presets give 960 x 540, 1600 x 900 and 1440 x 810; only the
    // third is windowed.
    switch (i) {
    case 1:
        setResolution(s.x / 2, s.y / 2, true);
        break;
    case 2:
        setResolution(s.x - s.x / 6, s.y - s.y / 6, true);
        break;
    case 3:
        setResolution(s.x - s.x / 4, s.y - s.y / 4, false);
        break;
    default:
        break;
    }
}

void Movement::setResolution(int width, int height, bool fullScreen) {
    if (auto* app = engine().find<engine::Application>())
        app->setResolution({width, height}, fullScreen);
}

void Movement::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& volume = other.gameObject();
    if (!volume.compareTag(tags::Gise))
        return;
    // A booth without the expected children is passed without any barrier movement.
    if (engine::GameObject* arm = bariyerKolu(volume))
        engine::Tweens::rotateLocal(*arm, {0, 0, kBariyerAcik}, kBariyerSuresi);
}

void Movement::onTriggerExit(engine::Collider& other) {
    engine::GameObject& volume = other.gameObject();
    if (!volume.compareTag(tags::Gise))
        return;
    if (engine::GameObject* arm = bariyerKolu(volume))
        engine::Tweens::rotateLocal(*arm, {0, 0, 0}, kBariyerSuresi);
}

} // namespace sefer
