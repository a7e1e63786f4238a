/*
 * Turns a built coach and its dashboard into a playable one by adding the trip's behaviours and
 * filling in their references. wireTripClasses runs the steps in order: painter, doors, vehicle
 * model, trip controller, sensors, boarding and hints, and last the buttons and keys. Later steps
 * read what earlier ones left, such as the Mapper on the model or the camera rig held by the trip
 * controller. The painter and door steps can also be called on their own for a coach without a
 * dashboard.
 */
#include "content/coach_trip_wiring.h"

#include "content/bind_operation.h"
#include "content/boarding_counter.h"
#include "content/bonus_control.h"
#include "content/coach_body.h"
#include "content/coach_keys.h"
#include "content/coach_templates.h"
#include "content/coach_views.h"
#include "content/livery_layout.h"
#include "content/park_lamps.h"
#include "content/player_coach.h"
#include "content/trip_hints.h"
#include "content/tyre_designs.h"

#include "bus/door_control.h"
#include "bus/park_sensor.h"
#include "bus/vehicle_controller.h"
#include "bus/vehicle_manager.h"
#include "garage/mapper.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "rewards/bonus_reklam_goster.h"
#include "state/scene_contract.h"

#include <string>

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

// Deduces T from the pointer, so that the assignments below need not spell out each component's
// type.
template <class T> engine::Ref<T> refTo(T* p) {
    return engine::Ref<T>(p);
}

// Gives a sound its own child object under the root. The root's own AudioSource, which the trip
// controller takes for rolanti, thus stays the one found on the root itself, and the sounds can
// overlap without sharing a source.
engine::AudioSource& voice(GameObject& root, const char* name) {
    GameObject& o = root.scene().createObject(name, &root);
    auto& source = o.addComponent<engine::AudioSource>();
    source.playOnAwake = false;
    return source;
}

/// The body object's own renderer, whose first slot the painter lights: the brake lamps, which glow
/// from the light map's tail lamps while the brake is held (slot 0), and the sill lines in the company
/// colour (slot 1).
void addLampPlates(GameObject& model, const CoachModel& s, const std::shared_ptr<engine::Material>& paint,
                   const std::shared_ptr<engine::Material>& colour) {
    auto& renderer = model.addComponent<engine::MeshRenderer>(brakeAndSillMesh(s), paint);
    // These are the very materials the body and the patch draw with, not copies, so whatever the
    // painter changes on them shows on the plates too. The order matters: slot 0 takes the paint,
    // slot 1 the company colour.
    renderer.setSharedMaterials({paint, colour});
    renderer.castShadows = false;
}

// Copies the drive's figures into the VehicleManager and connects it to the dashboard, lamps and
// wheels. The root must already carry the named parts and the model its "Tekerlekler", since the
// results of findChild are used at once.
VehicleManager& addVehicleModel(const CoachBuild& c) {
    const CoachDrive& d = c.drive;
    const CoachDashboard& ui = c.dashboard;
    auto& vm = c.root.addComponent<VehicleManager>();
    vm.m_aracSurusTipi = VehicleManager::aracSurusTipi(d.driveType);
    vm.surtunmeKuvveti = d.drag;
    vm.m_frenGucu = d.brakeTorque;
    vm.m_onTekerSayisi = d.steeredWheels;
    vm.m_OnTekerDonmeAcisi = d.steerAngle;
    vm.rearSteerRatio = d.rearSteerRatio;
    vm.audiClip = {c.sounds.brake};
    vm.digerAudioSource = refTo(&voice(c.root, "FrenSesi"));
    vm.yaylanma = d.spring;
    vm.sonumleme = d.damper;
    vm.suspansiyonKonumu = d.springTarget;
    vm.yakitDepo = d.tank;
    vm.kmBasiYakitHarcamasi = d.fuelPerUnit;
    // The gear tables are copied whole, with one top speed and one torque factor to a gear, so
    // both lists in the drive need the same length and order.
    vm.vitesBasiMaxHiz.assign(d.gearTopSpeeds.begin(), d.gearTopSpeeds.end());
    vm.vitesTorqCarpani.assign(d.gearTorqueFactors.begin(), d.gearTorqueFactors.end());
    vm.vitesCarpani = d.revStep;
    vm.gostergePaneli = true;
    vm.vitesText = refTo(ui.gear);
    vm.kmsayaciText = refTo(ui.speed);
    vm.hizGostergesi = refTo(ui.speedNeedle->getComponent<ui::RectTransform>());
    vm.devirGostergesi = refTo(ui.revNeedle->getComponent<ui::RectTransform>());
    vm.yakitGostergesi = refTo(ui.fuelNeedle->getComponent<ui::RectTransform>());
    vm.kamera = true;
    vm.isiklar = true;
    vm.far = c.root.findChild(coach_parts::kHeadlights)->ref();
    vm.stop = c.root.findChild(coach_parts::kStoplights)->ref();
    // Colliders and wheel objects are gathered in child order into two separate lists, so entry i
    // of both is the same wheel only while both parents keep the order of wheelCentres. With one
    // rear axle that is 0 front left, 1 front right, 2 rear left, 3 rear right. The second list
    // holds the "Teker" pivots rather than the tyres, which sit inset and would be moved off the
    // axle's end by a collider's pose.
    for (const auto& w : c.root.findChild(coach_parts::kWheels)->children())
        vm.m_wheelCol.push_back(refTo(w->getComponent<engine::WheelCollider>()));
    for (const auto& w : c.model.findChild("Tekerlekler")->children())
        vm.m_wheelMesh.push_back(w->ref());
    return vm;
}

