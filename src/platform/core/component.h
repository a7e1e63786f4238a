#pragma once
// A part attached to a game object. The scene calls its lifecycle steps: awake once (when created, or when
// its object is first activated), enable/disable as it becomes active or inactive, destroy once.

#include "platform/core/object.h"

namespace engine {

class Engine;
class GameObject;
class Scene;
class Transform;

class Component : public Object {
public:
    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return m_enabled; }
    /// Enabling or disabling an awake component of an active object calls onEnable / onDisable.
    void setEnabled(bool on);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T> T* getComponent() const;
    template <class T> T* getComponentInParent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;

    /// A short type name for dumps and logs; components override it.
    virtual const char* typeName() const { return "Component"; }
    bool attached() const { return m_gameObject != nullptr; }

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* m_gameObject = nullptr; ///< the owner; a component never outlives it
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enableCalled = false; ///< onEnable ran without a matching onDisable
    bool m_destroyCalled = false;
};

} // namespace engine

// The lookup templates above are defined with GameObject; including it here means every user of a
// component can call them.
#include "platform/core/game_object.h"
