/*
 * Enters an enabled light in its scene's RenderRegistry and takes it out on disabling; direction()
 * reads the transform afresh.
 */
#include "platform/render/light.h"

#include "platform/core/scene.h"
#include "platform/render/render_registry.h"

namespace engine {

glm::vec3 Light::direction() const {
    return transform().forward();
}

void Light::onEnable() {
    scene().system<RenderRegistry>().add(*this);
}

void Light::onDisable() {
    scene().system<RenderRegistry>().remove(*this);
}

} // namespace engine