// Fills in the trip controller from the coach's parts, sounds and dashboard. It looks up the
// Mapper on the model, so addCoachPainter has to run first, and takes the idling source from the
// root, which must have its AudioSource by now.
VehicleController& addTripController(const CoachBuild& c) {
    const CoachDashboard& ui = c.dashboard;
    auto& trip = c.root.addComponent<VehicleController>();
    trip.mapper = refTo(c.model.getComponent<Mapper>());
    trip.vitesGorsel = refTo(ui.direction);
    trip.vitesileri = ui.forward;
    trip.vitesgeri = ui.reverse;
    trip.sesKaynak = refTo(&voice(c.root, "MotorSesi"));
    trip.rolanti = refTo(c.root.getComponent<engine::AudioSource>());
    trip.motorAc = c.sounds.start;
    trip.motorKapat = c.sounds.stop;
    trip.ikramanons = c.sounds.chime;
    trip.kameraic = c.root.findChild(coach_parts::kInterior)->ref();
    trip.kameradis = c.root.findChild(coach_parts::kExterior)->ref();
    trip.oyuniciuyari = refTo(ui.notice);
    trip.wifiimage = refTo(ui.multimedia);
    trip.seferbittipanel = ui.result->ref();
    trip.canvas = ui.driving->ref();
    trip.onkapiBinmePos = c.root.findChild(coach_parts::kBoarding)->ref();
    trip.oyunsonmesaj = refTo(ui.resultMessage);
    trip.dikizAynasiUI = ui.mirror->ref();
    // The glass on the dashboard shows what the camera at the tail draws.
    const GameObject* mirrorCamera = c.root.findChild(coach_parts::kMirrorCamera);
    // The texture is taken over once, here, so the mirror camera must already have its target;
    // giving the camera another one later would not reach the image by itself.
    ui.mirrorImage->renderTexture = mirrorCamera->getComponent<engine::Camera>()->targetTexture;
    return trip;
}

