#include "content/player_coach.h"

#include "content/coach_dashboard.h"
#include "content/coach_templates.h"
#include "content/coach_trip_wiring.h"
#include "content/scene_look.h"

#include "content/sounds/clip_synth.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_texture.h"
#include "world/camera.h"

#include <string>

namespace sefer::content {

using engine::GameObject;

namespace {

constexpr float kMirrorWidth = 512;
constexpr float kMirrorHeight = 192;

GameObject& child(GameObject& parent, std::string_view name, glm::vec3 local) {
    GameObject& o = parent.scene().createObject(std::string(name), &parent);
    o.transform().setLocalPosition(local);
    return o;
}

GameObject& shape(GameObject& parent, std::string_view name, glm::vec3 local, glm::vec3 size,
                  std::shared_ptr<engine::Material> material) {
    GameObject& o = child(parent, name, local);
    o.addComponent<engine::MeshRenderer>(engine::makeBoxMesh(size), std::move(material));
    return o;
}

std::shared_ptr<engine::Material> glow(glm::vec4 colour) {
    auto m = litMaterial(colour);
    m->enableKeyword("_EMISSION");
    m->setColor("_EmissionColor", colour);
    return m;
}

/// The lamps: white at the front, red at the back, both lit (emission) and shown only when switched on;
/// at the front a pale pool of light on the road ahead.
void addLamps(GameObject& root, const CoachModel& s) {
    GameObject& heads = child(root, coach_parts::kHeadlights, {0, 0, 0});
    GameObject& stops = child(root, coach_parts::kStoplights, {0, 0, 0});
    const auto white = glow({1.0f, 0.97f, 0.85f, 1});
    const auto red = glow({1.0f, 0.08f, 0.05f, 1});
    auto beam = engine::Material::create(engine::ShaderKind::Transparent);
    beam->setColor({1.0f, 0.95f, 0.75f, 0.22f});
    beam->enableKeyword("_EMISSION");
    beam->setColor("_EmissionColor", {0.6f, 0.57f, 0.45f, 1});
    for (const float side : {-1.0f, 1.0f}) {
        shape(heads, "Far", {side * (s.width / 2 - 0.35f), kCoachClearance + 0.35f, s.length / 2 + 0.04f},
              {0.5f, 0.22f, 0.06f}, white);
        shape(stops, "Stop", {side * (s.width / 2 - 0.22f), kCoachClearance + 0.75f, -s.length / 2 - 0.04f},
              {0.26f, 0.5f, 0.06f}, red);
    }
    shape(heads, "IsikHavuzu", {0, 0.03f, s.length / 2 + 9}, {s.width + 2.5f, 0.01f, 16}, beam);
    heads.setActive(false);
    stops.setActive(false);
}

/// Four small triggers just inside the body's corners: all four inside a bay's zone means the coach stands
/// between its lines.
void addSensors(GameObject& root, const CoachModel& s) {
    GameObject& holder = child(root, coach_parts::kSensors, {0, 0, 0});
    const float x = s.width / 2 - 0.15f;
    const float z = s.length / 2 - 0.3f;
    // In the order of the screen's lamps: front left, front right, rear left, rear right.
    const glm::vec2 corners[] = {{-x, z}, {x, z}, {-x, -z}, {x, -z}};
    for (std::size_t k = 0; k < kSensorNames.size(); ++k) {
        GameObject& sensor = child(holder, kSensorNames[k], {corners[k].x, 0.6f, corners[k].y});
        sensor.addComponent<engine::BoxCollider>(glm::vec3(0.2f)).setTrigger(true);
    }
}

/// The root's first child turns the interior view about the driver's head; under it the interior rig
/// with the mirror camera (its first child) looking back from the tail, drawing into a render target.
void addInteriorCameras(GameObject& root, const CoachModel& s) {
    const glm::vec3 head{-0.6f, kCoachClearance + 0.9f + 1.35f, s.length / 2 - 1.25f};
    GameObject& yaw = child(root, coach_parts::kYawPivot, head);
    GameObject& pitch = child(yaw, coach_parts::kPitchPivot, {0, 0, 0});
    GameObject& rig = child(pitch, coach_parts::kInterior, {0, 0, 0});
    rig.transform().setLocalEulerAngles({6, 0, 0});
    auto& view = rig.addComponent<engine::Camera>();
    view.fieldOfView = 68;
    view.nearClip = 0.1f;
    view.farClip = 1200;

    GameObject& mirror =
        child(rig, coach_parts::kMirrorCamera, {0.6f, s.height - head.y - 0.3f, -s.length + 1.25f - 0.2f});
    mirror.transform().setLocalEulerAngles({12, 180, 0});
    auto& back = mirror.addComponent<engine::Camera>();
    back.fieldOfView = 55;
    back.nearClip = 0.2f;
    back.farClip = 300;
    back.depth = -1;
    back.targetTexture = engine::RenderTexture::create(int(kMirrorWidth), int(kMirrorHeight));
    back.targetTexture->name = "DikizAynasi";
    mirror.setActive(false);
    rig.setActive(false);
}

/// Behind and above the coach, looking at it; fingers (or the mouse) off the controls orbit it.
void addExteriorCamera(GameObject& root, const CoachModel& s) {
    GameObject& target = child(root, "KameraHedefi", {0, 2.0f, 1.0f});
    GameObject& eye = child(root, coach_parts::kExterior, {0, s.height + 2.6f, -s.length / 2 - 10});
    eye.transform().lookAt(target.transform().position());
    auto& view = eye.addComponent<engine::Camera>();
    view.fieldOfView = 60;
    view.farClip = 1200;
    auto& orbit = eye.addComponent<sefer::Camera>();
    orbit.target = target.ref();
    orbit.minDistance = 6;
    orbit.maxDistance = 40;
}

} // namespace

/// The hull that meets the world: the body box over the wheels, and low bumpers at both ends that meet a
/// platform kerb before the wheels do (a road kerb passes under them).
void addCoachHull(GameObject& root, const CoachModel& s) {
    GameObject& hull = child(root, "Kasa", {0, 0, 0});
    const float bodyHeight = s.height - kCoachClearance;
    hull.addComponent<engine::BoxCollider>(glm::vec3(s.width, bodyHeight, s.length),
                                           glm::vec3(0, kCoachClearance + bodyHeight / 2, 0));
    for (const float end : {-1.0f, 1.0f}) {
        GameObject& bumper = child(root, end > 0 ? "OnTampon" : "ArkaTampon", {0, 0, 0});
        bumper.addComponent<engine::BoxCollider>(glm::vec3(s.width - 0.1f, 0.4f, 1.2f),
                                                 glm::vec3(0, 0.18f + 0.2f, end * (s.length / 2 - 0.6f)));
    }
}

void addCoachWheelColliders(GameObject& root, const CoachModel& s, const CoachDrive& d) {
    GameObject& holder = child(root, coach_parts::kWheels, {0, 0, 0});
    // The top of the travel sits so that at the springs' target the wheel's centre is at its radius.
    const float mount = d.wheelRadius + (1 - d.springTarget) * d.suspensionDistance;
    int index = 0;
    for (const glm::vec3& centre : wheelCentres(s)) {
        GameObject& w = child(holder, "Teker" + std::to_string(index++), {centre.x, mount, centre.z});
        auto& wheel = w.addComponent<engine::WheelCollider>();
        wheel.setRadius(d.wheelRadius);
        wheel.setMass(d.wheelMass);
        wheel.setSuspensionDistance(d.suspensionDistance);
        wheel.setSuspensionSpring({d.spring, d.damper, d.springTarget});
    }
}

/// Three doors proud of the body: the front and middle passenger doors on the right (kerb) side and the
/// driver's door on the left. Each slides back along the body when open.
void addCoachDoors(GameObject& body, const CoachModel& s) {
    const auto panel = litMaterial({0.16f, 0.19f, 0.23f, 1});
    const auto pane = litMaterial({0.07f, 0.10f, 0.14f, 1});
    for (int d = 1; d <= 3; ++d) {
        const DoorTravel t = doorTravel(s, d);
        GameObject& door = child(body, "Kapi" + std::to_string(d), t.closed);
        const float height = d == 3 ? 1.6f : s.height - kCoachClearance - 0.5f;
        shape(door, "Kanat", {0, height / 2, 0}, {0.06f, height, d == 3 ? 0.75f : 1.05f}, panel);
        shape(door, "Cam", {0, height * 0.62f, 0}, {0.08f, height * 0.55f, d == 3 ? 0.55f : 0.85f}, pane);
    }
}

/// What the driver sees from the seat: the dash, the wheel, rows of seats and the inner walls.
void addCoachInterior(GameObject& body, const CoachModel& s) {
    GameObject& inside = child(body, "Ic", {0, 0, 0});
    const auto dash = litMaterial({0.12f, 0.12f, 0.14f, 1});
    const auto seat = litMaterial({0.20f, 0.26f, 0.45f, 1});
    const auto wall = litMaterial({0.78f, 0.76f, 0.72f, 1});
    const float front = s.length / 2;
    const float floor = kCoachClearance + 0.9f;
    shape(inside, "Zemin", {0, floor, 0}, {s.width - 0.15f, 0.05f, s.length - 0.3f}, dash);
    shape(inside, "Gosterge", {0, floor + 0.85f, front - 0.55f}, {s.width - 0.3f, 0.35f, 0.6f}, dash);
    GameObject& wheel =
        shape(inside, "Direksiyon", {-0.6f, floor + 1.05f, front - 1.0f}, {0.5f, 0.5f, 0.05f}, dash);
    wheel.transform().setLocalEulerAngles({-35, 0, 0});
    for (const float side : {-1.0f, 1.0f})
        shape(inside, "IcDuvar", {side * (s.width / 2 - 0.06f), floor + 0.45f, -0.3f},
              {0.04f, 0.9f, s.length - 1.5f}, wall);
    for (float z = front - 2.6f; z > -front + 1.0f; z -= 0.85f)
        for (const float x : {-0.85f, -0.4f, 0.4f, 0.85f})
            shape(inside, "Koltuk", {x, floor + 0.55f, z}, {0.42f, 1.0f, 0.45f}, seat);
}

const CoachSounds& coachSounds() {
    static const CoachSounds sounds = [] {
        const ClipSynth synth;
        return CoachSounds{synth.engineStart(), synth.engineIdle(),    synth.engineStop(),
                           synth.airValve(),    synth.door(),          synth.brake(),
                           synth.chime(),       synth.parkSensorTone()};
    }();
    return sounds;
}

DoorTravel doorTravel(const CoachModel& s, int door) {
    const float right = s.width / 2 + 0.04f;
    switch (door) {
    case 1: // ahead of the front axle, beside the driver
        return {{right, kCoachClearance + 0.1f, s.length / 2 - 1.0f},
                {right + 0.1f, kCoachClearance + 0.1f, s.length / 2 - 2.05f}};
    case 2: // behind the front axle's wheelbase middle
        return {{right, kCoachClearance + 0.1f, -0.6f}, {right + 0.1f, kCoachClearance + 0.1f, -1.65f}};
    default: // the driver's own door, low on the left
        return {{-right, kCoachClearance + 0.55f, s.length / 2 - 1.2f},
                {-right - 0.1f, kCoachClearance + 0.55f, s.length / 2 - 1.95f}};
    }
}

GameObject& buildPlayerCoach(engine::Scene& scene, const CoachModel& coachModel, const CoachSounds& sounds) {
    const CoachDrive& drive = coachModel.drive;
    GameObject& root = scene.createObject(std::string(coachModel.name) + " Oyuncu");
    root.setTag("Player");
    auto& body = root.addComponent<engine::Rigidbody>();
    body.setMass(drive.mass);
    body.setCenterOfMass({0, drive.centerOfMassHeight, drive.centerOfMassZ});
    body.setDrag(drive.drag);
    body.setAngularDrag(0.5f);
    body.setInterpolation(engine::Rigidbody::Interpolation::Interpolate);

    addInteriorCameras(root, coachModel); // first: the pivots are the root's first child
    GameObject& model = buildCoach(scene, coachModel, &root);
    addCoachDoors(model, coachModel);
    addCoachInterior(model, coachModel);
    addCoachHull(root, coachModel);
    addCoachWheelColliders(root, coachModel, drive);
    addSensors(root, coachModel);
    addLamps(root, coachModel);
    addExteriorCamera(root, coachModel);
    const DoorTravel front = doorTravel(coachModel, 1);
    child(root, coach_parts::kBoarding, {front.closed.x + 0.9f, 0.2f, front.closed.z});

    // The engine: its idle loop on the root, off until the engine is started.
    auto& idle = root.addComponent<engine::AudioSource>();
    idle.group = engine::AudioGroup::Engine; // under the settings' engine volume
    idle.setClip(sounds.idle);
    idle.setLoop(true);
    idle.setEnabled(false);

    const CoachDashboard dashboard = addCoachDashboard(root);
    wireTripClasses({root, model, coachModel, drive, sounds, dashboard});
    return root;
}

engine::Template playerCoachTemplate(const CoachModel& coachModel, const CoachSounds& sounds) {
    return {std::string(coachModel.name) + " Oyuncu",
            [coachModel, sounds](engine::Scene& scene) -> GameObject& {
                return buildPlayerCoach(scene, coachModel, sounds);
            }};
}

} // namespace sefer::content
