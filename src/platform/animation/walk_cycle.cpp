/*
 * Swings limbs and lifts a body by offsets from the rest pose recorded in start. Each update moves
 * a weight towards 1 or 0, advances the stride while the weight is above 0, and scales the offsets
 * by that weight, so the walk fades in and out. The offsets are applied to the recorded pose and
 * not to the current one, so they do not pile up from frame to frame.
 */
#include "platform/animation/walk_cycle.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// An unwired object still yields an identity entry, which keeps m_limbRest aligned with limbs by
// index.
WalkCycle::Rest WalkCycle::restOf(const Ref<GameObject>& object) {
    if (!object)
        return {glm::quat(1, 0, 0, 0), glm::vec3(0)};
    const Transform& t = object->transform();
    return {t.localRotation(), t.localPosition()};
}

void WalkCycle::start() {
    if (!animator)
        animator = getComponentInParent<Animator>();
    m_limbRest.clear();
    for (const Limb& limb : limbs)
        m_limbRest.push_back(restOf(limb.object));
    m_bodyRest = restOf(body);
}

void WalkCycle::update() {
    const float dt = engine().time().deltaTime();
    const bool walking = animator && animator->getBool(parameter);
    // With 0.25 s of blending, a 0.05 s frame shifts the weight by 0.2; a blend time of 0 or less
    // switches fully in one frame.
    const float rate = blendSeconds > 0 ? dt / blendSeconds : 1.0f;
    m_weight = std::clamp(m_weight + (walking ? rate : -rate), 0.0f, 1.0f);
    if (m_weight > 0)
        m_stride += double(dt) * double(stridesPerSecond);
    else
        m_stride = 0; // the next walk starts from the rest pose, not mid-stride

    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    // Limbs wired after start have no rest pose and are left alone.
    const std::size_t count = std::min(limbs.size(), m_limbRest.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Limb& limb = limbs[i];
        if (!limb.object)
            continue;
        // At stride 0.25, phase 0 gives a sine of 1 and phase 0.5 gives -1, so the two limbs swing
        // opposite ways.
        const double swing = std::sin(kTwoPi * (m_stride + double(limb.phase)));
        const float degrees = float(swing) * limb.amplitude * m_weight;
        // A zero-length axis cannot be normalized, so x stands in for it.
        const glm::vec3 axis = glm::length(limb.axis) > 0 ? glm::normalize(limb.axis) : glm::vec3(1, 0, 0);
        limb.object->transform().setLocalRotation(m_limbRest[i].rotation *
                                                  glm::angleAxis(glm::radians(degrees), axis));
    }
    if (body) {
        // Two bobs per stride: the body rises as each leg passes under it.
        const float lift = float(std::abs(std::sin(kTwoPi * m_stride))) * bobHeight * m_weight;
        body->transform().setLocalPosition(m_bodyRest.position + glm::vec3(0, lift, 0));
    }
}

} // namespace engine
