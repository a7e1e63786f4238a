// The city scene of one province, named by its plate code: the start or the destination of a trip. One
// builder makes all 81; the plate code seeds the layout and the population sizes the town.
//
// Objects the trip looks up in every city (their names and tags are in state/scene_contract.h):
// clang-format off
//   "BaslangicNoktasi"  where the coach stands at the start bay in the start city (facing +z)
//   "VarisNoktasi"      where the coach enters the destination city, on the inbound lane facing the terminal
//   "Peron"             the arrival platform; its children "PeronAlani<n>" are the bay triggers, tagged "Peron"
//   "Yolcular"          the waiting passengers, each a child tagged "AIHuman" with an Animator ("yurume")
//   "Gise<n>"           toll booth triggers tagged "Gise"; first child "Bariyer", its first child the arm
//   "SehirCikisi"       the exit trigger tagged "Bitis" at the end of the road
//   "GidişTetikleyici"  the traffic spawner out of town
//   "DönüşTetikleyici"  the traffic spawner back into town
//   "YolYardımGidiş"    the road-assistance points on the outbound lane
//   "YolYardımDönüş"    the road-assistance points on the inbound lane
//   "RotaRehberi"       the route guide: "GidisRehberi" and "VarisRehberi" are its chevrons on the road
// clang-format on
// The road runs along +z from the terminal; the outbound lane is at +x. The houses, the terminal and its
// kerb, the booths, the lamps and the bay signs are solid; the scene is lit for the local clock's hour.

#include "bus/oyun_basla_otobus.h"
#include "content/bind_operation.h"
#include "content/city_kit.h"
#include "content/city_layout.h"
#include "content/city_sign.h"
#include "content/overview_camera.h"
#include "content/pause_menu.h"
#include "content/player_coach.h"
#include "content/route_guide.h"
#include "content/scene_look.h"
#include "content/scenes.h"
#include "content/ui_kit.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/static_batch.h"
#include "rewards/bonus_reklam_goster.h"
#include "state/city_contract.h"
#include "state/coach_models.h"
#include "state/provinces.h"
#include "state/scene_contract.h"
#include "world/weather_management.h"

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

/// The name on the terminal's roof, facing the road, its board the picture's shape.
void addRoofSign(engine::Scene& scene, const CityKit& kit, const CityLayout& layout, std::string_view name) {
    auto board = engine::Material::create(engine::ShaderKind::Standard);
    board->setMainTexture(drawCitySign(name, scene.engine().log()));
    const float middle = (bayCentre(0).z + bayCentre(layout.bays - 1).z) / 2;
    const float length = 4.5f * float(kSignWidth) / float(kSignHeight);
    GameObject& sign = scene.createObject("SehirTabelasi");
    sign.setStatic(true);
    sign.transform().setPosition({city::kKerbX + 6, 10.4f, middle});
    sign.transform().setLocalScale({0.4f, 4.5f, length});
    sign.addComponent<engine::MeshRenderer>(kit.cube, board);
}

/// A view from above the road onto the terminal and its bays, for a city without a coach in it.
void addOverviewCamera(engine::Scene& scene, const CityLayout& layout) {
    const glm::vec3 bays = (bayCentre(0) + bayCentre(layout.bays - 1)) * 0.5f;
    GameObject& camera = scene.createObject("GenelKamera");
    camera.transform().setPosition(bays + glm::vec3(-16, 20, -52));
    camera.transform().lookAt(bays + glm::vec3(10, 0, -6));
    camera.addComponent<engine::Camera>().farClip = 1200;
    camera.addComponent<OverviewCamera>();
}

