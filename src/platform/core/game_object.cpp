/*
 * Keeps an object's place in the tree, its effective active flag and its component list in step
 * with the scene. A change to the tree, a name or a tag calls the scene's hierarchyChanged,
 * because Scene::find and findWithTag keep old answers until then. Activity changes flow down
 * through refreshActiveInHierarchy, which has the scene run the component hooks. Those hooks may
 * re-enter this object, so state is stored before they are called.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : m_scene(scene), m_name(std::move(name)) {}

GameObject::~GameObject() {
    // Children go first so that a child's components never see a half-destroyed parent.
    while (!m_children.empty())
        m_children.pop_back();
    // Each component's destructor may still ask for its siblings: the list changes before it runs.
    while (!m_components.empty()) {
        // Makes getComponent's remembered answer stale, so a sibling lookup from the destructor
        // scans the list again.
        ++m_componentsVersion;
        m_components.pop_back();
    }
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The back pointer, the list entry and the new version must be in place before
    // componentAttached, which may run awake at once. Awake may ask for siblings, and a remembered
    // "not found" must no longer stand.
    c.m_gameObject = this;
    m_components.push_back(std::move(component));
    ++m_componentsVersion;
    m_scene.hierarchyChanged();
    m_scene.componentAttached(c);
}

void GameObject::setName(std::string name) {
    if (name == m_name)
        return;
    m_name = std::move(name);
    m_scene.hierarchyChanged();
}

void GameObject::setTag(std::string tag) {
    if (tag == m_tag)
        return;
    m_tag = std::move(tag);
    m_scene.hierarchyChanged();
}

void GameObject::setActive(bool active) {
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    // A root counts as having an active parent. Switching on a child of an inactive parent gives
    // false && true = false, so no hook runs until the parent is activated.
    refreshActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && m_activeSelf;
    // An unchanged result also ends the walk: the children depend on this flag and their own, so
    // nothing below can differ.
    if (now == m_activeInHierarchy)
        return;
    m_activeInHierarchy = now;
    m_scene.hierarchyChanged();
    if (now)
        m_scene.objectActivated(*this);
    else
        m_scene.objectDeactivated(*this);
    // Walks by index because the hooks just run may add children, and passes the member rather
    // than `now` because they may have toggled this object again.
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->refreshActiveInHierarchy(m_activeInHierarchy);
}

// Hands ownership to the caller: dropping the result destroys the child. Null when `child` is not
// directly below this object.
std::unique_ptr<GameObject> GameObject::detachChild(GameObject& child) {
    auto it =
        std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == m_children.end())
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    m_children.erase(it);
    owned->m_parent = nullptr;
    return owned;
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = m_parent; p; p = p->m_parent)
        if (p == &ancestor)
            return true;
    return false;
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == m_parent)
        return;
    // A cycle would cut the subtree off from the scene's roots, with its objects owning each
    // other.
    if (newParent == this || (newParent && newParent->isChildOf(*this))) {
        m_scene.engine().log().error("SCENE", "cannot put '" + m_name + "' under its own descendant '" +
                                                  newParent->name() + "'");
        return;
    }
    // Read before the move, since the world pose depends on the old parent.
    const glm::vec3 worldPosition = m_transform.position();
    const glm::quat worldRotation = m_transform.rotation();

    std::unique_ptr<GameObject> self = m_parent ? m_parent->detachChild(*this) : m_scene.detachRoot(*this);
    if (newParent) {
        self->m_parent = newParent;
        newParent->m_children.push_back(std::move(self));
    } else {
        m_scene.m_roots.push_back(std::move(self));
    }
    m_scene.hierarchyChanged();
    m_transform.markMoved();
    if (keepWorldPose)
        m_transform.setPositionAndRotation(worldPosition, worldRotation);
    // Comes last so that enable and disable hooks see the new parent and the final pose.
    refreshActiveInHierarchy(newParent ? newParent->m_activeInHierarchy : true);
}

namespace {
template <class List> int indexIn(const List& list, const GameObject* o) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == o)
            return int(i);
    return -1;
}
// Keeps the order of the others: moving A last in [A, B, C] gives [B, C, A].
template <class List> void moveTo(List& list, const GameObject* o, bool last) {
    const int i = indexIn(list, o);
    if (i < 0)
        return;
    auto owned = std::move(list[std::size_t(i)]);
    list.erase(list.begin() + i);
    if (last)
        list.push_back(std::move(owned));
    else
        list.insert(list.begin(), std::move(owned));
}
} // namespace

int GameObject::siblingIndex() const {
    return m_parent ? indexIn(m_parent->m_children, this) : indexIn(m_scene.m_roots, this);
}

void GameObject::setAsLastSibling() {
    m_scene.hierarchyChanged();
    if (m_parent)
        moveTo(m_parent->m_children, this, true);
    else
        moveTo(m_scene.m_roots, this, true);
}

void GameObject::setAsFirstSibling() {
    // Sibling order decides which of two objects with the same name a search meets first, so
    // remembered lookups must go.
    m_scene.hierarchyChanged();
    if (m_parent)
        moveTo(m_parent->m_children, this, false);
    else
        moveTo(m_scene.m_roots, this, false);
}

// For "a/b", each direct child named "a" is asked for "b" until one has it. The last name has no
// slash left, so it may lie at any depth below "a".
GameObject* GameObject::findChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& c : m_children) {
        if (c->m_name != head)
            continue;
        if (slash == std::string_view::npos)
            return c.get();
        if (GameObject* deeper = c->findChild(path.substr(slash + 1)))
            return deeper;
    }
    if (slash == std::string_view::npos) {
        // Direct children were all compared first, so a near match wins over a deeper one in an
        // earlier branch.
        for (const auto& c : m_children)
            if (GameObject* deeper = c->findChild(path))
                return deeper;
    }
    return nullptr;
}

} // namespace engine
