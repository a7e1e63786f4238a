#include "content/player_coach.h"

#include "bus/coach_impact.h"
#include "bus/surface_rolling.h"
#include "content/coach_body.h"
#include "content/coach_dashboard.h"
#include "content/coach_templates.h"
#include "content/coach_trip_wiring.h"
#include "content/scene_look.h"

#include "bus/vehicle_manager.h"
#include "content/sounds/clip_synth.h"
#include "content/steering_wheel.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_texture.h"
#include "state/city_contract.h"
#include "state/scene_contract.h"
#include "world/camera.h"
#include "world/camera_clearance.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

namespace sefer::content {

using engine::GameObject;

namespace {

constexpr float kMirrorWidth = 512;
constexpr float kMirrorHeight = 192;

/// The exterior rig's place in the chase view: behind and above the coach.
glm::vec3 chasePlace(const CoachModel& s) {
    return {0, s.height + 2.6f, -s.length / 2 - 10};
}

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

/// The lamps: white at the front, red at the back, both lit (emission) and shown only when switched on,
/// laid over the coach's own lenses; each headlamp casts its beam down the road ahead, wide enough to light
/// both kerbs.
void addLamps(GameObject& root, const CoachModel& s) {
    GameObject& heads = child(root, coach_parts::kHeadlights, {0, 0, 0});
    GameObject& stops = child(root, coach_parts::kStoplights, {0, 0, 0});
    child(heads, "Far", {0, 0, 0})
        .addComponent<engine::MeshRenderer>(headlampGlowMesh(s), glow({1.0f, 0.97f, 0.85f, 1}));
    child(stops, "Stop", {0, 0, 0})
        .addComponent<engine::MeshRenderer>(tailGlowMesh(s), glow({1.0f, 0.08f, 0.05f, 1}));
    const std::vector<glm::vec3> lamps = headlampCentres(s);
    for (std::size_t k = 0; k < lamps.size(); ++k) {
        const float side = k == 0 ? -1.0f : 1.0f;
        // Dipped: aimed a little down and out, so that the road is bright from a few metres ahead to where
        // the beam fades, and no higher than the traffic's windows.
        GameObject& beam = child(heads, "FarIsigi", lamps[k] + glm::vec3(0, 0, 0.1f));
        beam.transform().setLocalEulerAngles({3.5f, side * 4, 0});
        auto& light = beam.addComponent<engine::Light>();
        light.type = engine::LightType::Spot;
        light.color = {1.0f, 0.95f, 0.84f, 1};
        light.intensity = 2.4f;
        light.range = 60;
        light.spotAngle = 64;
        light.innerSpotAngle = 30;
        light.shadows = engine::ShadowMode::None;
    }
    heads.setActive(false);
    stops.setActive(false);
}

/// The driver looks out through the windscreen: tinted glass that shows the road, where the traffic's
/// windscreens stay dark.
void seeThroughWindscreen(GameObject& model) {
    GameObject* glass = model.findChild("Camlar");
    GameObject* screen = glass ? glass->findChild("OnCam") : nullptr;
    auto* renderer = screen ? screen->getComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer)
        return;
    auto tint = engine::Material::create(engine::ShaderKind::Transparent);
    tint->setColor({0.10f, 0.14f, 0.18f, 0.35f});
    renderer->setSharedMaterial(tint);
    renderer->castShadows = false;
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

/// Behind and above the coach, looking at it; fingers (or the mouse) off the controls orbit it. The rig
/// holds the pose the orbit asks for; its lens, which draws, keeps clear of the scenery on the way to it.
void addExteriorCamera(GameObject& root, const CoachModel& s) {
    GameObject& target = child(root, coach_parts::kFocus, {0, 2.0f, 1.0f});
    GameObject& eye = child(root, coach_parts::kExterior, chasePlace(s));
    eye.transform().lookAt(target.transform().position());
    auto& orbit = eye.addComponent<sefer::Camera>();
    orbit.target = target.ref();
    orbit.minDistance = 6;
    orbit.maxDistance = 40;
    GameObject& lens = child(eye, coach_parts::kLens, {0, 0, 0});
    auto& view = lens.addComponent<engine::Camera>();
    view.fieldOfView = 60;
    view.farClip = 1200;
    lens.addComponent<CameraClearance>().target = target.ref();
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
        wheel.setAntiLock(d.antiLock);
    }
}

/// Three doors proud of the body: the front and middle passenger doors on the right (kerb) side and the
/// driver's door on the left, each a glazed leaf in its frame over its doorway. Each slides back along the
/// body when open.
void addCoachDoors(GameObject& body, const CoachModel& s) {
    const auto frame = litMaterial({1, 1, 1, 1});
    for (int d = 1; d <= 3; ++d) {
        const DoorTravel t = doorTravel(s, d);
        GameObject& door = child(body, "Kapi" + std::to_string(d), t.closed);
        auto& leaf = child(door, "Kanat", {0, 0, 0}).addComponent<engine::MeshRenderer>();
        leaf.setMesh(doorLeafMesh(s, d, t.closed));
        leaf.setSharedMaterials({frame, frame});
    }
}

/// What the driver sees from the seat: the dash, the wheel, rows of seats and the inner walls.
void addSteeringWheel(GameObject& root, GameObject& body) {
    GameObject* wheels = root.findChild(coach_parts::kWheels);
    GameObject* inside = body.findChild("Ic");
    GameObject* column = inside ? inside->findChild("DireksiyonMili") : nullptr;
    GameObject* wheel = column ? column->findChild(coach_parts::kSteeringWheel) : nullptr;
    if (!wheels || !wheel || wheels->childCount() == 0)
        return;
    auto& turn = wheel->addComponent<SteeringWheel>();
    turn.frontWheel =
        engine::Ref<engine::WheelCollider>(wheels->child(0).getComponent<engine::WheelCollider>());
    turn.rest = wheel->transform().localRotation();
}

void addCoachInterior(GameObject& body, const CoachModel& s) {
    GameObject& inside = child(body, "Ic", {0, 0, 0});
    const auto dash = litMaterial({0.12f, 0.12f, 0.14f, 1});
    const auto seat = litMaterial({0.20f, 0.26f, 0.45f, 1});
    const auto wall = litMaterial({0.78f, 0.76f, 0.72f, 1});
    const float front = s.length / 2;
    const float floor = kCoachClearance + 0.9f;
    shape(inside, "Zemin", {0, floor, 0}, {s.width - 0.15f, 0.05f, s.length - 0.3f}, dash);
    shape(inside, "Gosterge", {0, floor + 0.85f, front - 0.55f}, {s.width - 0.3f, 0.35f, 0.6f}, dash);
    // The wheel faces the driver's eyes, low in the view, on a column that runs forward and down into the
    // dash; its rim and spokes turn about the column (SteeringWheel), the bright spoke on top while the
    // coach runs straight.
    GameObject& column = child(inside, "DireksiyonMili", {-0.6f, floor + 0.95f, front - 0.6f});
    column.transform().setLocalEulerAngles({35, 0, 0});
    GameObject& wheel = child(column, coach_parts::kSteeringWheel, {0, 0, 0});
    const auto rim = litMaterial({0.05f, 0.05f, 0.06f, 1});
    constexpr int kRimSegments = 16;
    constexpr float kRimRadius = 0.21f;
    const auto segment = engine::makeBoxMesh(
        {2 * kRimRadius * std::tan(glm::pi<float>() / kRimSegments) + 0.01f, 0.035f, 0.035f});
    for (int k = 0; k < kRimSegments; ++k) {
        const float angle = 360.0f * float(k) / float(kRimSegments);
        GameObject& piece = child(wheel, "Jant", {0, 0, 0});
        piece.transform().setLocalEulerAngles({0, 0, angle});
        child(piece, "Parca", {0, kRimRadius, 0}).addComponent<engine::MeshRenderer>(segment, rim);
    }
    shape(wheel, "UstKol", {0, kRimRadius / 2, -0.01f}, {0.04f, kRimRadius, 0.02f},
          litMaterial({0.85f, 0.62f, 0.12f, 1}));
    shape(wheel, "YanKol", {0, -0.03f, -0.01f}, {2 * kRimRadius, 0.04f, 0.02f}, dash);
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
        return CoachSounds{synth.engineStart(), synth.engineIdle(),     synth.engineStop(),
                           synth.airValve(),    synth.door(),           synth.brake(),
                           synth.chime(),       synth.parkSensorTone(), synth.impact()};
    }();
    return sounds;
}

