// The test-drive yard (7): a two-lane road through open country with the traffic of a city running on it,
// seen from the roadside, and the way back to the garage.

#include "content/bind_operation.h"
#include "content/pause_menu.h"
#include "content/scene_look.h"
#include "content/scenes.h"
#include "content/traffic/traffic_yard.h"
#include "content/traffic_starter.h"
#include "content/ui_kit.h"
#include "menu/button_manager.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "world/weather_management.h"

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

void addRoad(engine::Scene& scene) {
    const float length = 2 * traffic_yard::kRouteEnd + 80;
    place(scene.createObject("Cimen"), {0, -0.02f, 0}, engine::makePlaneMesh({600, 600}),
          litMaterial({0.36f, 0.52f, 0.27f, 1}));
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

void addTrees(engine::Scene& scene) {
    // The same trees every visit: the yard's own seed.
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

void addCamera(engine::Scene& scene) {
    GameObject& camera = scene.createObject("Kamera");
    camera.transform().setPosition({-16, 7, -26});
    camera.transform().lookAt({2, 1, 6});
    camera.addComponent<engine::Camera>().farClip = 600;
}

void addOverlay(engine::Scene& scene) {
    GameObject& canvas = makeCanvas(scene);
    ui::Image& bar = makePanel(canvas, "BaslikKutusu", {{0, 1}, {330, -70}, {580, 100}}, palette::kPanel, 24);
    makeLabel(bar.gameObject(), "Baslik", "Test Sürüşü", {{0.5f, 0.5f}, {0, 0}, {540, 90}}, 56,
              ui::TextAnchor::MiddleCenter, true, palette::kAmber);
    ButtonManager& manager = scene.createObject("ButtonManager").addComponent<ButtonManager>();
    ui::Button& back =
        makeButton(canvas, "GeriButonu", "Garaja Dön", {{0, 0}, {220, 90}, {340, 104}}, palette::kSlate);
    bindOperation(back.onClick, manager, &ButtonManager::OtobusYoneticisi, "OtobusYoneticisi");
}

} // namespace

void buildTestDrive(engine::Scene& scene) {
    addSkyAndSun(scene, {48, -35, 0}, daylightOfSaat(kYardHour));
    addRoad(scene);
    addTrees(scene);
    buildTrafficYard(scene);
    scene.createObject("Trafik").addComponent<TrafikBaslatici>();
    addCamera(scene);
    addOverlay(scene);
    addPauseMenu(scene);
}

} // namespace sefer::content
