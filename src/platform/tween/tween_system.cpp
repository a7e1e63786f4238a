#include "platform/tween/tween_system.h"

#include "platform/core/scene.h"

#include <algorithm>

namespace engine {

namespace {
// The short way round: slerp takes the long arc when the quaternions lie in opposite hemispheres.
glm::quat sameHemisphere(glm::quat from, glm::quat to) {
    return glm::dot(from, to) < 0 ? -to : to;
}
} // namespace

Tween& TweenSystem::add(std::unique_ptr<Tween> t) {
    retireOverwritten(*t);
    m_tweens.push_back(std::move(t));
    return *m_tweens.back();
}

Tween& TweenSystem::move(GameObject& o, glm::vec3 target, float duration) {
    auto t = std::make_unique<Tween>(Tween::Kind::Position, o, duration);
    t->m_fromPosition = o.transform().position();
    t->m_toPosition = target;
    return add(std::move(t));
}

Tween& TweenSystem::moveLocal(GameObject& o, glm::vec3 target, float duration) {
    auto t = std::make_unique<Tween>(Tween::Kind::LocalPosition, o, duration);
    t->m_fromPosition = o.transform().localPosition();
    t->m_toPosition = target;
    return add(std::move(t));
}

Tween& TweenSystem::rotateLocal(GameObject& o, glm::vec3 eulerDegrees, float duration) {
    auto t = std::make_unique<Tween>(Tween::Kind::LocalRotation, o, duration);
    t->m_fromRotation = o.transform().localRotation();
    t->m_toRotation = sameHemisphere(t->m_fromRotation, Transform::quatFromEuler(eulerDegrees));
    return add(std::move(t));
}

Tween& TweenSystem::lookAt(GameObject& o, glm::vec3 point, float duration, glm::vec3 up) {
    auto t = std::make_unique<Tween>(Tween::Kind::LookAt, o, duration);
    t->m_fromRotation = o.transform().rotation();
    const glm::vec3 dir = point - o.transform().position();
    const glm::quat to = glm::length(dir) < 1e-6f ? t->m_fromRotation : Transform::lookRotation(dir, up);
    t->m_toRotation = sameHemisphere(t->m_fromRotation, to);
    return add(std::move(t));
}

void TweenSystem::kill(GameObject& o) {
    for (auto& t : m_tweens)
        if (t->target() == &o)
            t->kill();
}

std::size_t TweenSystem::count(const GameObject& o) const {
    return std::size_t(std::count_if(m_tweens.begin(), m_tweens.end(),
                                     [&](const auto& t) { return !t->finished() && t->target() == &o; }));
}

bool TweenSystem::isBelow(const GameObject* o, const GameObject& ancestor) {
    for (const GameObject* p = o ? o->parent() : nullptr; p; p = p->parent())
        if (p == &ancestor)
            return true;
    return false;
}

void TweenSystem::retireOverwritten(const Tween& newer) {
    const GameObject* o = newer.target();
    if (!o)
        return;
    // Only the nearest earlier tween on the channel is looked at: the ones before it were retired when
    // it started, or stay for a reason that still holds.
    for (std::size_t i = m_tweens.size(); i-- > 0;) {
        Tween& t = *m_tweens[i];
        if (t.m_killed || !t.target())
            continue; // writes and reads nothing
        if (t.target() == o && t.writesRotation() == newer.writesRotation()) {
            // Ending no later is what makes every later write of it one that the newer one overwrites.
            if (!t.m_onComplete && t.m_duration <= newer.m_duration)
                t.kill();
            return;
        }
        if (t.m_onComplete || (t.readsParent() && isBelow(t.target(), *o)))
            return;
    }
}

void TweenSystem::findOverwritten(float dt) {
    // From the last tween back: a tween's write is lost when a later one writes the same channel of the
    // same transform and nothing in between reads it. A world-space tween on a descendant reads it (as
    // its parent's pose). A completion may read anything and kill any tween, so a frame in which one
    // fires computes every write.
    constexpr unsigned kPosition = 1, kRotation = 2;
    const std::size_t n = m_tweens.size();
    m_overwritten.assign(n, false);
    for (const auto& t : m_tweens)
        if (t->m_onComplete && !t->m_killed && t->target() && t->endsWithin(dt))
            return;
    m_laterWrites.clear();
    for (std::size_t i = n; i-- > 0;) {
        const Tween& t = *m_tweens[i];
        const GameObject* o = t.target();
        if (t.m_killed || !o)
            continue; // writes and reads nothing
        const unsigned channel = t.writesRotation() ? kRotation : kPosition;
        // One look-up per tween; erasing the parents' entries leaves this one's iterator valid.
        const auto [it, first] = m_laterWrites.try_emplace(o, 0u);
        m_overwritten[i] = !first && (it->second & channel);
        if (t.readsParent())
            for (const GameObject* p = o->parent(); p; p = p->parent())
                m_laterWrites.erase(p);
        it->second |= channel;
    }
}

void TweenSystem::lateFrame(float dt) {
    findOverwritten(dt);
    // Completions may start new tweens; those wait for the next frame.
    const std::size_t n = m_tweens.size();
    for (std::size_t i = 0; i < n; ++i)
        if (!m_tweens[i]->advance(dt, !m_overwritten[i]))
            m_tweens[i]->m_finished = true;
    std::erase_if(m_tweens, [](const auto& t) { return t->finished(); });
}

namespace Tweens {
Tween& move(GameObject& o, glm::vec3 target, float duration) {
    return o.scene().system<TweenSystem>().move(o, target, duration);
}
Tween& moveLocal(GameObject& o, glm::vec3 target, float duration) {
    return o.scene().system<TweenSystem>().moveLocal(o, target, duration);
}
Tween& rotateLocal(GameObject& o, glm::vec3 eulerDegrees, float duration) {
    return o.scene().system<TweenSystem>().rotateLocal(o, eulerDegrees, duration);
}
Tween& lookAt(GameObject& o, glm::vec3 point, float duration, glm::vec3 up) {
    return o.scene().system<TweenSystem>().lookAt(o, point, duration, up);
}
} // namespace Tweens

} // namespace engine
