#include "content/traffic_starter.h"

#include "platform/core/scene.h"
#include "world/npc_yonetim.h"

namespace sefer::content {

void TrafikBaslatici::start() {
    const std::pair<const char*, const char*> spawners[] = {{"DönüşTetikleyici", "Dönüş"},
                                                            {"GidişTetikleyici", "Gidiş"}};
    for (const auto& [name, direction] : spawners)
        if (engine::GameObject* o = scene().find(name))
            if (auto* spawner = o->getComponent<NPCYonetim>())
                spawner->SpawnlamayaBasla(direction);
}

} // namespace sefer::content
