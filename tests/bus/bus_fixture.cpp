/*
 * Builds a small city and a drivable coach in code, so that bus components can be tested in a real
 * engine with a null renderer, injected input and a preference store that records its saves. The
 * route and model go into the preferences, a city's builder is registered in the catalogue and its
 * scene loaded, and the placement component in that scene receives the coach template. After two
 * engine steps the coach is read back from the placement as a bundle of pointers. The template
 * fills by hand the references between components, so a new field that a component needs has to be
 * wired there as well.
 */
#include "bus/bus_fixture.h"

#include "bus/ai_human.h"
#include "bus/door_control.h"
#include "bus/oyun_basla_otobus.h"
#include "bus/park_sensor.h"
#include "bus/vehicle_controller.h"
#include "bus/vehicle_manager.h"
#include "garage/mapper.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "state/coach_models.h"
#include "state/keys.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"

#include <cmath>

namespace sefer::test {

using engine::GameObject;
using engine::Ref;

// Keeps one list of keys per accepted save, in the order of the changes and without their values,
// so a test can tell how many saves there were and what each carried. With refuseNext at 2 the
// next two calls fail and leave no list; the third is recorded.
bool RecordingStore::save(std::span<const engine::PreferenceEntry> changes) {
    if (refuseNext > 0) {
        --refuseNext;
        return false;
    }
    std::vector<std::string> keys;
    for (const auto& c : changes)
        keys.push_back(c.key);
    saves.push_back(std::move(keys));
    return true;
}

const CoachModel& rigModel() {
    // Needs a model of this name in the coach table, since the result of the lookup is
    // dereferenced directly. The mass, wheels, brakes, gears and tank of the test coach come from
    // it.
    return *findCoachModel("Serta");
}

GameObject& Coach::find(const std::string& path) const {
    GameObject* o = root->findChild(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
}

namespace {

// The rectangle is in place before the widget is attached to the same object.
template <class T> T& labelled(engine::Scene& scene, GameObject& parent, const std::string& name) {
    GameObject& o = scene.createObject(name, &parent);
    o.addComponent<engine::ui::RectTransform>();
    return o.addComponent<T>();
}

GameObject& child(engine::Scene& scene, GameObject& parent, const std::string& name, glm::vec3 at = {}) {
    GameObject& o = scene.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    return o;
}

} // namespace

// The store is provided as the engine's general preference store, and the cast back to the
// recording type holds because that very type is created here. The clip is 4410 samples at 44100
// Hz, a tenth of a second.
BusWorld::BusWorld()
    : prefs(static_cast<RecordingStore&>(
          engine.provide<engine::PreferenceStore>(std::make_unique<RecordingStore>()))),
      input(engine.provide(std::make_unique<engine::Input>(engine, engine::InputSource::Injected))),
      clip(std::make_shared<engine::AudioClip>("tik", std::vector<float>(4410, 0.1f), 1, 44100)) {
    engine.log().setEcho(false);
    engine.provide(engine::Renderer::createNull(engine.log()));
    // An empty loading scene, so that code which leaves for it lands in a registered scene with
    // nothing in it.
    engine.catalogue().add(scenes::Yukleme, "Yukleme", [](engine::Scene&) {});
}

void BusWorld::simulate(double seconds) {
    // Rounded, not truncated: a quotient that floating point leaves just below a whole number
    // would otherwise lose a step.
    const auto steps = static_cast<int>(std::lround(seconds / engine::Time::kFixedDeltaTime));
    for (int k = 0; k < steps; ++k)
        step();
}

// Only writes preferences; no scene is loaded and a coach already standing in one is not touched.
void BusWorld::trip(int from, int to, const std::string& model) {
    prefs.setInt(keys::Baslangic, from);
    prefs.setInt(keys::Bitis, to);
    prefs.setString(keys::Otobus, model);
}

// The builder runs after this function has returned, perhaps several times, so it holds its own
// copy of the options and a share in the sound. Coaches built from one template play the same clip
// object.
engine::Template BusWorld::coachTemplate(const RigOptions& rig) {
    auto sound = std::make_shared<engine::AudioClip>("ses", std::vector<float>(2205, 0.2f), 1, 44100);
    return {
        "TestOtobus", [rig, sound](engine::Scene& scene) -> GameObject& {
            const CoachModel& model = rigModel();
            const CoachDrive& d = model.drive;
            GameObject& root = scene.createObject("TestOtobus");
            root.setTag(std::string(tags::Player));
            auto& body = root.addComponent<engine::Rigidbody>();
            body.setMass(d.mass);
            body.setCenterOfMass({0, d.centerOfMassHeight, d.centerOfMassZ});
            body.setDrag(d.drag);
            root.addComponent<engine::AudioSource>().setClip(sound);
            auto& vm = root.addComponent<VehicleManager>();
            auto& vc = root.addComponent<VehicleController>();

            GameObject& yaw = child(scene, root, "KameraYaw", {0, 2, 0});
            child(scene, yaw, "KameraPitch");

            GameObject& shell = child(scene, root, "Kaporta");
            auto& mapper = shell.addComponent<Mapper>();
            mapper.otobusMarka = std::string(model.name);
            mapper.isPlayer = true;
            mapper.skin = engine::Texture::create(4, 4);
            auto& doors = shell.addComponent<DoorControl>();
            // Front, middle and rear door, in the coach body's own space. The open position lies
            // 0.2 further out and 1 further back: the front door goes from (1.3, 1, 4.5) to (1.5,
            // 1, 3.5).
            const glm::vec3 closed[] = {{1.3f, 1, 4.5f}, {1.3f, 1, 0}, {1.3f, 1, -4}};
            for (int k = 0; k < 3; ++k) {
                GameObject& door = child(scene, shell, "Kapi" + std::to_string(k + 1), closed[k]);
                const glm::vec3 open = closed[k] + glm::vec3(0.2f, 0, -1.0f);
                (k == 0 ? doors.Door1 : k == 1 ? doors.Door2 : doors.Door3) = door.ref();
                (k == 0 ? doors.Door1_lastPos : k == 1 ? doors.Door2_lastPos : doors.Door3_lastPos) = open;
            }
            GameObject& doorSound = child(scene, shell, "KapiSesi");
            doors.kapiSesKaynak = &doorSound.addComponent<engine::AudioSource>();
            doors.kapises = sound;

            // Reaches from 0.5 to 2.9 in height and 6 to either end, so its underside stays above
            // the ground the wheels roll on.
            child(scene, root, "Govde")
                .addComponent<engine::BoxCollider>(glm::vec3(2.5f, 2.4f, 12), glm::vec3(0, 1.7f, 0));

            // Front axle first. A count other than 3 gives the two-axle coach.
            std::vector<float> axles{4.0f, -2.5f};
            if (rig.axles == 3)
                axles = {4.0f, -1.8f, -3.2f};
            GameObject& meshes = child(scene, root, "TekerMeshleri");
            int n = 0;
            for (float z : axles)
                for (float side : {-1.0f, 1.0f}) {
                    // Numbered axle by axle, the negative x side first: 0 and 1 in front, then 2
                    // and 3, and 4 and 5 with a third axle. Collider and mesh are appended in the
                    // same turn, so equal indices in the two lists mean the same wheel.
                    GameObject& w = child(scene, root, "Teker" + std::to_string(n), {side * 1.05f, 0.65f, z});
                    auto& wheel = w.addComponent<engine::WheelCollider>();
                    wheel.setRadius(d.wheelRadius);
                    vm.m_wheelCol.emplace_back(&wheel);
                    vm.m_wheelMesh.push_back(child(scene, meshes, "TekerMesh" + std::to_string(n)).ref());
                    ++n;
                }
            const glm::vec3 corners[] = {
                {-1.1f, 0.6f, 5.5f}, {1.1f, 0.6f, 5.5f}, {-1.1f, 0.6f, -5.5f}, {1.1f, 0.6f, -5.5f}};
            for (int k = 0; k < 4; ++k) {
                GameObject& sensor = child(scene, root, "Sensor" + std::to_string(k), corners[k]);
                // Triggers, so they report contact without pushing anything away; a solid box here
                // would add to the coach's collision shape.
                sensor.addComponent<engine::BoxCollider>(glm::vec3(0.3f)).setTrigger(true);
                sensor.addComponent<ParkSensor>();
            }
            // Level with the front door along the coach and on the ground, 0.35 outside the side
            // of the body box at x = 1.25.
            vc.onkapiBinmePos = child(scene, root, "BinmeNoktasi", {1.6f, 0, 4.5f}).ref();

            // The number is carried over as it is, so the drive types in the coach table have to
            // be numbered like this enumeration.
            vm.m_aracSurusTipi = VehicleManager::aracSurusTipi(d.driveType);
            vm.surtunmeKuvveti = d.drag;
            vm.m_frenGucu = d.brakeTorque;
            vm.m_onTekerSayisi = d.steeredWheels;
            vm.m_OnTekerDonmeAcisi = d.steerAngle;
            vm.yaylanma = d.spring;
            vm.sonumleme = d.damper;
            vm.suspansiyonKonumu = d.springTarget;
            // An option left empty falls back to the model's own figure, so a test states only
            // what it is about, such as a nearly empty tank.
            vm.yakitDepo = rig.tank.value_or(d.tank);
            vm.kmBasiYakitHarcamasi = rig.fuelPerUnit.value_or(d.fuelPerUnit);
            // The gear speeds and the multipliers are overridden separately: giving one list keeps
            // the model's for the other.
            vm.vitesBasiMaxHiz =
                rig.gearSpeeds.value_or(std::vector<float>(d.gearTopSpeeds.begin(), d.gearTopSpeeds.end()));
            vm.vitesTorqCarpani = rig.gearMultipliers.value_or(
                std::vector<float>(d.gearTorqueFactors.begin(), d.gearTorqueFactors.end()));
            vm.vitesCarpani = d.revStep;
            vm.gostergePaneli = true;
            vm.audiClip = {sound};

            GameObject& ui = child(scene, root, "Arayuz");
            vm.kmsayaciText = &labelled<engine::ui::Text>(scene, ui, "HizYazisi");
            vm.vitesText = &labelled<engine::ui::Text>(scene, ui, "VitesYazisi");
            vm.hizGostergesi = &child(scene, ui, "HizIbresi").addComponent<engine::ui::RectTransform>();
            vm.devirGostergesi = &child(scene, ui, "DevirIbresi").addComponent<engine::ui::RectTransform>();
            vm.yakitGostergesi = &child(scene, ui, "YakitIbresi").addComponent<engine::ui::RectTransform>();
            vm.digerAudioSource = &child(scene, root, "FrenSesi").addComponent<engine::AudioSource>();
            vm.isiklar = true;
            vm.far = child(scene, root, "Farlar").ref();
            vm.stop = child(scene, root, "StopLambalari").ref();

            vc.mapper = &mapper;
            vc.oyuniciuyari = &labelled<engine::ui::Text>(scene, ui, "Uyari");
            vc.wifiimage = &labelled<engine::ui::Image>(scene, ui, "WifiGosterge");
            vc.vitesGorsel = &labelled<engine::ui::Image>(scene, ui, "VitesGosterge");
            vc.vitesileri = engine::Texture::create(1, 1);
            vc.vitesgeri = engine::Texture::create(1, 1);
            // The panel is switched off once its text exists; the text stays reachable through the
            // reference while the panel is hidden.
            GameObject& result = child(scene, ui, "SonucPaneli");
            vc.oyunsonmesaj = &labelled<engine::ui::Text>(scene, result, "SonucMesaji");
            result.setActive(false);
            vc.seferbittipanel = result.ref();
            vc.canvas = child(scene, ui, "Kontroller").ref();
            GameObject& mirror = child(scene, ui, "DikizAynasi");
            mirror.setActive(false);
            vc.dikizAynasiUI = mirror.ref();
            // The inside camera and the mirror camera below it both start switched off, and the
            // outside one stays on. Activating the inside camera alone leaves the mirror camera
            // off, as that has its own switch.
            GameObject& inside = child(scene, root, "KameraIc");
            child(scene, inside, "AynaKamera").setActive(false);
            inside.setActive(false);
            vc.kameraic = inside.ref();
            vc.kameradis = child(scene, root, "KameraDis").ref();
            vc.sesKaynak = &child(scene, root, "SesKaynak").addComponent<engine::AudioSource>();
            auto& idle = child(scene, root, "Rolanti").addComponent<engine::AudioSource>();
            idle.setEnabled(false);
            vc.rolanti = &idle;
            vc.motorAc = vc.motorKapat = vc.ikramanons = sound;
            return root;
        }};
}

// Registers the city under its plate's scene index, loads it and returns its coach. The builder
// owns copies of the options and of the template, so the caller's may go out of scope.
Coach BusWorld::loadCity(int plate, const CityOptions& city, const RigOptions& rig) {
    const engine::Template coachT = coachTemplate(rig);
    engine.catalogue().add(
        scenes::cityIndex(plate), scenes::cityName(plate), [city, coachT](engine::Scene& scene) {
            // One unit thick with its middle at −0.5, which puts the surface at height 0.
            scene.createObject("Zemin").addComponent<engine::BoxCollider>(glm::vec3(1000, 1, 1000),
                                                                          glm::vec3(0, -0.5f, 0));
            GameObject& start = scene.createObject(std::string(names::BaslangicNoktasi));
            start.transform().setPosition(city.start);
            GameObject& arrival = scene.createObject(std::string(names::VarisNoktasi));
            arrival.transform().setPosition(city.arrival);

            GameObject& peron = scene.createObject(std::string(names::Peron));
            peron.setTag(std::string(tags::Peron));
            for (std::size_t k = 0; k < city.zones.size(); ++k) {
                GameObject& zone = child(scene, peron, "PeronAlani" + std::to_string(k + 1), city.zones[k]);
                zone.setTag(std::string(tags::Peron));
                zone.addComponent<engine::BoxCollider>(glm::vec3(4, 2, 4)).setTrigger(true);
            }

            GameObject& group = scene.createObject(std::string(names::Yolcular));
            for (int k = 0; k < city.passengers; ++k) {
                // The queue runs towards negative z, 1.5 apart: the third passenger stands 3
                // behind the first.
                GameObject& p =
                    child(scene, group, "Yolcu", city.passengerStart + glm::vec3(0, 0, -1.5f * float(k)));
                p.setTag(std::string(tags::AIHuman));
                p.addComponent<engine::Animator>().setBool("yurume", false);
                p.addComponent<AIHuman>();
            }
            for (const auto& [name, points] : {std::pair{"YolYardımGidiş", city.assistanceGidis},
                                               std::pair{"YolYardımDönüş", city.assistanceDonus}}) {
                // An empty list still gets its holder, so a lookup by name finds an object without
                // children. The points become children in the order of the list.
                GameObject& holder = scene.createObject(name);
                for (const glm::vec3& at : points)
                    child(scene, holder, "YardimNoktasi", at);
            }

            GameObject& panel = scene.createObject("OtobusYok");
            auto& notice = labelled<engine::ui::Text>(scene, panel, "OtobusYokYazisi");
            panel.setActive(false);

            auto& placement = scene.createObject("Yerlestirme").addComponent<OyunBaslaOtobus>();
            // The same template for all four models: whichever the placement picks, the coach has
            // the rig described above.
            placement.lionsCoach = placement.setra = placement.travego = placement.starliner = coachT;
            placement.baslangic = start.ref();
            placement.bitis = arrival.ref();
            placement.peron = peron.ref();
            placement.aihumans = group.ref();
            placement.modelYokPaneli = panel.ref();
            placement.modelYokYazisi = &notice;
            // Comes last, so a test's own additions can find and change everything the city
            // already holds.
            if (city.extra)
                city.extra(scene);
        });
    engine.loadScene(scenes::cityIndex(plate));
    // The builder hands over only templates, so the coach exists once the placement has made it;
    // it is looked up after these steps and not straight after the load.
    step();
    step();
    return coach();
}

// Gives a default Coach when the scene has no placement or the placement holds no coach, as when
// the model is missing, so a test can check for that.
Coach BusWorld::coach() {
    Coach c;
    auto* placement = engine.activeScene().findObjectOfType<OyunBaslaOtobus>(true);
    if (!placement || !placement->otobus())
        return c;
    c.root = placement->otobus();
    c.vm = c.root->getComponent<VehicleManager>();
    c.vc = c.root->getComponent<VehicleController>();
    // Searched below the root because the mapper and the doors sit on the body shell, a child of
    // the coach.
    c.mapper = c.root->getComponentInChildren<Mapper>(true);
    c.doors = c.root->getComponentInChildren<DoorControl>(true);
    return c;
}

} // namespace sefer::test
