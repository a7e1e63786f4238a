/*
 * Runs one tween's clock: advance adds dt, eases the elapsed share of the duration and has write
 * blend the stored start and end poses; endsWithin makes the same end test without changing
 * anything, so the two must agree.
 */
#include "platform/tween/tween.h"

#include <algorithm>

namespace engine {

Tween::Tween(Kind kind, GameObject& target, float duration)
    : m_kind(kind), m_target(target.ref()), m_duration(std::max(0.0f, duration)) {}

bool Tween::endsWithin(float dt) const {
    const float elapsed = m_elapsed + dt;
    return m_duration <= 0 || std::min(1.0f, elapsed / m_duration) >= 1.0f;
}

bool Tween::advance(float dt, bool apply) {
    GameObject* o = m_target.get();
    if (m_killed || !o)
        return false;
    m_elapsed += dt;
    const float linear = m_duration <= 0 ? 1.0f : std::min(1.0f, m_elapsed / m_duration);
    // The end bypasses the curve, so write gets exactly 1 whatever the ease.
    const float t = linear >= 1.0f ? 1.0f : applyEase(m_ease, linear);
    if (apply)
        write(o->transform(), t);
    if (linear < 1.0f)
        return true;
    // Set before the callback runs, so finished() is already true inside it.
    m_finished = true;
    if (m_onComplete)
        m_onComplete();
    return false;
}

void Tween::write(Transform& tr, float t) const {
    switch (m_kind) {
    case Kind::Position:
        tr.setPosition(glm::mix(m_fromPosition, m_toPosition, t));
        break;
    case Kind::LocalPosition:
        tr.setLocalPosition(glm::mix(m_fromPosition, m_toPosition, t));
        break;
    case Kind::LocalRotation:
        tr.setLocalRotation(glm::slerp(m_fromRotation, m_toRotation, t));
        break;
    case Kind::LookAt:
        tr.setRotation(glm::slerp(m_fromRotation, m_toRotation, t));
        break;
    }
}

} // namespace engine
