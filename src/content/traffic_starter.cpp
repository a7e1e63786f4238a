#include "content/traffic_starter.h"

#include "platform/core/scene.h"
#include "state/scene_contract.h"
#include "world/npc_yonetim.h"

namespace sefer::content {

void TrafikBaslatici::start() {
    const std::pair<std::string_view, const char*> spawners[] = {{names::DönüşTetikleyici, "Dönüş"},
                                                                 {names::GidişTetikleyici, "Gidiş"}};
    for (const auto& [name, direction] : spawners)
        if (engine::GameObject* o = scene().find(name))
            if (auto* spawner = o->getComponent<NPCYonetim>())
                spawner->SpawnlamayaBasla(direction);
}

} // namespace sefer::content
