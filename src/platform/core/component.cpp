/*
 * Forwards a component's lookups through its game object and turns changes of the enabled flag
 * into scene callbacks. The accessors dereference the owner unchecked, so they need an attached
 * component.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace engine {

Transform& Component::transform() const {
    return m_gameObject->transform();
}
Scene& Component::scene() const {
    return m_gameObject->scene();
}
Engine& Component::engine() const {
    return m_gameObject->scene().engine();
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (m_enabled == on)
        return;
    m_enabled = on;
    if (m_gameObject)
        m_gameObject->scene().hierarchyChanged();
    // Before awake, or under an inactive object, only the flag changes; enable and disable are for
    // awake components of active objects.
    if (!m_gameObject || !m_awoken || m_destroyCalled || !m_gameObject->activeInHierarchy())
        return;
    if (on)
        scene().enable(*this);
    else
        scene().disable(*this);
}

} // namespace engine
