#pragma once
// Which collider pairs of a PhysicsWorld touch, from step to step, and the events that follow: trigger
// enter and leave, and contact start. Owned by the world, which feeds it each step's contact points and
// tells it when a collider leaves. Events go to the enabled behaviours of both colliders' objects and of
// their bodies' objects, each with the other collider.
//
// Guarantee: every behaviour that got a trigger enter for a pair gets exactly one leave, when the pair
// stops touching or when either collider leaves the world (disabled, deactivated or destroyed) — even if
// the behaviour's own object has just been deactivated, so that counts kept by enter and leave stay right;
// only a behaviour already destroyed misses it. Handlers may enable, disable, create and destroy
// colliders; pairs they break are settled at once.

#include "platform/core/ref.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;
class Collider;

struct ContactSample {
    Collider* a = nullptr;
    Collider* b = nullptr;
    glm::vec3 point{0};
    glm::vec3 normalOnB{0}; ///< unit, from b towards a
    float separation = 0;   ///< negative while overlapping
    glm::vec3 velocityA{0}; ///< of each body as the step began
    glm::vec3 velocityB{0};
};

class ContactTracker {
public:
    /// A pair starts touching when its shapes come this close; once touching, it stays so while Bullet
    /// keeps any contact point for it, so that a resting contact does not flicker.
    static constexpr float kTouchDistance = 0.01f;

    /// Takes this step's contact points (reordered in place) and delivers the events they lead to.
    void update(std::vector<ContactSample>& samples);
    /// The collider registered under `id` is leaving the world (or changing its kind): settles its pairs,
    /// delivering trigger leaves.
    void forget(std::uint64_t id);
    std::size_t touchingPairs() const { return m_pairs.size(); }

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        Ref<Collider> a, b;
        std::uint64_t idA = 0, idB = 0;
        bool trigger = false;
        std::vector<Ref<Behaviour>> heardA; ///< got the enter about b, so they are owed a leave
        std::vector<Ref<Behaviour>> heardB;
    };

    /// Still registered under the same number (not disabled, nor disabled and enabled again).
    static bool live(const Ref<Collider>& ref, std::uint64_t id);
    void enter(const Key& key, const std::vector<ContactSample>& samples, std::size_t first, std::size_t end);
    void leave(const Pair& pair);
    /// Drops the pairs of these keys that are still held, sending each its leave.
    void endPairs(const std::vector<Key>& keys);

    std::map<Key, Pair> m_pairs;
};

} // namespace engine
