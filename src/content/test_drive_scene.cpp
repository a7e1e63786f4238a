// The test-drive yard (7): a two-lane road through open country with the traffic of a city running on it,
// and beside it the yard's own road, where the coach on show in the garage is driven with the six-wheel
// drive model: a toll booth ahead of it, a wall behind it to reverse up to, its controls on screen and on
// the keys, and the way back to the garage.

#include "bus/movement.h"
#include "content/bind_operation.h"
#include "content/city_kit.h"
#include "content/coach_dashboard.h"
#include "content/coach_keys.h"
#include "content/pause_menu.h"
#include "content/player_coach.h"
#include "content/scene_look.h"
#include "content/scenes.h"
#include "content/test_drive_coach.h"
#include "content/test_drive_gauge.h"
#include "content/traffic/traffic_yard.h"
#include "content/traffic_starter.h"
#include "content/ui_kit.h"
#include "menu/button_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/random.h"
#include "platform/core/template.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "state/coach_models.h"
#include "state/coach_screen_contract.h"
#include "state/extra_keys.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/menu_contract.h"
#include "state/scene_contract.h"
#include "state/test_drive_contract.h"

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

void place(GameObject& o, glm::vec3 position, std::shared_ptr<engine::Mesh> mesh,
           std::shared_ptr<engine::Material> material) {
    o.transform().setPosition(position);
    o.addComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

// The yard is driven at midday: its own hour keeps sky and sun a little above full daylight.
constexpr float kYardHour = 12;

// clang-format off
/// The yard's road runs beside the traffic's, along z:
constexpr float kYardX = 45;        ///< its middle
constexpr float kYardFrom = -60;    ///< its ends
constexpr float kYardTo = 140;
constexpr float kWallZ = -35;       ///< the wall across it, behind the coach
constexpr float kCoachZ = -12;      ///< the coach's middle at the start
constexpr float kBoothZ = 45;       ///< the toll booth
// clang-format on

void addRoad(engine::Scene& scene) {
    const float length = 2 * traffic_yard::kRouteEnd + 80;
    GameObject& ground = scene.createObject("Cimen");
    place(ground, {0, -0.02f, 0}, engine::makePlaneMesh({600, 600}), litMaterial({0.36f, 0.52f, 0.27f, 1}));
    // The field is solid ground under the coach's wheels wherever it goes.
    ground.addComponent<engine::BoxCollider>(glm::vec3(600, 1, 600), glm::vec3(0, -0.5f, 0));
    place(scene.createObject("Asfalt"), {0, 0.0f, 0}, engine::makeBoxMesh({8.5f, 0.04f, length}),
          litMaterial({0.22f, 0.23f, 0.25f, 1}));
    const auto paint = litMaterial({0.92f, 0.92f, 0.88f, 1});
    const auto dash = engine::makeBoxMesh({0.15f, 0.05f, 3.0f});
    for (float z = -length / 2 + 4; z < length / 2; z += 9)
        place(scene.createObject("OrtaCizgi"), {0, 0.01f, z}, dash, paint);
    const auto edge = engine::makeBoxMesh({0.15f, 0.05f, length});
    for (float x : {-4.0f, 4.0f})
        place(scene.createObject("KenarCizgisi"), {x, 0.01f, 0}, edge, paint);
}

/// The yard's own road with its markings, the wall at its near end and the toll booth across it.
void addYard(engine::Scene& scene, const CityKit& kit) {
    GameObject& yard = scene.createObject("Saha");
    const float length = kYardTo - kYardFrom;
    const float middle = (kYardTo + kYardFrom) / 2;
    makeSolid(placeShape(scene, &yard, "SahaAsfalti", {kYardX, 0.0f, middle},
                         {city::kRoadWidth + 4, 0.04f, length}, kit.cube, kit.asphalt));
    for (float side : {-1.0f, 1.0f})
        placeShape(scene, &yard, "SahaCizgisi",
                   {kYardX + side * (city::kRoadWidth / 2 + 1.5f), 0.025f, middle}, {0.15f, 0.02f, length},
                   kit.cube, kit.paint);
    makeSolid(placeShape(scene, &yard, "Duvar", {kYardX, 1.5f, kWallZ}, {city::kRoadWidth + 6, 3, 0.6f},
                         kit.cube, kit.concrete));
    addTollBooth(scene, kit, {kYardX, 0, kBoothZ}, 1);
    // A fence round the field, so that a coach driven off across the grass stops at its edge.
    constexpr float kEdge = 290;
    for (const float side : {-1.0f, 1.0f}) {
        makeSolid(placeShape(scene, &yard, "Cit", {side * kEdge, 0.75f, 0}, {0.4f, 1.5f, 2 * kEdge}, kit.cube,
                             kit.concrete));
        makeSolid(placeShape(scene, &yard, "Cit", {0, 0.75f, side * kEdge}, {2 * kEdge, 1.5f, 0.4f}, kit.cube,
                             kit.concrete));
    }
}

void addTrees(engine::Scene& scene) {
    // The same trees every visit: the yard's own seed. The far side of the yard is left open.
    engine::Random random(7);
    const auto trunk = engine::makeCylinderMesh(0.25f, 2.2f, 10);
    const auto crown = engine::makeSphereMesh(1.6f, 14, 10);
    const auto bark = litMaterial({0.40f, 0.28f, 0.18f, 1});
    const auto leaves = litMaterial({0.20f, 0.42f, 0.20f, 1});
    for (int i = 0; i < 40; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const glm::vec3 at{side * random.range(9.0f, 30.0f), 0, random.range(-110.0f, 110.0f)};
        GameObject& tree = scene.createObject("Agac");
        tree.transform().setPosition(at);
        place(scene.createObject("Govde", &tree), at + glm::vec3(0, 1.1f, 0), trunk, bark);
        place(scene.createObject("Yaprak", &tree), at + glm::vec3(0, 3.2f, 0), crown, leaves);
    }
}

/// The model on show in the garage when its test-drive button was pressed; else the chosen one.
const CoachModel& coachOnShow(const engine::PreferenceStore& prefs) {
    for (const std::string_view key : {keys::own::TestSurusuOtobus, keys::Otobus})
        if (const CoachModel* model = findCoachModel(prefs.getString(key)))
            return *model;
    return starterCoach();
}

/// The screen: the coach's controls in the look of the trip's dashboard, the speed, the gear picture on
/// the gear control, the sensor indicator, the resolution presets, the key help and the way back.
struct Screen {
    CoachDashboard controls; ///< the trip's on-screen controls, without the trip's own
    ui::Button* back;
    ui::Button* resolution[3];
    ui::Image* sensor;
    ui::Text* speed;
    ui::Text* keysHelp;
};

Screen addScreen(engine::Scene& scene, const CoachModel& model) {
    Screen s{};
    GameObject& canvas = makeCanvas(scene, "TestSurusuEkrani");
    // The keys and the pad drive the coach here; only the pause menu takes the focus.
    setFocusReach(canvas, false);
    ui::Image& bar = makePanel(canvas, "BaslikKutusu", {{0, 1}, {330, -70}, {580, 100}}, palette::kPanel, 24);
    makeLabel(bar.gameObject(), "Baslik", "Test Sürüşü: " + std::string(model.name),
              {{0.5f, 0.5f}, {0, 0}, {560, 90}}, 40, ui::TextAnchor::MiddleCenter, true, palette::kAmber);
    // Beside the title: the pause control sits under it.
    s.back = &makeButton(canvas, controls::GeriButonu, "Garaja Dön", {{0, 1}, {820, -70}, {320, 96}},
                         palette::kSlate);

    ui::Image& gauge = makePanel(canvas, "HizKutusu", {{0.5f, 0}, {0, 95}, {340, 110}}, palette::kPanel, 30);
    s.speed =
        &makeLabel(gauge.gameObject(), coach_screen::HizYazisi, "0 KM/H", {{0.5f, 0.5f}, {0, 0}, {320, 90}},
                   52, ui::TextAnchor::MiddleCenter, true, palette::kWhite);

    ui::Image& sensor = makePanel(canvas, test_drive_screen::ParkSensoruGostergesi,
                                  {{0.5f, 1}, {0, -175}, {380, 84}}, {0, 1, 0, 1}, 42);
    makeLabel(sensor.gameObject(), "ParkSensoruYazisi", "Park Sensörü", {{0.5f, 0.5f}, {0, 0}, {360, 70}}, 36,
              ui::TextAnchor::MiddleCenter, true, palette::kNight);
    sensor.gameObject().setActive(false);
    s.sensor = &sensor;

    // The driving controls, shown or hidden by the settings; the presets and the way back stay.
    addCoachControls(canvas, s.controls, CoachScreen::TestDrive);
    const char* presets[] = {"Düşük", "Orta", "Pencere"};
    for (int i = 0; i < 3; ++i)
        s.resolution[i] =
            &makeButton(canvas, test_drive_screen::CozunurlukButonu + std::to_string(i + 1), presets[i],
                        {{1, 1}, {-345.0f - 180.0f * float(i), -60}, {165, 80}}, palette::kCard, 24);
    s.keysHelp = &addKeysHelp(canvas, {});
    return s;
}

void wire(Movement& m, const Screen& s, ButtonManager& manager) {
    const CoachDashboard& c = s.controls;
    m.vitesileri = makeGearPicture(true);
    m.vitesgeri = makeGearPicture(false);
    m.vitesResim = engine::Ref<ui::Image>(c.direction);
    c.direction->texture = m.vitesileri;
    m.parkSensoruImage = engine::Ref<ui::Image>(s.sensor);

    bindOperation(c.engine->onClick, m, &Movement::MotorBaslat, "MotorBaslat");
    bindOperation(c.frontDoor->onClick, m, &Movement::OpenCloseDoor1, "OpenCloseDoor1");
    bindOperation(c.middleDoor->onClick, m, &Movement::OpenCloseDoor2, "OpenCloseDoor2");
    bindOperation(c.driverDoor->onClick, m, &Movement::OpenCloseDoor3, "OpenCloseDoor3");
    bindOperation(c.gearDirection->onClick, m, &Movement::VitesDegistir, "VitesDegistir");
    bindOperation(c.camera->onClick, m, &Movement::Kamera, "Kamera");
    // The brake is a pedal: pressed while held.
    bindOperation(c.brake->onPress, m, &Movement::FrenYap, "FrenYap", 1);
    bindOperation(c.brake->onRelease, m, &Movement::FrenYap, "FrenYap", 0);
    for (int i = 0; i < 3; ++i)
        bindOperation(s.resolution[i]->onClick, m, &Movement::SetR, "SetR", i + 1);
    bindOperation(s.back->onClick, manager, &ButtonManager::OtobusYoneticisi, "OtobusYoneticisi");

    const CoachControls keys{.engine = c.engine,
                             .frontDoor = c.frontDoor,
                             .middleDoor = c.middleDoor,
                             .driverDoor = c.driverDoor,
                             .gearDirection = c.gearDirection,
                             .camera = c.camera,
                             .brake = c.brake,
                             .back = s.back};
    m.gameObject().addComponent<CoachKeys>().bindings = coachKeyBindings(keys);
    s.keysHelp->text = keysHelp(operationsOf(keys));

    auto& contract = m.scene().system<TestDriveContract>();
    contract.coach = m.gameObject();
    contract.back = s.back;
    contract.screen = handlesOf(c);

    auto& gauge = s.speed->gameObject().addComponent<TestDriveGauge>();
    gauge.movement = engine::Ref<Movement>(&m);
    gauge.label = engine::Ref<ui::Text>(s.speed);
}

/// Puts the coach on show at the start of the yard's road, with its screen, once the yard is built: the
/// model is read from the saved game, which only the main thread reads.
class TestDriveSetup : public engine::Behaviour {
public:
    const char* typeName() const override { return "TestDriveSetup"; }

protected:
    void awake() override {
        const CoachModel& model = coachOnShow(prefsOf(*this));
        const engine::Template coach{
            std::string(model.name), [&model](engine::Scene& scene) -> GameObject& {
                Movement& m = buildTestDriveCoach(scene, model, coachSounds());
                auto& manager = scene.createObject("ButtonManager").addComponent<ButtonManager>();
                wire(m, addScreen(scene, model), manager);
                return m.gameObject();
            }};
        scene().instantiate(coach, {kYardX, 0.05f, kCoachZ}, glm::quat(1, 0, 0, 0));
    }
};

} // namespace

void buildTestDrive(engine::Scene& scene) {
    const Daylight light = daylightOfSaat(kYardHour);
    addSkyAndSun(scene, {48, -35, 0}, light);
    addRoad(scene);
    addTrees(scene);
    buildTrafficYard(scene);
    scene.createObject("Trafik").addComponent<TrafikBaslatici>();
    addYard(scene, makeCityKit(light));
    scene.createObject("TestSurusuKurulumu").addComponent<TestDriveSetup>();
    // Under the title, clear of the way back beside it.
    scene.system<TestDriveContract>().pause = addPauseMenu(scene, {70, -300}).controls;
}

} // namespace sefer::content
