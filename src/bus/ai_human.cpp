/*
 * Walks a passenger to its target: each frame it turns part of the way and steps along its own
 * forward axis, so its path bends towards the point. On arrival it destroys its object, and the
 * trip controller sees that boarding is over when the group has no children left.
 */
#include "bus/ai_human.h"

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sefer {

void AIHuman::YurumeyeBasla() {
    if (auto* animator = getComponent<engine::Animator>())
        animator->setBool(kYurumeParametresi, true);
    yurume = true;
}

void AIHuman::update() {
    if (!target)
        return;
    engine::Transform& self = transform();
    const float dt = engine().time().deltaTime();
    if (yurume) {
        glm::vec3 d = target->transform().position() - self.position();
        d.y = 0;
        // Straight above or below the point there is no direction to turn to; it keeps its heading.
        if (glm::length(d) > 1e-6f) {
            const glm::quat wanted = engine::Transform::lookRotation(glm::normalize(d));
            // At 0.02 s a frame this turns 0.2 of the remaining angle; the cap keeps frames longer
            // than 0.1 s from overshooting.
            self.setRotation(glm::slerp(self.rotation(), wanted, std::min(1.0f, kDonusHizi * dt)));
        }
        self.setPosition(self.position() + self.forward() * (kYurumeHizi * dt));
    }
    // Height counts here, unlike in the turn, and the test also runs before the walk has begun.
    if (glm::distance(self.position(), target->transform().position()) < kBinmeMesafesi)
        scene().destroy(gameObject());
}

} // namespace sefer
