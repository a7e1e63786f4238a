/*
 * Turns the object a little each frame, scaled by the frame time so the speed does not depend on
 * the frame rate.
 */
#include "garage/garaj_arac_dondurme.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"

#include <glm/gtc/quaternion.hpp>

namespace sefer {

void GarajAracDondurme::update() {
    const float sense = yon == Yon::sol ? 1.0f : -1.0f;
    const float degrees = sense * kDerecePerSaniye * engine().time().deltaTime();
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
    // Multiplying on the right applies the turn in the coach's own axes, so a tilted coach keeps
    // its tilt.
    transform().setLocalRotation(transform().localRotation() * turn);
}

} // namespace sefer