/// The city's name in the top-left corner, the way back to the menu under it, which asks first (the
/// coach's own screen holds the rest), and the notice of a scene in which no coach could be placed.
GameObject& addOverlay(engine::Scene& scene, const Province& province, OyunBaslaOtobus& placement,
                       PauseMenu& pause) {
    GameObject& canvas = makeCanvas(scene);
    // The keys and the pad drive the coach; the focus comes only to the panel of a city without a coach.
    setFocusReach(canvas, false);
    ui::Image& bar = makePanel(canvas, "SehirLevhasi", {{0, 1}, {300, -50}, {560, 80}}, palette::kPanel, 20);
    ui::Text& title =
        makeLabel(bar.gameObject(), city_screen::SehirAdi, std::string(province.name) + " Otogarı",
                  {{0.5f, 0.5f}, {0, 0}, {540, 72}}, 44, ui::TextAnchor::MiddleCenter, true, palette::kAmber);
    // The title follows the coach out of town, and some places' names are long.
    title.bestFit = true;
    title.minSize = 24;
    title.maxSize = 44;
    ui::Button& menu = makeButton(canvas, city_screen::AnaMenuButonu, "Ana Menü",
                                  {{0, 1}, {150, -135}, {260, 70}}, palette::kSlate, 32);
    bindOperation(menu.onClick, pause, &PauseMenu::AnaMenuSor, "AnaMenuSor");
    scene.system<CityContract>().menu = menu;

    ui::Image& missing = makePanel(canvas, "ModelYokPaneli", {{0.5f, 0.5f}, {0, 0}, {1100, 420}});
    placement.modelYokPaneli = missing.gameObject().ref();
    placement.modelYokYazisi = engine::Ref<ui::Text>(
        &makeLabel(missing.gameObject(), "ModelYokYazisi", "", {{0.5f, 0.5f}, {0, 60}, {1000, 200}}, 40));
    ui::Button& back = makeButton(missing.gameObject(), "ModelYokGeriButonu", "Ana Menüye Dön",
                                  {{0.5f, 0}, {0, 90}, {460, 110}}, palette::kAmber);
    bindOperation(back.onClick, placement, &OyunBaslaOtobus::AnaMenuyeDon, "AnaMenuyeDon");
    markMainAction(back);
    setFocusReach(missing.gameObject(), true);
    missing.gameObject().setActive(false);
    return canvas;
}

/// Bus placement with the four player coaches, and the advert bonus of the destination city.
OyunBaslaOtobus& addTripPlacement(engine::Scene& scene) {
    const CoachSounds& sounds = coachSounds();
    GameObject& holder = scene.createObject("OyunBasla");
    auto& placement = holder.addComponent<OyunBaslaOtobus>();
    const auto& models = coachModels(); // Fortliner, Travel, Serta, Starcity
    placement.lionsCoach = playerCoachTemplate(models[0], sounds);
    placement.travego = playerCoachTemplate(models[1], sounds);
    placement.setra = playerCoachTemplate(models[2], sounds);
    placement.starliner = playerCoachTemplate(models[3], sounds);
    placement.baslangic = scene.find(names::BaslangicNoktasi)->ref();
    placement.bitis = scene.find(names::VarisNoktasi)->ref();
    placement.peron = scene.find(names::Peron)->ref();
    placement.aihumans = scene.find(names::Yolcular)->ref();
    scene.createObject("BonusReklam").addComponent<BonusReklamGoster>().id = "sefer-odullu-reklam";
    return placement;
}

} // namespace

namespace {
// Shares of a city's build time at the end of each step.
constexpr float kKitDone = 0.10f;
constexpr float kTownDone = 0.45f;
constexpr float kTerminalDone = 0.60f;
constexpr float kRoadDone = 0.75f;
constexpr float kCoachDone = 0.85f;
} // namespace

void buildCityScene(engine::Scene& scene, int plateCode, float clockHour) {
    const Province& province = provinces()[std::size_t(plateCode - 1)];
    const CityLayout layout = planCity(plateCode, province.population, clockHour);
    const Daylight light = daylightAt(layout.hour);
    // The loading bar follows the build: each step reports the share of the build's time done by its end
    // (measured on a city of each size).
    const auto done = [&scene](float share) { scene.setBuildProgress(share); };
    const CityKit kit = makeCityKit(light);
    addSkyAndSun(scene, {50, -30, 0}, light);
    done(kKitDone);
    addCityTown(scene, kit, layout);
    done(kTownDone);
    addCityTerminal(scene, kit, layout);
    done(kTerminalDone);
    addCityRoad(scene, kit, layout);
    done(kRoadDone);
    addRoofSign(scene, kit, layout, province.name);
    addOverviewCamera(scene, layout);
    PauseMenu& pause = addPauseMenu(scene);
    GameObject& overlay = addOverlay(scene, province, addTripPlacement(scene), pause);
    addRouteGuide(
        scene, layout, std::string(province.name),
        *overlay.findChild(std::string("SehirLevhasi/") + city_screen::SehirAdi)->getComponent<ui::Text>());
    auto& contract = scene.system<CityContract>();
    contract.pause = pause.controls;
    contract.bays = scene.find(names::Peron)->ref();
    done(kCoachDone);
    // What the builders marked static is drawn merged, a few draws per material.
    engine::batchStaticMeshes(scene);
}

} // namespace sefer::content