// Connects every button to its operation, then hands the same buttons to the keyboard bindings. It
// comes after addTripController because the views take their camera rig from the trip's kameradis.
void bindControls(const CoachBuild& c, VehicleController& trip, DoorControl& doors, VehicleManager& vehicle) {
    const CoachDashboard& ui = c.dashboard;
    using VC = VehicleController;
    bindOperation(ui.engine->onClick, trip, &VC::MotorAcKapa, "MotorAcKapa");
    // The front door opens door 1 and tells the trip that it was opened.
    bindOperation(ui.frontDoor->onClick, doors, &DoorControl::OpenCloseDoor1, "OpenCloseDoor1");
    bindOperation(ui.frontDoor->onClick, trip, &VC::KapiAcilma, "KapiAcilma");
    bindOperation(ui.middleDoor->onClick, doors, &DoorControl::OpenCloseDoor2, "OpenCloseDoor2");
    bindOperation(ui.driverDoor->onClick, doors, &DoorControl::OpenCloseDoor3, "OpenCloseDoor3");
    bindOperation(ui.gearDirection->onClick, trip, &VC::Vites, "Vites");
    // The camera control steps through three views; the trip controller's own switch is the step into
    // and out of the driver's seat.
    auto& views = c.root.addComponent<CoachViews>();
    views.trip = engine::Ref<VehicleController>(&trip);
    views.rig = trip.kameradis;
    views.focus = c.root.findChild(coach_parts::kFocus)->ref();
    // The rig's place as it was built becomes the chase view, so it has to be read before anything
    // moves the rig.
    views.chase = views.rig->transform().localPosition();
    // Measured from the coach's ground point with z forward: 8 metres above the roof height and 15
    // behind the tail. A coach 3.5 high and 12 long gives (0, 11.5, -21).
    views.highChase = {0, c.coachModel.height + 8.0f, -c.coachModel.length / 2 - 15};
    bindOperation(ui.camera->onClick, views, &CoachViews::Next, "Next");
    bindOperation(ui.refreshment->onClick, trip, &VC::IkramYap, "IkramYap");
    bindOperation(ui.media->onClick, trip, &VC::WifiAc, "WifiAc");
    bindOperation(ui.assistance->onClick, trip, &VC::YolYardim, "YolYardim");
    bindOperation(ui.carryOn->onClick, trip, &VC::DevamEt, "DevamEt");

    // The brake is a pedal: held down from press to release.
    bindOperation(ui.brake->onPress, trip, &VC::FrenYap, "FrenYap", true);
    bindOperation(ui.brake->onRelease, trip, &VC::FrenYap, "FrenYap", false);

    // Sits on the result panel and not on the bonus button, because the button itself is switched
    // off below; the control reference is its way to the button.
    auto& bonus = ui.result->addComponent<BonusControl>();
    bonus.control = ui.bonus->gameObject().ref();
    engine::Ref<BonusControl> bonusRef(&bonus);
    // The handler keeps a checked reference instead of a bare one, as the button's event may
    // outlive the component. When there is no bonus to hand, bonus() gives null and the click does
    // nothing.
    ui.bonus->onClick.add("BonusReklamGoster.Bonus", [bonusRef] {
        if (bonusRef)
            if (BonusReklamGoster* b = bonusRef->bonus())
                b->Bonus();
    });
    ui.bonus->gameObject().setActive(false);

    // Designated initialisers must follow the order in which the struct declares its members, so a
    // new key goes in at its declared place. The lights have no button in this list and get a
    // callback instead, which checks that the vehicle still exists.
    c.root.addComponent<CoachKeys>().bindings = coachKeyBindings({.engine = ui.engine,
                                                                  .frontDoor = ui.frontDoor,
                                                                  .middleDoor = ui.middleDoor,
                                                                  .driverDoor = ui.driverDoor,
                                                                  .gearDirection = ui.gearDirection,
                                                                  .camera = ui.camera,
                                                                  .brake = ui.brake,
                                                                  .refreshment = ui.refreshment,
                                                                  .media = ui.media,
                                                                  .assistance = ui.assistance,
                                                                  .carryOn = ui.carryOn,
                                                                  .lights = [vm = refTo(&vehicle)] {
                                                                      if (vm)
                                                                          vm->toggleLights();
                                                                  }});
}

/// A park sensor on each corner trigger, and beside it the lamp that shows it on the screen.
void addSensorLamps(const CoachBuild& c, VehicleController& trip) {
    // Sensors and lamps are matched by index: the trigger named kSensorNames[k] drives
    // ui.sensorLamps[k], so the two lists must keep the same order. All the sensors share one beep
    // source, while ParkedLamps collects the same lamps together with their panel.
    const CoachDashboard& ui = c.dashboard;
    engine::AudioSource& beep = voice(c.root, "SensorSesi");
    auto& moment = c.root.addComponent<ParkedLamps>();
    moment.trip = refTo(&trip);
    moment.panel = ui.sensors->ref();
    moment.parked = refTo(ui.parked);
    GameObject& sensors = *c.root.findChild(coach_parts::kSensors);
    for (std::size_t k = 0; k < kSensorNames.size(); ++k) {
        GameObject& sensor = *sensors.findChild(kSensorNames[k]);
        sensor.addComponent<ParkSensor>();
        auto& lamp = sensor.addComponent<SensorLamp>();
        lamp.lamp = refTo(ui.sensorLamps[k]);
        lamp.trip = refTo(&trip);
        lamp.voice = refTo(&beep);
        lamp.tone = c.sounds.sensor;
        moment.lamps.push_back(refTo(ui.sensorLamps[k]));
    }
}

} // namespace

