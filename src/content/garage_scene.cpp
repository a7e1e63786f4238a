// The bus garage (3): a lit showroom with the four coach models on turntables, one on show at a time, the
// orbiting camera, the information column beside it with the panel, the buy and use buttons, the balance,
// and the way back and forward of the trip preparation.

#include "content/bind_operation.h"
#include "content/coach_templates.h"
#include "content/purchase_looks.h"
#include "content/scene_look.h"
#include "content/scenes.h"
#include "content/screen_frame.h"
#include "content/ui_kit.h"
#include "garage/garaj_arac_dondurme.h"
#include "garage/garaj_yoneticisi.h"
#include "garage/satin_alma_yoneticisi.h"
#include "menu/button_manager.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "state/extra_keys.h"
#include "state/game_prefs.h"
#include "state/keys.h"
#include "state/menu_contract.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"
#include "world/galeri_kamera.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <string>

namespace sefer::content {

using engine::GameObject;
namespace ui = engine::ui;

namespace {

// One fraction places both halves of the screen: it is the camera's viewport width and the
// column's left anchor, and halved to 0.33 it centres the model buttons and the notice under the
// 3D view. Changing it here moves them all together.
constexpr float kShowroomWidth = 0.66f; ///< of the screen; the information column takes the rest

/// The coaches from the cheapest up. The garage shows coach 0 as owned without asking, so the cheapest
/// must be the model a new game owns.
std::array<const CoachModel*, kCoachModelCount> showroomOrder() {
    // The entries point into the table behind coachModels() and copy nothing, so whatever must
    // outlast the build, such as a name held by a handler, has to be copied out of them.
    std::array<const CoachModel*, kCoachModelCount> order{};
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = &coachModels()[i];
    // Stable, so models of equal price keep their catalogue order and a coach's index does not
    // depend on how the sort breaks ties.
    std::stable_sort(order.begin(), order.end(),
                     [](const CoachModel* a, const CoachModel* b) { return a->price < b->price; });
    // Stops a debug build when a price change puts a model that is not owned from the start in
    // first place. With NDEBUG defined the check is compiled out.
    assert(order[0]->startsOwned);
    return order;
}

void addHall(engine::Scene& scene) {
    // Taken by reference: the sky, ambient light and sun set below must land in the scene's own
    // settings, not in a local copy.
    auto& look = scene.system<engine::RenderSettings>();
    auto sky = engine::Material::create(engine::ShaderKind::Skybox);
    sky->setColor("_SkyTint", {0.16f, 0.20f, 0.28f, 1});
    sky->setColor("_HorizonColor", {0.30f, 0.34f, 0.40f, 1});
    sky->setColor("_GroundColor", {0.12f, 0.13f, 0.15f, 1});
    look.skybox = sky;
    look.ambientLight = {0.48f, 0.50f, 0.55f};

    GameObject& sun = scene.createObject("Isik");
    sun.transform().setEulerAngles({50, -30, 0});
    auto& light = sun.addComponent<engine::Light>();
    light.intensity = 1.05f;
    look.sun = engine::Ref<engine::Light>(&light);

    GameObject& floor = scene.createObject("Zemin");
    floor.addComponent<engine::MeshRenderer>(engine::makePlaneMesh({80, 80}),
                                             litMaterial({0.30f, 0.31f, 0.34f, 1}));
    // The wall is 12 high and sits at y = 6, half its height, so that it stands on the floor at y
    // = 0.
    GameObject& wall = scene.createObject("Duvar");
    wall.transform().setPosition({0, 6, -22});
    wall.addComponent<engine::MeshRenderer>(engine::makeBoxMesh({80, 12, 0.5f}),
                                            litMaterial({0.55f, 0.57f, 0.60f, 1}));
}

// The turntable disc under the coach and the coach on it, turning on its own axis; neighbours turn in
// opposite senses.
GameObject& addCoachOnTurntable(engine::Scene& scene, const CoachModel& model, GarajAracDondurme::Yon turn) {
    // The disc is an object beside the coach, not its parent. The coach alone is returned, so
    // hiding a coach leaves its disc in the hall, at the same spot as the others.
    GameObject& disc = scene.createObject(std::string(model.name) + " Platform");
    // Half the disc's thickness of 0.12, which rests its underside on the floor and puts its top
    // at 0.12, the height the coach is set at below.
    disc.transform().setPosition({0, 0.06f, 0});
    disc.addComponent<engine::MeshRenderer>(engine::makeCylinderMesh(8.2f, 0.12f, 48),
                                            litMaterial({0.62f, 0.64f, 0.68f, 1}));
    GameObject& coach = buildCoach(scene, model);
    coach.transform().setPosition({0, 0.12f, 0});
    coach.transform().setEulerAngles({0, 35, 0});
    coach.addComponent<GarajAracDondurme>().yon = turn;
    return coach;
}

void addCamera(engine::Scene& scene) {
    // The camera's target is a fixed point 1.6 above the floor and belongs to no coach, so
    // switching or hiding coaches does not disturb it.
    GameObject& aim = scene.createObject("KameraHedef");
    aim.transform().setPosition({0, 1.6f, 0});
    GameObject& camera = scene.createObject("Kamera");
    camera.transform().setPosition({5, 4.2f, 13.5f});
    auto& lens = camera.addComponent<engine::Camera>();
    lens.farClip = 300;
    // The showroom fills the screen left of the information column, so that the panel stands beside the
    // coach rather than over it.
    lens.rect = {0, 0, kShowroomWidth, 1};
    camera.addComponent<GaleriKamera>().target = engine::Ref<GameObject>(&aim);
}

engine::ui::Button& bindManager(ui::Button& button, ButtonManager& manager, bool back) {
    if (back)
        bindOperation(button.onClick, manager, &ButtonManager::OncekiSahneyeDon, "OncekiSahneyeDon");
    else
        bindOperation(button.onClick, manager, &ButtonManager::SefereCik, "SefereCik");
    return button;
}

} // namespace

void buildGarage(engine::Scene& scene) {
    addHall(scene);
    // The position in this order is the coach's index from here on: the coach objects, the price,
    // speed and seat lists and the model buttons all use it. Reordering one without the others
    // would show one coach with another's figures.
    const auto showroom = showroomOrder();
    std::vector<engine::Ref<GameObject>> coaches;
    // Even indices turn sag and odd ones sol, so with four coaches 0 and 2 turn one way, 1 and 3
    // the other.
    for (std::size_t i = 0; i < showroom.size(); ++i)
        coaches.emplace_back(&addCoachOnTurntable(
            scene, *showroom[i], i % 2 == 0 ? GarajAracDondurme::Yon::sag : GarajAracDondurme::Yon::sol));
    addCamera(scene);

    GameObject& canvas = makeCanvas(scene);
    GameObject& column = makeFill(canvas, "BilgiSutunu");
    column.getComponent<ui::RectTransform>()->setAnchors({kShowroomWidth, 0}, {1, 1});
    column.addComponent<ui::Image>().color = palette::kNight;
    ui::Text& para = makeHeaderBar(canvas, "Garaj", "", true);
    para.gameObject().setName("Para"); // GarajYoneticisi writes it, by the name scripts read it

    // The panel rests at Konum2 and bounces out to Konum1 on each selection.
    const Place rest{{1, 0.5f}, {-330, 20}, {560, 620}};
    makeRect(canvas, "SatinAlmaPanelKonum1", {rest.anchor, rest.position + glm::vec2(70, 0), rest.size});
    GameObject& konum2 = makeRect(canvas, "SatinAlmaPanelKonum2", rest);
    // Starts 600 units right of its resting place: x goes from -330 to 270, beyond the right edge
    // it is anchored to.
    ui::Image& panel =
        makePanel(canvas, "SatinAlmaPanel", {rest.anchor, rest.position + glm::vec2(600, 0), rest.size});
    // Labels and buttons are made as children of the panel's object, so they travel with it when
    // it moves.
    GameObject& p = panel.gameObject();
    ui::Text& name = makeLabel(p, "OtobusAdi", "", {{0.5f, 1}, {0, -60}, {520, 80}}, 58,
                               ui::TextAnchor::MiddleCenter, true, palette::kAmber);
    ui::Text& speed =
        makeLabel(p, "Hiz", "", {{0.5f, 1}, {0, -150}, {500, 60}}, 36, ui::TextAnchor::MiddleLeft);
    ui::Text& seats =
        makeLabel(p, "Kapasite", "", {{0.5f, 1}, {0, -215}, {500, 60}}, 36, ui::TextAnchor::MiddleLeft);
    ui::Text& price = makeLabel(p, "Fiyat", "", {{0.5f, 1}, {0, -280}, {500, 60}}, 36,
                                ui::TextAnchor::MiddleLeft, true, palette::kGold);
    ui::Button& buy = makeButton(p, menu_screen::SatinAlButonu, std::string(texts::SatinAl),
                                 {{0.5f, 0}, {0, 162}, {480, 92}}, palette::kAmber, 38);
    // Set 100 units below the buy button; both are 92 high, which leaves a gap of 8.
    ui::Button& use = makeButton(p, menu_screen::KullanButonu, std::string(texts::AraciKullan),
                                 {{0.5f, 0}, {0, 62}, {480, 92}}, palette::kTeal, 34);

    auto& purchase = buy.gameObject().addComponent<SatınAlmaYoneticisi>();
    purchase.kullanButon = engine::Ref<GameObject>(&use.gameObject());
    ui::Text& message = makeLabel(p, "SatinAlmaMesaji", "", {{0.5f, 0}, {0, 262}, {540, 104}}, 28,
                                  ui::TextAnchor::MiddleCenter, true, palette::kWhite);
    purchase.message = engine::Ref<ui::Text>(&message);
    auto& look = buy.gameObject().addComponent<AffordLook>();
    look.button = engine::Ref<ui::Button>(&buy);
    engine::Ref<SatınAlmaYoneticisi> purchaseRef(&purchase);
    // Reads the purchase component at every call instead of capturing a price, so the look follows
    // the coach selected now. An empty result means there is no price to judge: the component is
    // gone or SatinAlinabilir is false.
    look.price = [purchaseRef]() -> std::optional<std::int64_t> {
        if (!purchaseRef || !purchaseRef->SatinAlinabilir)
            return std::nullopt;
        return purchaseRef->fiyat;
    };
    bindOperation(buy.onClick, purchase, &SatınAlmaYoneticisi::SatınAl, "SatınAl");
    bindOperation(use.onClick, purchase, &SatınAlmaYoneticisi::Kullan, "Kullan");

    auto& garage = scene.createObject("GarajYoneticisi").addComponent<GarajYoneticisi>();
    // Copied rather than moved, because the loop that hides the coaches and the test drive handler
    // still read the list below.
    garage.otobusler = coaches;
    garage.satinAlmaPanel = engine::Ref<GameObject>(&p);
    // Found by the name given where it was made above; renaming one without the other leaves this
    // reference empty.
    garage.satinAlmaPanelKonum1 = engine::Ref<GameObject>(canvas.findChild("SatinAlmaPanelKonum1"));
    garage.satinAlmaPanelKonum2 = engine::Ref<GameObject>(&konum2);
    garage.otobusAdi = engine::Ref<ui::Text>(&name);
    garage.hiz = engine::Ref<ui::Text>(&speed);
    garage.kapasite = engine::Ref<ui::Text>(&seats);
    garage.fiyat = engine::Ref<ui::Text>(&price);
    garage.para = engine::Ref<ui::Text>(&para);
    // The caption makeButton placed under the buy button. The purchase message is a child of the
    // panel, so this search cannot pick it up instead.
    garage.satinAlButton = engine::Ref<ui::Text>(buy.gameObject().getComponentInChildren<ui::Text>());
    garage.satinAlButonu = engine::Ref<GameObject>(&buy.gameObject());
    // Filled in showroom order, so that entry i of the three lists describes otobusler[i].
    for (const CoachModel* model : showroom) {
        garage.fiyatlar.push_back(model->price);
        garage.hizlar.push_back(topSpeed(*model));
        garage.kapasiteler.push_back(model->seats);
    }
    // Only coach 0 is on show when the screen opens.
    for (std::size_t i = 1; i < coaches.size(); ++i)
        coaches[i]->setActive(false);
    // The x offsets come out as -405, -135, 135 and 405, symmetric about the middle of the 3D
    // view, with 20 units between buttons 250 wide. The row is laid out for four models; a fifth
    // would land at 675 and unbalance it.
    for (std::int32_t i = 0; i < std::int32_t(showroom.size()); ++i) {
        ui::Button& pick = makeButton(
            canvas, menu_screen::OtobusButonu + std::to_string(i),
            std::string(showroom[std::size_t(i)]->name),
            {{kShowroomWidth / 2, 0}, {-405.0f + 270.0f * float(i), 220}, {250, 96}}, palette::kCard, 34);
        // The bound argument is the showroom index, not the model's place in coachModels().
        bindOperation(pick.onClick, garage, &GarajYoneticisi::OtobusSec, "OtobusSec", i);
        // The coach the company drives stands out among the four.
        auto& chosen = pick.gameObject().addComponent<ChosenLook>();
        chosen.face = engine::Ref<ui::Image>(pick.gameObject().getComponent<ui::Image>());
        // An own copy of the name for the handler, which runs long after this loop has ended.
        const std::string modelName(showroom[std::size_t(i)]->name);
        engine::Ref<GarajYoneticisi> garageRef(&garage);
        // Compares with the saved coach, not the one on show, so looking at another model does not
        // move the highlight until the saved choice changes.
        chosen.chosen = [garageRef, modelName] {
            return garageRef && prefsOf(*garageRef).getString(keys::Otobus) == modelName;
        };
    }

    ButtonManager& manager = scene.createObject("ButtonManager").addComponent<ButtonManager>();
    // Going back from the garage leaves the trip preparation too: a held refreshment package is refunded.
    manager.firmasecim = true;
    ui::Button& back =
        makeButton(canvas, controls::GeriButonu, "Geri", {{0, 0}, {180, 90}, {280, 104}}, palette::kSlate);
    bindManager(back, manager, true);
    markBackAction(back);
    ui::Button& next =
        makeButton(canvas, controls::DevamButonu, "Devam", {{1, 0}, {-200, 90}, {320, 104}}, palette::kAmber);
    bindManager(next, manager, false);
    markMainAction(next);
    // Empty at first; it tells why the way back stayed shut when the refund could not be saved.
    manager.uyari = engine::Ref<ui::Text>(&makeLabel(canvas, "GeriUyari", "",
                                                     {{kShowroomWidth / 2, 0}, {60, 95}, {780, 150}}, 26,
                                                     ui::TextAnchor::MiddleCenter, true, palette::kAmber));
    ui::Button& drive = makeButton(canvas, menu_screen::TestSurusuButonu, "Test Sürüşü",
                                   {{1, 0}, {-560, 90}, {340, 104}}, palette::kTeal);
    // The yard drives the coach on show: the one coach object active in the showroom.
    engine::Ref<ButtonManager> bm(&manager);
    // The list is captured by value because the local one ends with this function. Which coach is
    // on show is worked out at the click, from the active flags, so it follows the latest
    // selection. The object's name is what gets stored, so it must stay a name the yard can look
    // up.
    drive.onClick.add("ButtonManager.TestSurusu", [bm, coaches] {
        if (!bm)
            return;
        for (const auto& coach : coaches)
            if (coach && coach->activeSelf())
                prefsOf(*bm).setString(keys::own::TestSurusuOtobus, coach->name());
        // Comes after the name is stored, so that the yard finds the choice when it is built. With
        // no coach active the stored name stays as it was and the yard still loads.
        bm->engine().loadScene(scenes::TestSurusu);
    });
}

} // namespace sefer::content
