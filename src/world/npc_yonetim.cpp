#include "world/npc_yonetim.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "state/scene_contract.h"
#include "world/npc_cars.h"

#include <cmath>
#include <string_view>

#include <glm/geometric.hpp>

namespace sefer {

namespace {
constexpr int kTemplatesUsed = 4;

/// A coach whose middle stands this close to the spawn point, on the ground, covers it: the longest coach
/// and then some, so that one standing across the lane at an angle counts too.
constexpr float kSpawnClearance = 14;

/// Behind the spawn point, on its lane, the player's coach keeps a coach's length of road clear beyond
/// that: a coach appearing there would cut in just ahead of its bumper.
constexpr float kPlayerRunUp = kSpawnClearance + 14;
constexpr float kLaneHalfWidth = 3;

bool coveredByACoach(const engine::Scene& scene, const engine::Transform& at) {
    for (const std::string_view tag : {tags::Player, tags::NPC})
        for (const engine::GameObject* coach : scene.findAllWithTag(tag)) {
            const glm::vec3 d = coach->transform().position() - at.position();
            if (d.x * d.x + d.z * d.z < kSpawnClearance * kSpawnClearance)
                return true;
            const float along = glm::dot(d, at.forward()), across = glm::dot(d, at.right());
            if (tag == tags::Player && along < 0 && along > -kPlayerRunUp &&
                std::abs(across) < kLaneHalfWidth)
                return true;
        }
    return false;
}
} // namespace

void NPCYonetim::SpawnlamayaBasla(const std::string& yon) {
    this->yon = yon;
    invokeRepeating(
        "Spawnla", [this] { Spawnla(); }, 0, spawnPeriod);
}

void NPCYonetim::Spawnla() {
    i += 1;
    if (yon == kGidis && i % 2 == 0)
        spawn();
    if (yon == kDonus && i % 2 == 1)
        spawn();
}

void NPCYonetim::spawn() {
    const int index = engine().random().range(0, kTemplatesUsed);
    // The scene is built with four templates and a spawn point; a broken one spawns nothing.
    if (std::size_t(index) >= npcOtobusler.size() || !npcOtobusler[std::size_t(index)] || !pos) {
        engine().log().warning("TRAFFIC", "spawner '" + gameObject().name() +
                                              "' lacks its spawn point or its four coach templates");
        return;
    }
    const engine::Transform& at = pos->transform();
    // A coach made inside one standing on the spawn point shoves it into the ground, where its wheels
    // cannot take it out again: while the point is covered this tick spawns nothing.
    if (coveredByACoach(scene(), at))
        return;
    engine::GameObject& coach =
        scene().instantiate(npcOtobusler[std::size_t(index)], at.position(), at.rotation());
    if (NPCCars* driver = coach.getComponent<NPCCars>())
        driver->wayPointTutucu = WaypointTutucu;
}

void startTraffic(engine::Scene& scene) {
    const std::pair<std::string_view, const char*> spawners[] = {
        {names::DönüşTetikleyici, NPCYonetim::kDonus}, {names::GidişTetikleyici, NPCYonetim::kGidis}};
    for (const auto& [name, direction] : spawners)
        if (engine::GameObject* o = scene.find(name))
            if (auto* spawner = o->getComponent<NPCYonetim>())
                spawner->SpawnlamayaBasla(direction);
}

} // namespace sefer
