/*
 * Owns the root objects and takes components through awake, enable, start, the frame steps,
 * disable and destroy. Attaching or activating leads to awaken and enable, which queues behaviours
 * for runStarts; the frame steps then call those that have started. Destroy requests wait in a
 * queue until processDestroys runs the hooks and frees the memory. Hooks can create, disable or
 * destroy objects at any point, so the queues hold weak handles, loops go by index and flags are
 * set before the hook they guard.
 */
#include "platform/core/scene.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

#include <algorithm>

namespace engine {

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : m_engine(engine), m_buildIndex(buildIndex), m_name(std::move(name)) {}

Scene::~Scene() {
    m_shuttingDown = true;
    // Every object gets its disable and destroy steps while the whole scene still exists.
    for (std::size_t i = 0; i < m_roots.size(); ++i)
        runDestroySteps(*m_roots[i]);
    // The objects are freed while the queues and systems still exist, so component destructors can
    // still reach them.
    m_roots.clear();
    m_pendingStart.clear();
    m_pendingAwake.clear();
    m_scheduled.clear();
    m_pendingDestroy.clear();
    m_systems.clear();
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *owned;
    hierarchyChanged();
    if (parent) {
        o.m_parent = parent;
        // Copied directly, without hooks, because the new object has no components yet.
        o.m_activeInHierarchy = parent->m_activeInHierarchy;
        parent->m_children.push_back(std::move(owned));
    } else {
        m_roots.push_back(std::move(owned));
    }
    return o;
}

GameObject& Scene::instantiate(const Template& tmpl, glm::vec3 position, glm::quat rotation,
                               GameObject* parent) {
    // Holds back awake while the template builds, so components first run with their parent and
    // pose set. The activate call below gives this level back; inside an outer instantiate the
    // depth goes from 2 to 1 and the awakes keep waiting.
    ++m_deferDepth;
    GameObject& root = tmpl.build(*this);
    if (parent)
        root.setParent(parent);
    root.transform().setPositionAndRotation(position, rotation);
    activate();
    return root;
}

void Scene::destroy(Object& target, float delay) {
    // A second immediate request is ignored. A delayed one leaves the flag unset until it falls
    // due, so an immediate destroy can still overtake it.
    if (delay <= 0 && target.m_destroyRequested)
        return;
    if (delay <= 0)
        target.m_destroyRequested = true;
    m_pendingDestroy.push_back({Ref<Object>(&target), m_engine.time().time() + std::max(0.0f, delay)});
}

namespace {
// Depth-first, with a parent before its children. An inactive object hides its whole subtree.
GameObject* findActive(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
    for (const auto& o : list) {
        if (!o->activeInHierarchy())
            continue;
        if (o->name() == name)
            return o.get();
        if (GameObject* found = findActive(o->children(), name))
            return found;
    }
    return nullptr;
}

void collectTagged(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view tag,
                   std::vector<GameObject*>& out, bool firstOnly) {
    for (const auto& o : list) {
        if (!o->activeInHierarchy())
            continue;
        if (o->tag() == tag) {
            out.push_back(o.get());
            if (firstOnly)
                return;
        }
        collectTagged(o->children(), tag, out, firstOnly);
        // Passes a match found in the subtree up through the recursion; `out` must therefore be
        // empty when a firstOnly search begins.
        if (firstOnly && !out.empty())
            return;
    }
}

std::size_t countObjects(const std::vector<std::unique_ptr<GameObject>>& list) {
    std::size_t n = list.size();
    for (const auto& o : list)
        n += countObjects(o->children());
    return n;
}
} // namespace

// Answers from a small list of earlier searches while the hierarchy version is unchanged. Misses
// are remembered too, so asking repeatedly for an absent name stays cheap. `search` must not come
// back here with the same list, because `it` is held across the call.
template <class Search>
GameObject* Scene::lookUp(std::vector<Lookup>& lookups, std::size_t kept, std::string_view key,
                          Search search) const {
    auto it = std::find_if(lookups.begin(), lookups.end(), [&](const Lookup& l) { return l.key == key; });
    if (it != lookups.end() && it->version == m_hierarchyVersion)
        return it->found.get();
    GameObject* found = search();
    if (it == lookups.end()) {
        // Drops the entry inserted first, not the one used least recently; an outdated entry is
        // refreshed in place and keeps its position.
        if (lookups.size() == kept)
            lookups.erase(lookups.begin());
        it = lookups.insert(lookups.end(), Lookup{std::string(key), {}, 0});
    }
    it->found = found;
    it->version = m_hierarchyVersion;
    return found;
}

GameObject* Scene::find(std::string_view nameOrPath) const {
    return lookUp(m_nameLookups, 32, nameOrPath, [&]() -> GameObject* {
        const std::size_t slash = nameOrPath.find('/');
        if (slash == std::string_view::npos)
            return findActive(m_roots, nameOrPath);
        // The first name of a path must be a root. For "town/gate", each active root "town" is
        // searched for "gate", and an inactive result moves on to the next root of that name.
        const std::string_view head = nameOrPath.substr(0, slash);
        for (const auto& r : m_roots) {
            if (r->name() != head || !r->activeInHierarchy())
                continue;
            GameObject* o = r->findChild(nameOrPath.substr(slash + 1));
            if (o && o->activeInHierarchy())
                return o;
        }
        return nullptr;
    });
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    return lookUp(m_tagLookups, 8, tag, [&] {
        std::vector<GameObject*> out;
        collectTagged(m_roots, tag, out, true);
        return out.empty() ? nullptr : out.front();
    });
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    collectTagged(m_roots, tag, out, false);
    return out;
}

std::size_t Scene::objectCount() const {
    return countObjects(m_roots);
}

// ---- lifecycle ----

void Scene::componentAttached(Component& c) {
    if (m_deferDepth > 0) {
        m_pendingAwake.push_back(Ref<Component>(&c));
        return;
    }
    // On an inactive object awake is put off until objectActivated.
    if (c.gameObject().activeInHierarchy())
        awaken(c);
}

void Scene::activate() {
    // Acts when the outermost level closes; a call with no open level does nothing.
    if (m_deferDepth == 0 || --m_deferDepth > 0)
        return;
    // Taken out first because an awake may instantiate again and refill m_pendingAwake. The weak
    // handles skip components destroyed by an earlier awake, and those on inactive objects wait
    // for activation.
    std::vector<Ref<Component>> pending = std::move(m_pendingAwake);
    m_pendingAwake.clear();
    for (const auto& ref : pending)
        if (Component* c = ref.get(); c && c->gameObject().activeInHierarchy())
            awaken(*c);
}

void Scene::awaken(Component& c) {
    if (c.m_awoken || c.m_destroyCalled)
        return;
    // Set before the hook, so an activation triggered from awake cannot awaken the component
    // twice.
    c.m_awoken = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c))
        registerBehaviour(*b);
    c.awake();
    // Checked after awake, which may have disabled or destroyed the component or deactivated its
    // object.
    if (c.m_enabled && !c.m_destroyCalled && c.gameObject().activeInHierarchy())
        enable(c);
}