// Makes the coach repaintable and returns its painter; both the showroom stand and the trip use
// it. The model must come from buildCoach, as the body, the patch and the wheels are looked up by
// the names given there. The Mapper receives the materials those parts already draw with, so
// painting through it shows on the coach without reassigning them.
Mapper& addCoachPainter(GameObject& model, const CoachModel& coachModel) {
    GameObject& body = *model.findChild(names::Govde);
    GameObject& patch = *model.findChild(names::Yama);
    const auto paint = body.getComponent<engine::MeshRenderer>()->sharedMaterial();
    const auto colour = patch.getComponent<engine::MeshRenderer>()->sharedMaterial();
    addLampPlates(model, coachModel, paint, colour);

    auto& mapper = model.addComponent<Mapper>();
    // At this point the texture is the default livery that buildCoach painted, so that is the skin
    // the Mapper starts from.
    mapper.skin = paint->mainTexture();
    mapper.mainMaterial = paint;
    mapper.ColorMaterial = colour;
    mapper.otobusMarka = std::string(coachModel.name);
    mapper.lightMapTexture = brakeLightMap();
    mapper.isPlayer = true;
    // One tyre material for every wheel, so that the chosen design dresses all of them.
    mapper.lastik = engine::Material::copy(
        *model.findChild("Tekerlekler/Teker/Lastik")->getComponent<engine::MeshRenderer>()->sharedMaterial());
    // The tyre starts plain; a design from lastikler is laid on it later by index.
    mapper.lastik->setMainTexture(nullptr);
    mapper.lastikler = tyreDesigns();
    // Until here the tyres use the one material that every coach in the scene shares. Swapping in
    // the copy on each wheel keeps a chosen design off the other coaches.
    for (const auto& wheel : model.findChild("Tekerlekler")->children())
        wheel->findChild("Lastik")->getComponent<engine::MeshRenderer>()->setSharedMaterial(mapper.lastik);
    return mapper;
}

// Puts the door control on the model and its voice on the root. The objects "Kapi1" to "Kapi3"
// must already hang under the model; buildCoach does not make them.
DoorControl& addCoachDoorControl(GameObject& root, GameObject& model, const CoachModel& coachModel,
                                 const CoachSounds& sounds) {
    auto& doors = model.addComponent<DoorControl>();
    // The two tables let one loop fill fields that have separate names. Doors count from 1 and the
    // tables from 0, so door 3 uses entry 2: Door3 and Door3_lastPos.
    engine::Ref<engine::GameObject>* slots[] = {&doors.Door1, &doors.Door2, &doors.Door3};
    glm::vec3* open[] = {&doors.Door1_lastPos, &doors.Door2_lastPos, &doors.Door3_lastPos};
    for (int d = 1; d <= 3; ++d) {
        *slots[d - 1] = model.findChild("Kapi" + std::to_string(d))->ref();
        *open[d - 1] = doorTravel(coachModel, d).open;
    }
    doors.kapiSesKaynak = refTo(&voice(root, "KapiSesi"));
    doors.kapises = sounds.door;
    return doors;
}

// The order is part of the contract. The painter goes first because the trip controller looks up
// its Mapper, and the controls go last because they need the trip, the doors and the vehicle. Call
// it once for a coach, since each call adds a fresh set of components.
void wireTripClasses(const CoachBuild& c) {
    addCoachPainter(c.model, c.coachModel);
    DoorControl& doors = addCoachDoorControl(c.root, c.model, c.coachModel, c.sounds);
    VehicleManager& vehicle = addVehicleModel(c);
    VehicleController& trip = addTripController(c);
    trip.iptalpanel = c.dashboard.cancelled->ref();
    addSensorLamps(c, trip);
    auto& boarding = c.root.addComponent<BoardingCounter>();
    boarding.trip = refTo(&trip);
    boarding.label = refTo(c.dashboard.boarding);
    auto& hints = c.root.addComponent<TripHints>();
    hints.trip = refTo(&trip);
    hints.doors = refTo(&doors);
    hints.box = c.dashboard.hint->ref();
    hints.text = refTo(c.dashboard.hintText);
    bindControls(c, trip, doors, vehicle);
}

} // namespace sefer::content