DoorTravel doorTravel(const CoachModel& s, int door) {
    const float right = s.width / 2 + 0.04f;
    switch (door) {
    case 1: // ahead of the front axle, beside the driver
        return {{right, kCoachClearance + 0.1f, s.length / 2 - 1.0f},
                {right + 0.1f, kCoachClearance + 0.1f, s.length / 2 - 2.05f}};
    case 2: { // ahead of the (first) rear axle, clear of its wheel when open
        const float z = s.length / 2 - 2.5f - s.wheelbase + 2.4f;
        return {{right, kCoachClearance + 0.1f, z}, {right + 0.1f, kCoachClearance + 0.1f, z - 1.05f}};
    }
    default: // the driver's own door, low on the left
        return {{-right, kCoachClearance + 0.55f, s.length / 2 - 1.2f},
                {-right - 0.1f, kCoachClearance + 0.55f, s.length / 2 - 1.95f}};
    }
}

engine::Rigidbody& addCoachBody(GameObject& root, const CoachDrive& drive) {
    auto& body = root.addComponent<engine::Rigidbody>();
    body.setMass(drive.mass);
    body.setCenterOfMass({0, drive.centerOfMassHeight, drive.centerOfMassZ});
    body.setDrag(drive.drag);
    body.setAngularDrag(0.5f);
    body.setInterpolation(engine::Rigidbody::Interpolation::Interpolate);
    return body;
}

