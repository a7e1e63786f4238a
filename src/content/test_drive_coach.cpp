#include "content/test_drive_coach.h"

#include "content/coach_templates.h"
#include "content/coach_trip_wiring.h"
#include "content/player_coach.h"
#include "content/scene_look.h"

#include "bus/audio_control.h"
#include "bus/door_control.h"
#include "bus/movement.h"
#include "content/sounds/clip_synth.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "state/coach_models.h"
#include "state/scene_contract.h"
#include "world/camera.h"

#include <string>

namespace sefer::content {

using engine::GameObject;
namespace parts = test_drive_parts;

namespace {

/// m/s² the torque would give a frictionless coach; tyre slip, rolling resistance and the body's drag leave
/// about 1 m/s² of it on the yard's road from a standstill, until the model's engine power caps the pull.
constexpr float kPull = 1.3f;

GameObject& child(GameObject& parent, std::string_view name, glm::vec3 local, glm::vec3 euler = {0, 0, 0}) {
    GameObject& o = parent.scene().createObject(std::string(name), &parent);
    o.transform().setLocalPosition(local);
    o.transform().setLocalEulerAngles(euler);
    return o;
}

engine::Camera& lens(GameObject& o, float fieldOfView) {
    auto& view = o.addComponent<engine::Camera>();
    view.fieldOfView = fieldOfView;
    view.nearClip = 0.1f;
    view.farClip = 900;
    return view;
}

/// Camera 0 orbits the coach from behind; 1 is the driver's view, turning with the steering on a rigid
/// body of its own (without gravity or colliders, so that it rides with the coach); 2 looks back from the
/// tail, for reversing; 3 looks down from above.
std::vector<engine::Ref<GameObject>> addCameras(GameObject& coach, const CoachModel& s) {
    GameObject& target = child(coach, "KameraHedefi", {0, 2.0f, 1.0f});
    GameObject& outside = child(coach, parts::kOutside, {0, s.height + 2.6f, -s.length / 2 - 10});
    outside.transform().lookAt(target.transform().position());
    lens(outside, 60);
    auto& orbit = outside.addComponent<sefer::Camera>();
    orbit.target = target.ref();
    orbit.minDistance = 6;
    orbit.maxDistance = 40;

    GameObject& driver = child(coach, parts::kDriver, {-0.6f, kCoachClearance + 2.25f, s.length / 2 - 1.25f});
    lens(driver, 68);
    auto& body = driver.addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    body.setKinematic(true);

    GameObject& rear = child(coach, parts::kRear, {0, s.height - 0.2f, -s.length / 2 - 0.4f}, {28, 180, 0});
    lens(rear, 75);
    GameObject& top = child(coach, parts::kTop, {0, 24, -6}, {72, 0, 0});
    lens(top, 55);

    std::vector<engine::Ref<GameObject>> cameras{outside.ref(), driver.ref(), rear.ref(), top.ref()};
    for (std::size_t i = 1; i < cameras.size(); ++i)
        cameras[i]->setActive(false);
    return cameras;
}

void wireWheels(Movement& m, GameObject& coach) {
    GameObject& colliders = *coach.findChild(std::string(coach_parts::kWheels));
    GameObject& meshes = *coach.findChild("Tekerlekler");
    engine::Ref<engine::WheelCollider>* slots[] = {&m.FLC, &m.FRC, &m.BLC, &m.BRC, &m.BLLC, &m.BRRC};
    engine::Ref<GameObject>* visible[] = {&m.FL, &m.FR, &m.BL, &m.BR, &m.BLL, &m.BRR};
    // wheelCentres: the front pair, then each rear axle from front to back.
    for (std::size_t i = 0; i < colliders.childCount() && i < 6; ++i) {
        *slots[i] =
            engine::Ref<engine::WheelCollider>(colliders.child(i).getComponent<engine::WheelCollider>());
        *visible[i] = meshes.child(i).ref();
    }
}

} // namespace

float testDriveTorque(const CoachModel& model) {
    return kPull * model.drive.mass * model.drive.wheelRadius / 2;
}

Movement& buildTestDriveCoach(engine::Scene& scene, const CoachModel& coachModel, const CoachSounds& sounds) {
    const CoachDrive& drive = coachModel.drive;
    // The painter wants its children first: the body, the glass, the wheels and the patch.
    GameObject& coach = buildCoach(scene, coachModel, nullptr, CoachUse::Driven);
    coach.setTag(std::string(tags::Player));
    addCoachBody(coach, drive);

    addCoachDoors(coach, coachModel);
    addCoachInterior(coach, coachModel);
    addCoachHull(coach, coachModel);
    addCoachWheelColliders(coach, coachModel, drive);
    addSteeringWheel(coach, coach);
    GameObject& pedal = child(*coach.findChild("Ic"), parts::kPedal,
                              {-0.45f, kCoachClearance + 1.0f, coachModel.length / 2 - 0.7f}, {-40, 0, 0});
    pedal.addComponent<engine::MeshRenderer>(engine::makeBoxMesh({0.12f, 0.04f, 0.22f}),
                                             litMaterial({0.30f, 0.30f, 0.32f, 1}));

    addCoachPainter(coach, coachModel);
    // Nothing here switches the doors usable with the engine, as the trip does: they always are.
    addCoachDoorControl(coach, coach, coachModel, sounds).kullanilabilir = true;
    auto& audio = coach.addComponent<AudioControl>();
    audio.motorBaslat = sounds.start;
    audio.rolanti = sounds.idle;
    audio.ventil = sounds.valve;
    audio.door = sounds.door;

    GameObject& sensor = child(coach, parts::kSensor, {0, 0.8f, -coachModel.length / 2 - 0.15f});
    auto& tone =
        child(coach, parts::kSensorTone, {0, 1, -coachModel.length / 2}).addComponent<engine::AudioSource>();
    tone.setClip(ClipSynth().parkSensorTone());
    tone.setLoop(true);
    tone.setVolume(0);
    tone.setEnabled(false);

    auto& m = coach.addComponent<Movement>();
    m.dingilTipi =
        coachModel.rearAxles == 2 ? Movement::DingilTipi::ÇiftDingil : Movement::DingilTipi::TekDingil;
    m.maxSteerAngle = drive.steerAngle;
    m.rearSteerRatio = drive.rearSteerRatio;
    m.motorForce = testDriveTorque(coachModel);
    m.motorPower = drive.power * 1000;
    m.maxSpeed = float(topSpeed(coachModel));
    wireWheels(m, coach);
    m.kameralar = addCameras(coach, coachModel);
    m.connect = pedal.ref();
    m.parkSensor = sensor.ref();
    m.parkSensorSes = engine::Ref<engine::AudioSource>(&tone);
    return m;
}

} // namespace sefer::content