void Scene::enable(Component& c) {
    if (c.m_enableCalled)
        return;
    // This flag pairs the hooks: onEnable cannot run twice without an onDisable between.
    c.m_enableCalled = true;
    c.onEnable();
    // Enabling repeatedly before the first start queues the behaviour more than once; runStarts
    // skips the extra entries.
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->m_started)
        m_pendingStart.push_back(Ref<Behaviour>(b));
}

void Scene::disable(Component& c) {
    if (!c.m_enableCalled)
        return;
    c.m_enableCalled = false;
    c.onDisable();
}

void Scene::objectActivated(GameObject& o) {
    // During an instantiate, activate will awaken the queued components later.
    if (m_deferDepth > 0)
        return;
    for (std::size_t i = 0; i < o.m_components.size(); ++i) {
        Component& c = *o.m_components[i];
        if (!c.m_awoken)
            awaken(c);
        else if (c.m_enabled && !c.m_destroyCalled)
            enable(c);
    }
}

void Scene::objectDeactivated(GameObject& o) {
    for (std::size_t i = 0; i < o.m_components.size(); ++i) {
        Component& c = *o.m_components[i];
        disable(c);
        // Routines end with deactivation, but delayed calls are not cancelled here, unlike in
        // runDestroySteps.
        if (auto* b = dynamic_cast<Behaviour*>(&c))
            b->stopAllRoutines();
    }
}

