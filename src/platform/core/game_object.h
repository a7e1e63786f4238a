#pragma once
// One object of a scene's tree: a name, a tag, a layer, an active flag, a transform, components and
// children. Owned by its parent (or by the scene for a root); others hold it through Ref<GameObject>.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return m_scene; }
    Ref<GameObject> ref() { return Ref<GameObject>(this); }

    const std::string& name() const { return m_name; }
    void setName(std::string name);
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }

    /// Marks what never moves and keeps its meshes and materials (the town, the road, the terminal), for
    /// this object and everything below it; the renderer may then merge their meshes. An object that is
    /// deactivated or destroyed later still disappears.
    void setStatic(bool on) { m_static = on; }
    bool isStatic() const { return m_static; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    /// Activating runs awake (first time) and enable on the components that become active; deactivating
    /// runs disable and stops their routines.
    void setActive(bool active);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    GameObject* parent() const { return m_parent; }
    /// Moves this object under `newParent` (null: to the scene's roots) as its last child. By default the
    /// local position, rotation and scale stay as they are; with `keepWorldPose` the world pose does.
    void setParent(GameObject* newParent, bool keepWorldPose = false);
    std::size_t childCount() const { return m_children.size(); }
    GameObject& child(std::size_t i) const { return *m_children.at(i); }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    int siblingIndex() const;
    void setAsLastSibling();
    void setAsFirstSibling();
    /// A descendant by name or by a '/'-separated path of names, active or not.
    GameObject* findChild(std::string_view path) const;
    bool isChildOf(const GameObject& ancestor) const;

    template <class T, class... Args> T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        attach(std::move(owned));
        return component;
    }
    template <class T> T* getComponent() const {
        // Asked again and again of the same object (every frame): the last answer stands while the list
        // of components is the one it came from and the component found is not being destroyed.
        if (m_lastLookup.type == &typeid(T) && m_lastLookup.version == m_componentsVersion &&
            !(m_lastLookup.component && m_lastLookup.component->m_destroyCalled))
            return static_cast<T*>(m_lastLookup.found);
        T* found = nullptr;
        Component* component = nullptr;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyCalled) {
                found = t;
                component = c.get();
                break;
            }
        m_lastLookup = {&typeid(T), m_componentsVersion, component, found};
        return found;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyCalled)
                out.push_back(t);
        return out;
    }
    /// This object first, then its parents upwards.
    template <class T> T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (T* t = o->getComponent<T>())
                return t;
        return nullptr;
    }
    /// This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy)
            return nullptr;
        if (T* t = getComponent<T>())
            return t;
        for (const auto& c : m_children)
            if (T* t = c->getComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    /// Changes whenever a component is added or removed: lets a system keep what it found among the
    /// components until the list changes.
    std::uint64_t componentsVersion() const { return m_componentsVersion; }

private:
    friend class Scene;
    friend class Component;

    void attach(std::unique_ptr<Component> component);
    void refreshActiveInHierarchy(bool parentActive);
    std::unique_ptr<GameObject> detachChild(GameObject& child);
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy)
            return;
        for (T* t : getComponents<T>())
            out.push_back(t);
        for (const auto& c : m_children)
            c->collectInChildren<T>(out, includeInactive);
    }

    Scene& m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_static = false;
    bool m_activeInHierarchy = true;
    Transform m_transform{*this};
    GameObject* m_parent = nullptr; ///< the owner of this object, or null for a root
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    std::uint64_t m_componentsVersion = 0;
    /// getComponent's last answer: for which type, at which version of the list, and the component.
    struct Lookup {
        const std::type_info* type = nullptr;
        std::uint64_t version = 0;
        Component* component = nullptr;
        void* found = nullptr; ///< the component as the type asked for
    };
    mutable Lookup m_lastLookup;
};

template <class T> T* Component::getComponent() const {
    return m_gameObject->getComponent<T>();
}
template <class T> T* Component::getComponentInParent() const {
    return m_gameObject->getComponentInParent<T>();
}
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return m_gameObject->getComponentInChildren<T>(includeInactive);
}

} // namespace engine
