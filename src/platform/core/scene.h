#pragma once
// One loaded scene: the tree of objects, the per-scene systems, and the per-frame steps the engine runs on
// them. Owned by the engine; replaced whole when another scene loads.

#include "platform/core/game_object.h"
#include "platform/core/scene_system.h"
#include "platform/core/template.h"
#include "platform/core/type_key.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
class Engine;

class Scene {
public:
    Scene(Engine& engine, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return m_engine; }
    int buildIndex() const { return m_buildIndex; }
    const std::string& name() const { return m_name; }

    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// A fresh copy of `tmpl` at a world position and rotation, optionally under a parent.
    GameObject& instantiate(const Template& tmpl, glm::vec3 position, glm::quat rotation,
                            GameObject* parent = nullptr);
    /// Destroys an object or a component at the end of the frame (or after `delay` seconds).
    void destroy(Object& target, float delay = 0);

    /// The first active object with this name, or with this '/'-separated path from a root.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        for (const auto& r : m_roots)
            if (T* t = r->getComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& r : m_roots)
            for (T* t : r->getComponentsInChildren<T>(includeInactive))
                out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
    std::size_t objectCount() const;
    /// Changes whenever an object is created or freed, activated or deactivated, moved in the tree or
    /// given another name or tag, or a component is added, freed, enabled or disabled: lets a system keep
    /// what it derived from the tree until the tree changes. Moving a transform or assigning a component's
    /// fields does not change it.
    std::uint64_t hierarchyVersion() const { return m_hierarchyVersion; }
    /// Grows whenever the move count of a watched transform grows (Transform::watch()): the same value
    /// means that none of them moved.
    std::uint64_t watchedMoves() const { return m_watchedMoves; }

    /// The scene's system of type T, created on first use with `T(Scene &)`.
    template <class T> T& system() {
        auto it = m_systemIndex.find(TypeKey::of<T>());
        if (it != m_systemIndex.end())
            return static_cast<T&>(*m_systems[it->second]);
        m_systems.push_back(std::make_unique<T>(*this));
        m_systemIndex.emplace(TypeKey::of<T>(), m_systems.size() - 1);
        return static_cast<T&>(*m_systems.back());
    }
    template <class T> T* findSystem() const {
        auto it = m_systemIndex.find(TypeKey::of<T>());
        return it == m_systemIndex.end() ? nullptr : static_cast<T*>(m_systems[it->second].get());
    }

    /// A builder working on another thread reports how far it is (0 … 1).
    void setBuildProgress(float p) { m_buildProgress.store(p, std::memory_order_relaxed); }
    float buildProgress() const { return m_buildProgress.load(std::memory_order_relaxed); }
    /// Runs awake and enable on everything built so far; until then lifecycle steps wait.
    void activate();
    bool activated() const { return m_deferDepth == 0; }

    // Frame steps, in the order the engine calls them.
    void runStarts();
    void fixedUpdate();
    void fixedStepSystems(float dt);
    void update();
    void runInvokes();
    void resumeRoutines();
    void lateUpdate();
    void lateFrameSystems(float dt);
    void processDestroys();

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Component;
    friend class Transform;

    struct PendingDestroy {
        Ref<Object> target;
        double due = 0;
    };

    void componentAttached(Component& c);
    void awaken(Component& c);
    void enable(Component& c);
    void disable(Component& c);
    void objectActivated(GameObject& o);
    void objectDeactivated(GameObject& o);
    void registerBehaviour(Behaviour& b);
    void unregisterBehaviour(Behaviour& b);
    void schedule(Behaviour& b);
    void runDestroySteps(GameObject& o);
    void runDestroySteps(Component& c);
    void freeObject(GameObject& o);
    std::unique_ptr<GameObject> detachRoot(GameObject& o);
    void freeComponent(Component& c);
    void compactBehaviours();
    void hierarchyChanged() { ++m_hierarchyVersion; }

    Engine& m_engine;
    int m_buildIndex;
    std::string m_name;
    std::atomic<float> m_buildProgress{0};
    int m_deferDepth = 1; ///< lifecycle steps wait while building; activate() releases them
    bool m_shuttingDown = false;
    bool m_behavioursDirty = false;
    std::uint64_t m_hierarchyVersion = 0;
    std::uint64_t m_watchedMoves = 0;
    /// The last answers of find and findWithTag, good while the hierarchy version is theirs: the coach's
    /// helpers and the autopilot ask for the player's coach and for panels that are mostly not there
    /// every frame, and a city has thousands of objects.
    struct Lookup {
        std::string key;
        Ref<GameObject> found;
        std::uint64_t version = 0;
    };
    /// The kept answer for `key`, or `search`'s, which is then kept (the oldest of `kept` goes).
    template <class Search>
    GameObject* lookUp(std::vector<Lookup>& lookups, std::size_t kept, std::string_view key,
                       Search search) const;
    mutable std::vector<Lookup> m_tagLookups;
    mutable std::vector<Lookup> m_nameLookups;

    // Systems and lists are declared before the objects so that they outlive them on destruction.
    std::vector<std::unique_ptr<SceneSystem>> m_systems;
    std::unordered_map<TypeKey, std::size_t, TypeKeyHash> m_systemIndex;
    std::vector<Behaviour*> m_behaviours; ///< slots are cleared by ~Behaviour, compacted at frame end
    std::vector<Ref<Behaviour>> m_pendingStart;
    std::vector<Ref<Component>> m_pendingAwake;
    std::vector<Ref<Behaviour>> m_scheduled; ///< behaviours with delayed calls or routines
    std::vector<PendingDestroy> m_pendingDestroy;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

} // namespace engine
