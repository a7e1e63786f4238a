#include "bus/coach_impact.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace sefer {

namespace {
/// A contact whose normal stands steeper than this is the ground or the top of a kerb, driven over.
constexpr float kGroundNormalY = 0.7f;
} // namespace

void CoachImpact::start() {
    m_body = engine::Ref<engine::Rigidbody>(getComponent<engine::Rigidbody>());
}

void CoachImpact::onCollisionEnter(const engine::Collision& collision) {
    engine::Rigidbody* body = m_body.get();
    if (!body || body->isKinematic() || std::abs(collision.normal.y) > kGroundNormalY)
        return;
    glm::vec3 n{collision.normal.x, 0, collision.normal.z};
    if (glm::dot(n, n) < 1e-6f)
        return;
    n = glm::normalize(n); // from what was struck towards the coach
    const glm::vec3 u = collision.relativeVelocity;
    const float approach = -glm::dot(u, n);
    const std::uint64_t step = engine().time().fixedStepCount();
    if (approach < minSpeed || step == m_lastStep)
        return;
    m_lastStep = step;

    // What was struck gives way by its mass; scenery without a body of its own does not give at all. The
    // physics has already stopped the coach against it as if it were a wall (a traffic coach is driven by
    // its route, which the physics cannot push): the blow is worked out again from the speeds before it.
    const engine::Rigidbody* other = collision.rigidbody;
    const glm::vec3 otherVelocity = other ? other->velocity() : glm::vec3(0);
    const float share = other ? other->mass() / (other->mass() + body->mass()) : 1.0f;
    const float change = (1 + restitution) * share * approach;
    glm::vec3 along = u + approach * n;
    along.y = 0;
    const float slide = glm::length(along);
    const float scraped = std::min(slide, scrape * change);
    glm::vec3 v = u + otherVelocity + n * change;
    if (slide > 1e-4f)
        v -= along * (scraped / slide);
    v.y = body->velocity().y;
    body->setVelocity(v);

    // The body rocks away from the blow on its springs: struck low, its top goes on towards what it hit.
    const float blow = share * approach;
    body->setAngularVelocity(body->angularVelocity() +
                             glm::cross(n, glm::vec3(0, 1, 0)) * (joltPerSpeed * blow));

    ++impacts;
    lastImpactSpeed = blow;
    if (engine::AudioSource* source = ses.get(); source && clip)
        source->playOneShot(clip, std::clamp(blow / fullVolumeSpeed, 0.2f, 1.0f));
}

} // namespace sefer