void Scene::registerBehaviour(Behaviour& b) {
    // The slot is the index in m_behaviours, which lets unregisterBehaviour find the entry without
    // a search.
    b.m_slot = int(m_behaviours.size());
    m_behaviours.push_back(&b);
}

void Scene::unregisterBehaviour(Behaviour& b) {
    if (b.m_slot >= 0 && std::size_t(b.m_slot) < m_behaviours.size() &&
        m_behaviours[std::size_t(b.m_slot)] == &b) {
        // Emptied rather than erased: forEachRunning may be walking the list, and erasing would
        // shift the later slots. compactBehaviours closes the gaps.
        m_behaviours[std::size_t(b.m_slot)] = nullptr;
        m_behavioursDirty = true;
    }
    b.m_slot = -1;
}

void Scene::schedule(Behaviour& b) {
    // Does not look for an existing entry, so call it only while m_scheduled is false; a double
    // entry would be run twice per pass.
    b.m_scheduled = true;
    m_scheduled.push_back(Ref<Behaviour>(&b));
}

// ---- frame steps ----

void Scene::runStarts() {
    // Repeats until the queue is empty, so behaviours enabled by a start are started in the same
    // call. Each batch is moved out because start may add to the queue.
    while (!m_pendingStart.empty()) {
        std::vector<Ref<Behaviour>> batch = std::move(m_pendingStart);
        m_pendingStart.clear();
        for (const auto& ref : batch) {
            Behaviour* b = ref.get();
            // One that was disabled again before its first frame starts when it is next enabled.
            if (!b || b->m_started || b->m_destroyCalled || !b->isActiveAndEnabled())
                continue;
            b->m_started = true;
            b->start();
        }
    }
}

namespace {
/// A paused game holds every behaviour but those that work the pause.
bool holds(const Behaviour& b, bool paused) {
    return paused && !b.runsWhilePaused();
}

template <class Fn> void forEachRunning(const std::vector<Behaviour*>& list, bool paused, Fn fn) {
    // Behaviours created during the loop wait for their start; the size is read once.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Reading by index stays valid if the list grows and reallocates; null marks a behaviour
        // that has unregistered.
        Behaviour* b = list[i];
        if (b && b->started() && b->isActiveAndEnabled() && !holds(*b, paused))
            fn(*b);
    }
}
} // namespace

void Scene::fixedUpdate() {
    forEachRunning(m_behaviours, m_engine.paused(), [](Behaviour& b) { b.fixedUpdate(); });
}

void Scene::fixedStepSystems(float dt) {
    // Systems are stepped without a look at the pause here, unlike behaviours.
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->fixedStep(dt);
}

void Scene::update() {
    forEachRunning(m_behaviours, m_engine.paused(), [](Behaviour& b) { b.update(); });
}

void Scene::lateUpdate() {
    forEachRunning(m_behaviours, m_engine.paused(), [](Behaviour& b) { b.lateUpdate(); });
}

void Scene::lateFrameSystems(float dt) {
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        m_systems[i]->lateFrame(dt);
}

void Scene::runInvokes() {
    const bool paused = m_engine.paused();
    // Behaviours scheduled by these calls wait for a later pass. Entries are not removed here;
    // resumeRoutines does that.
    const std::size_t n = m_scheduled.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Behaviour* b = m_scheduled[i].get(); b && !holds(*b, paused))
            b->runDueInvokes();
}

