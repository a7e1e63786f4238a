/*
 * Maps the load's state and the builder's report to one progress figure.
 */
#include "platform/core/scene_load.h"

#include "platform/core/scene.h"

#include <algorithm>

namespace engine {

float SceneLoad::progress() const {
    if (m_done)
        return 1.0f;
    if (m_built.load() || !m_scene)
        return 0.9f;
    // A builder report of 0.5 gives 0.45.
    return 0.9f * std::clamp(m_scene->buildProgress(), 0.0f, 1.0f);
}

} // namespace engine
