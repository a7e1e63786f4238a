/*
 * Passes its own scene to startTraffic() when the component starts.
 */
#include "content/traffic_starter.h"

#include "platform/core/scene.h"
#include "world/npc_yonetim.h"

namespace sefer::content {

void TrafikBaslatici::start() {
    startTraffic(scene());
}

} // namespace sefer::content
