#include "world/npc_yonetim.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "state/scene_contract.h"
#include "world/npc_cars.h"

namespace sefer {

namespace {
constexpr int kTemplatesUsed = 4;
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