void Scene::resumeRoutines() {
    const bool paused = m_engine.paused();
    const std::size_t n = m_scheduled.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Behaviour* b = m_scheduled[i].get(); b && !holds(*b, paused))
            b->resumeRoutines();
    // Drops behaviours that are gone or have no work left. Clearing m_scheduled lets schedule add
    // them again; one held by the pause keeps its entry while it has work.
    std::erase_if(m_scheduled, [](const Ref<Behaviour>& ref) {
        Behaviour* b = ref.get();
        if (!b)
            return true;
        if (b->m_invokes.empty() && b->m_routines.empty()) {
            b->m_scheduled = false;
            return true;
        }
        return false;
    });
}

void Scene::processDestroys() {
    const double now = m_engine.time().time();
    std::vector<PendingDestroy> due;
    // The small tolerance absorbs rounding: a target due at 12.0 is taken at 11.9999995. Requests
    // made by the hooks below join m_pendingDestroy and wait for the next call.
    for (auto& p : m_pendingDestroy)
        if (p.due <= now + 1e-6)
            due.push_back(std::move(p));
    // Moving a handle out leaves it null, so this removes both the entries just taken and those
    // whose target is already gone.
    std::erase_if(m_pendingDestroy, [](const PendingDestroy& p) { return !p.target; });
    for (const auto& p : due) {
        Object* o = p.target.get();
        // An earlier entry may have freed this one, for example a parent listed before its child.
        if (!o)
            continue;
        o->m_destroyRequested = true;
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            // The whole subtree gets its hooks before anything is freed, so they can still reach
            // each other.
            runDestroySteps(*go);
            freeObject(*go);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            runDestroySteps(*c);
            freeComponent(*c);
        }
    }
    if (m_behavioursDirty)
        compactBehaviours();
}

void Scene::runDestroySteps(GameObject& o) {
    o.m_destroyRequested = true;
    // A parent's components go before its children, whereas ~GameObject frees the children first.
    for (std::size_t i = 0; i < o.m_components.size(); ++i)
        runDestroySteps(*o.m_components[i]);
    for (std::size_t i = 0; i < o.m_children.size(); ++i)
        runDestroySteps(*o.m_children[i]);
}

void Scene::runDestroySteps(Component& c) {
    if (c.m_destroyCalled)
        return;
    c.m_destroyRequested = true;
    // Runs before m_destroyCalled is set, so getComponent can still find this component during
    // onDisable but not during onDestroy.
    disable(c);
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        b->stopAllRoutines();
        b->cancelInvoke();
    }
    c.m_destroyCalled = true;
    // A component that never had awake gets no onDestroy either.
    if (c.m_awoken)
        c.onDestroy();
}

std::unique_ptr<GameObject> Scene::detachRoot(GameObject& o) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [&](const auto& r) { return r.get() == &o; });
    if (it == m_roots.end())
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    m_roots.erase(it);
    return owned;
}

// Runs no hooks itself, so runDestroySteps must come first; `o` is gone after the reset.
void Scene::freeObject(GameObject& o) {
    std::unique_ptr<GameObject> owned = o.m_parent ? o.m_parent->detachChild(o) : detachRoot(o);
    owned.reset();
    hierarchyChanged();
}

void Scene::freeComponent(Component& c) {
    GameObject& owner = c.gameObject();
    auto& list = owner.m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Raised before the erase, so a lookup from the component's destructor cannot use the
        // remembered answer.
        ++owner.m_componentsVersion;
        list.erase(it);
        hierarchyChanged();
    }
}

void Scene::compactBehaviours() {
    // Keeps the calling order and renumbers the slots: in [A, null, C], C moves from slot 2 to 1.
    // Must not run inside forEachRunning, which counts on the list not shrinking.
    std::erase(m_behaviours, nullptr);
    for (std::size_t i = 0; i < m_behaviours.size(); ++i)
        m_behaviours[i]->m_slot = int(i);
    m_behavioursDirty = false;
}

} // namespace engine
