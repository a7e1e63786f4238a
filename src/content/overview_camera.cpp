/*
 * Deactivates its own object at start if the scene holds an object tagged as the player.
 */
#include "content/overview_camera.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "state/scene_contract.h"

namespace sefer::content {

void OverviewCamera::start() {
    if (scene().findWithTag(tags::Player))
        gameObject().setActive(false);
}

} // namespace sefer::content