GameObject& buildPlayerCoach(engine::Scene& scene, const CoachModel& coachModel, const CoachSounds& sounds) {
    const CoachDrive& drive = coachModel.drive;
    GameObject& root = scene.createObject(std::string(coachModel.name) + " Oyuncu");
    root.setTag(std::string(tags::Player));
    addCoachBody(root, drive);

    addInteriorCameras(root, coachModel); // first: the pivots are the root's first child
    GameObject& model = buildCoach(scene, coachModel, &root, CoachUse::Driven);
    addCoachDoors(model, coachModel);
    addCoachInterior(model, coachModel);
    seeThroughWindscreen(model);
    addCoachHull(root, coachModel);
    addCoachWheelColliders(root, coachModel, drive);
    addSensors(root, coachModel);
    addLamps(root, coachModel);
    addExteriorCamera(root, coachModel);
    addSteeringWheel(root, model);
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
    auto& contract = scene.system<CityContract>();
    contract.coach = root;
    contract.screen = handlesOf(dashboard);
    // From dusk to dawn the coach sets off with its lamps on; L still switches them.
    if (const auto* light = scene.findSystem<SceneDaylight>(); light && light->light.lampsOn)
        if (auto* vehicle = root.getComponent<VehicleManager>())
            vehicle->farBool = true;

    // Blows against the world: the bounce, the jolt and their sound from the front of the body.
    auto& impact = root.addComponent<CoachImpact>();
    auto& blow =
        child(root, "CarpismaSesi", {0, 1.2f, coachModel.length / 2}).addComponent<engine::AudioSource>();
    blow.playOnAwake = false;
    impact.ses = engine::Ref<engine::AudioSource>(&blow);
    impact.clip = sounds.impact;
    root.addComponent<SurfaceRolling>();
    return root;
}

engine::Template playerCoachTemplate(const CoachModel& coachModel, const CoachSounds& sounds) {
    return {std::string(coachModel.name) + " Oyuncu",
            [coachModel, sounds](engine::Scene& scene) -> GameObject& {
                return buildPlayerCoach(scene, coachModel, sounds);
            }};
}

} // namespace sefer::content
