#include "content/city_target_bay.h"

#include "content/city_kit.h"
#include "content/city_sign.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"

#include <string>

namespace sefer::content {

using engine::GameObject;
using namespace city;

namespace {

constexpr glm::vec4 kLit{0.35f, 1.0f, 0.45f, 1};

std::shared_ptr<engine::Material> glowing(engine::ShaderKind shader, glm::vec4 colour, glm::vec4 emission) {
    auto m = engine::Material::create(shader);
    m->setColor(colour);
    m->enableKeyword("_EMISSION");
    m->setColor("_EmissionColor", emission);
    return m;
}

} // namespace

void addTargetBay(engine::Scene& scene, const CityKit& kit, GameObject& zone, int bay) {
    const BayArea area = bayArea(bay);
    const glm::vec3 centre = bayCentre(bay);
    GameObject& target = scene.createObject(std::string(kTargetBayName), &zone);
    target.transform().setPosition(centre);

    // The outline: just outside the inner edges of the paint, all round, the open end included.
    const auto line = glowing(engine::ShaderKind::Standard, kLit, kLit);
    const glm::vec3 middle = area.centre - centre;
    const float w = area.halfWidth, l = area.halfLength, t = 0.22f;
    for (float side : {-1.0f, 1.0f}) {
        placeShape(scene, &target, "IsikliCizgi", middle + glm::vec3(side * (w + t / 2), 0.06f, 0),
                   {t, 0.02f, 2 * l + 2 * t}, kit.cube, line);
        placeShape(scene, &target, "IsikliCizgi", middle + glm::vec3(0, 0.06f, side * (l + t / 2)),
                   {2 * w + 2 * t, 0.02f, t}, kit.cube, line);
    }
    placeShape(scene, &target, "IsikliZemin", middle + glm::vec3(0, 0.05f, 0), {2 * w, 0.01f, 2 * l},
               kit.cube,
               glowing(engine::ShaderKind::Transparent, {0.3f, 1.0f, 0.4f, 0.16f}, {0.1f, 0.35f, 0.14f, 1}));

    // The sign: a post on the kerb side, an arm over the bay and the board under it, readable from the
    // inbound lane (it faces +z, the way the coach comes in).
    GameObject& sign = scene.createObject("HedefTabela", &target);
    const float postX = kBayWidth / 2 + 1.4f;
    const float top = 6.6f;
    makeSolid(
        placeShape(scene, &sign, "Direk", {postX, top / 2, 0}, {0.22f, top, 0.22f}, kit.cylinder, kit.metal));
    placeShape(scene, &sign, "Kol", {postX / 2, top - 0.15f, 0}, {postX + 0.6f, 0.18f, 0.18f}, kit.cube,
               kit.metal);
    auto board = glowing(engine::ShaderKind::Standard, {1, 1, 1, 1}, {0.55f, 0.55f, 0.55f, 1});
    board->setMainTexture(drawCitySign("PERON " + std::to_string(bay + 1), scene.engine().log()));
    const float boardWidth = 4.8f;
    placeShape(scene, &sign, "Levha", {0, top - 0.9f, 0.05f},
               {boardWidth, boardWidth * float(kSignHeight) / float(kSignWidth), 0.12f}, kit.cube, board);
    // A lit arrow under the board, pointing down into the bay.
    for (int k = 0; k < 3; ++k)
        placeShape(scene, &sign, "Ok", {0, top - 1.75f - 0.22f * float(k), 0.05f},
                   {0.9f - 0.3f * float(k), 0.16f, 0.08f}, kit.cube, line);
}

} // namespace sefer::content
