// The coach terminal: its building and canopy east of the road, the apron, the numbered bays whose
// platform zones the park sensors count, the start and arrival spots, and the passengers waiting at the
// start bay.

#include "content/city_kit.h"
#include "content/city_routes.h"
#include "content/city_target_bay.h"

#include "bus/ai_human.h"
#include "platform/animation/animator.h"
#include "platform/animation/walk_cycle.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "state/scene_contract.h"

#include <string>

namespace sefer::content {

using engine::GameObject;
using namespace city;

namespace {

/// Metres behind the waiting kerb's face where its posts stand: the front corner of a coach swinging into
/// a bay at full lock reaches about 1.5 m over the kerb.
constexpr float kPlatformPropsBack = 1.9f;

float apronLength(const CityLayout& layout) {
    return bayCentre(layout.bays - 1).z - bayCentre(0).z + 60;
}
float apronMiddle(const CityLayout& layout) {
    return (bayCentre(0).z + bayCentre(layout.bays - 1).z) / 2;
}

void addBuilding(engine::Scene& scene, const CityKit& kit, const CityLayout& layout) {
    const float length = apronLength(layout);
    const float middle = apronMiddle(layout);
    const float apronWidth = kKerbX - kRoadWidth / 2 + 1;
    GameObject& apron =
        placeShape(scene, nullptr, "Peronlar", {kRoadWidth / 2 + apronWidth / 2, 0.01f, middle},
                   {apronWidth, 0.04f, length}, kit.cube, kit.asphalt);
    apron.addComponent<engine::BoxCollider>(glm::vec3(1)); // paved, as the road is
    GameObject& kerb = makeSolid(placeShape(scene, nullptr, "Kaldirim", {kKerbX + 2.5f, 0.1f, middle},
                                            {5, 0.2f, length}, kit.cube, kit.kerb));
    for (GameObject* flat : {&apron, &kerb}) {
        flat->setStatic(true);
        lieFlat(*flat);
    }

    GameObject& terminal = scene.createObject("Otogar");
    terminal.setStatic(true);
    terminal.transform().setLocalPosition({kKerbX + 14, 0, middle});
    makeSolid(placeShape(scene, &terminal, "Bina", {0, 4, 0}, {18, 8, length - 16}, kit.cube, kit.concrete));
    placeShape(scene, &terminal, "Cephe", {-9.05f, 3.2f, 0}, {0.2f, 4.5f, length - 22}, kit.cube, kit.glass);
    // The canopy over the bays is solid for the chase camera, which would otherwise look down through it.
    makeSolidBeside(
        placeShape(scene, &terminal, "Saçak", {-12, 6.2f, 0}, {9, 0.3f, length - 10}, kit.cube, kit.white));
    placeShape(scene, &terminal, "Serit", {-9.1f, 7.2f, 0}, {0.3f, 0.8f, length - 16}, kit.cube, kit.amber);
    // The canopy's columns stand back on the waiting kerb, behind the ring a coach's front sweeps over the
    // kerb as it swings into a bay at full lock.
    const float columns = kKerbX + kPlatformPropsBack - terminal.transform().localPosition().x;
    for (float z = -length / 2 + 8; z < length / 2 - 6; z += 12)
        makeSolid(placeShape(scene, &terminal, "Kolon", {columns, 3.1f, z}, {0.35f, 6.2f, 0.35f},
                             kit.cylinder, kit.white));
}

/// The platform: one trigger zone per bay, all tagged "Peron", under one parent that placement shows only
/// in the destination city; the painted bay lines and numbers stay in both.
void addBays(engine::Scene& scene, const CityKit& kit, const CityLayout& layout) {
    GameObject& peron = scene.createObject(std::string(names::Peron));
    peron.setTag(std::string(tags::Peron));
    GameObject& lines = scene.createObject("PeronCizgileri");
    lines.setStatic(true);
    for (int k = 0; k < layout.bays; ++k) {
        const glm::vec3 centre = bayCentre(k);
        const std::string number = std::to_string(k + 1);
        // The zone is the ground between the painted lines, two metres high.
        const BayArea area = bayArea(k);
        GameObject& zone = scene.createObject("PeronAlani" + number, &peron);
        zone.setTag(std::string(tags::Peron));
        zone.transform().setLocalPosition(area.centre + glm::vec3(0, 1, 0));
        zone.addComponent<engine::BoxCollider>(glm::vec3(2 * area.halfWidth, 2, 2 * area.halfLength))
            .setTrigger(true);
        if (k == arrivalBay(layout))
            addTargetBay(scene, kit, zone, k);
        // Painted bay: the two side lines, the stop line and a tile for each number, one per platform.
        for (float side : {-1.0f, 1.0f})
            placeShape(scene, &lines, "Cizgi", centre + glm::vec3(side * kBayWidth / 2, 0.04f, 0),
                       {kBayLineWidth, 0.02f, kBayLength}, kit.cube, kit.paint);
        placeShape(scene, &lines, "DurCizgisi", centre + glm::vec3(0, 0.04f, kBayLength / 2),
                   {kBayWidth, 0.02f, kStopLineWidth}, kit.cube, kit.paint);
        GameObject& sign = scene.createObject("PeronNo" + number, &lines);
        sign.transform().setLocalPosition({kKerbX + kPlatformPropsBack, 0, centre.z + kBayLength / 2 - 1});
        makeSolid(
            placeShape(scene, &sign, "Direk", {0, 1.2f, 0}, {0.1f, 2.4f, 0.1f}, kit.cylinder, kit.metal));
        placeShape(scene, &sign, "Levha", {0, 2.6f, 0}, {0.1f, 0.7f, 0.7f}, kit.cube, kit.amber);
        // The number as bars across the board, one bar per tens and a dot per unit, readable from afar.
        for (int d = 0; d <= k; ++d) {
            const int row = d % 5, column = d / 5; // five dots a column
            placeShape(scene, &sign, "Nokta",
                       {-0.07f, 2.85f - 0.1f * float(row), -0.2f + 0.2f * float(column)},
                       {0.02f, 0.06f, 0.06f}, kit.cube, kit.white);
        }
    }
}

void addSpots(engine::Scene& scene, const CityLayout& layout) {
    GameObject& start = scene.createObject(std::string(names::BaslangicNoktasi));
    start.transform().setPosition(bayCentre(layout.startBay) + glm::vec3(0, 0.3f, 0));
    GameObject& arrival = scene.createObject(std::string(names::VarisNoktasi));
    // On the inbound lane a little way out of town, facing the terminal.
    arrival.transform().setPosition({-kLaneOffset, 0.3f, kArrivalZ});
    arrival.transform().setEulerAngles({0, 180, 0});
}

/// One waiting passenger: a low-poly figure whose legs and arms swing at the hip and shoulder while its
/// animator's "yurume" is true.
void addPassenger(engine::Scene& scene, const CityKit& kit, GameObject& group, glm::vec3 at, float yaw,
                  const std::shared_ptr<engine::Material>& clothes, float height) {
    GameObject& person = scene.createObject("Yolcu", &group);
    person.setTag(std::string(tags::AIHuman));
    person.transform().setLocalPosition(at);
    person.transform().setLocalEulerAngles({0, yaw, 0});
    person.transform().setLocalScale(glm::vec3(height / 1.75f));
    auto& animator = person.addComponent<engine::Animator>();
    animator.setBool("yurume", false);
    person.addComponent<AIHuman>();

    GameObject& body = scene.createObject("Beden", &person);
    placeShape(scene, &body, "Govde", {0, 1.25f, 0}, {0.45f, 0.6f, 0.25f}, kit.cube, clothes);
    placeShape(scene, &body, "Bas", {0, 1.67f, 0}, {0.24f, 0.26f, 0.24f}, kit.sphere, kit.skin);

    auto& walk = person.addComponent<engine::WalkCycle>();
    walk.animator = engine::Ref<engine::Animator>(&animator);
    walk.parameter = "yurume";
    walk.body = body.ref();
    const struct {
        const char* name;
        float x, y, length, width, phase;
        bool arm;
    } limbs[] = {{"SolBacak", -0.12f, 0.95f, 0.92f, 0.17f, 0, false},
                 {"SagBacak", 0.12f, 0.95f, 0.92f, 0.17f, 0.5f, false},
                 {"SolKol", -0.29f, 1.52f, 0.62f, 0.12f, 0.5f, true},
                 {"SagKol", 0.29f, 1.52f, 0.62f, 0.12f, 0, true}};
    for (const auto& l : limbs) {
        GameObject& pivot = scene.createObject(l.name, &body);
        pivot.transform().setLocalPosition({l.x, l.y, 0});
        placeShape(scene, &pivot, "Parca", {0, -l.length / 2, 0}, {l.width, l.length, l.width}, kit.cube,
                   l.arm ? clothes : kit.clothes[3]);
        walk.limbs.push_back({pivot.ref(), {1, 0, 0}, l.arm ? 22.0f : 28.0f, l.phase});
    }
}

void addPassengers(engine::Scene& scene, const CityKit& kit, const CityLayout& layout) {
    GameObject& group = scene.createObject(std::string(names::Yolcular));
    engine::Random random(0xA1u + std::uint64_t(layout.plate) * 131u);
    const glm::vec3 bay = bayCentre(layout.startBay);
    for (int k = 0; k < layout.passengers; ++k) {
        // A loose queue on the kerb beside the bay, facing the coach's side.
        const glm::vec3 at{kKerbX + 1.0f + random.range(0.0f, 2.5f), 0.2f,
                           bay.z + 5 - float(k) * 1.1f + random.range(-0.3f, 0.3f)};
        addPassenger(scene, kit, group, at, 270 + random.range(-40.0f, 40.0f),
                     kit.clothes[std::size_t(random.range(0, int(kit.clothes.size())))],
                     random.range(1.6f, 1.9f));
    }
}

} // namespace

void addCityTerminal(engine::Scene& scene, const CityKit& kit, const CityLayout& layout) {
    addBuilding(scene, kit, layout);
    addBays(scene, kit, layout);
    addSpots(scene, layout);
    addPassengers(scene, kit, layout);
}

} // namespace sefer::content
