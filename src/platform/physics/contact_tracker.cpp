/*
 * Compares the pairs touching in this step with those held in m_pairs and turns the difference
 * into events. update() sorts and groups the samples, ends the pairs that are gone, then enters
 * the new ones; forget() ends the pairs of one collider. Handlers run in the middle of this and
 * may change the pairs, so keys are collected first and looked up again later. A pair is in the
 * map while its enters go out, and out of it before its leaves do.
 */
#include "platform/physics/contact_tracker.h"

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

/// The behaviours that hear about `c`'s contacts: on its object, then on its body's object.
std::vector<Ref<Behaviour>> receivers(const Collider& c) {
    std::vector<Ref<Behaviour>> out;
    auto collect = [&](const GameObject& o) {
        for (Behaviour* b : o.getComponents<Behaviour>())
            out.emplace_back(b);
    };
    // A body on the collider's own object is not collected a second time, or its behaviours would
    // hear each event twice.
    collect(c.gameObject());
    if (const Rigidbody* body = c.attachedRigidbody(); body && &body->gameObject() != &c.gameObject())
        collect(body->gameObject());
    return out;
}

/// Not destroyed yet (its object's component list still offers it).
bool alive(const Ref<Behaviour>& ref) {
    Behaviour* b = ref.get();
    if (!b || !b->attached())
        return false;
    for (Behaviour* x : b->gameObject().getComponents<Behaviour>())
        if (x == b)
            return true;
    return false;
}

// Builds one side's view of the contact. normalOnB points from b towards a, which is already right
// for a's side; b's side gets it negated, and its velocity difference turned round too.
Collision collisionFor(Collider& other, const std::vector<ContactSample>& samples, std::size_t first,
                       std::size_t end, bool sideA) {
    Collision c;
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    glm::vec3 normalSum(0);
    for (std::size_t i = first; i < end; ++i) {
        const ContactSample& s = samples[i];
        const glm::vec3 normal = sideA ? s.normalOnB : -s.normalOnB;
        c.contacts.push_back({s.point, normal, s.separation});
        normalSum += normal;
    }
    // Opposite normals can cancel, such as (0,1,0) and (0,-1,0); the mean then stays zero, as
    // normalizing it would divide by zero.
    if (glm::dot(normalSum, normalSum) > 0)
        c.normal = glm::normalize(normalSum);
    const ContactSample& s = samples[first];
    c.relativeVelocity = sideA ? s.velocityA - s.velocityB : s.velocityB - s.velocityA;
    return c;
}

} // namespace

bool ContactTracker::live(const Ref<Collider>& ref, std::uint64_t id) {
    const Collider* c = ref.get();
    return c && id != 0 && c->attached() && c->m_physicsId == id;
}

void ContactTracker::update(std::vector<ContactSample>& samples) {
    // Puts the lower id first, so a pair has one key whichever way round it was reported: (7,3)
    // becomes (3,7). The velocities and the normal must turn with it.
    for (ContactSample& s : samples) {
        if (s.a->m_physicsId > s.b->m_physicsId) {
            std::swap(s.a, s.b);
            std::swap(s.velocityA, s.velocityB);
            s.normalOnB = -s.normalOnB;
        }
    }
    // Brings the samples of a pair next to each other for the grouping below, and the groups into
    // the key order of m_pairs.
    std::stable_sort(samples.begin(), samples.end(), [](const ContactSample& x, const ContactSample& y) {
        return std::pair(x.a->m_physicsId, x.b->m_physicsId) < std::pair(y.a->m_physicsId, y.b->m_physicsId);
    });

    // Group the samples by pair; a pair touches when it is already known or has come close enough.
    struct Group {
        Key key;
        std::size_t first, end;
    };
    std::vector<Group> touching;
    for (std::size_t i = 0; i < samples.size();) {
        const Key key(samples[i].a->m_physicsId, samples[i].b->m_physicsId);
        std::size_t j = i;
        float closest = samples[i].separation;
        while (j < samples.size() && samples[j].a->m_physicsId == key.first &&
               samples[j].b->m_physicsId == key.second)
            closest = std::min(closest, samples[j++].separation);
        // At a separation of 0.03 a new pair is ignored, while a known one goes on touching.
        if (m_pairs.contains(key) || closest <= kTouchDistance)
            touching.push_back({key, i, j});
        i = j;
    }

    std::vector<Key> ended;
    auto next = touching.begin();
    // Both sequences are in key order, so one walk finds the missing pairs: with (1,2) and (1,5)
    // known and (1,2) and (3,4) touching, (1,5) ends. They are only collected here, as ending them
    // changes the map.
    for (const auto& [key, pair] : m_pairs) {
        while (next != touching.end() && next->key < key)
            ++next;
        if (next == touching.end() || next->key != key)
            ended.push_back(key);
    }
    endPairs(ended);
    for (const Group& g : touching)
        if (!m_pairs.contains(g.key))
            enter(g.key, samples, g.first, g.end);
}

void ContactTracker::enter(const Key& key, const std::vector<ContactSample>& samples, std::size_t first,
                           std::size_t end) {
    Pair pair;
    pair.a = Ref<Collider>(samples[first].a);
    pair.b = Ref<Collider>(samples[first].b);
    pair.idA = key.first;
    pair.idB = key.second;
    // An earlier handler of this step may have disabled either collider.
    if (!live(pair.a, pair.idA) || !live(pair.b, pair.idB))
        return;
    pair.trigger = pair.a->isTrigger() || pair.b->isTrigger();
    const bool trigger = pair.trigger;
    const Ref<Collider> a = pair.a, b = pair.b;
    // Stored before the first handler runs, so that a forget() during a handler finds the pair and
    // settles it.
    m_pairs.emplace(key, std::move(pair));

    // A handler may end the pair (owing a leave only to those who heard the enter), so the pair is looked
    // up again before each call, and each receiver is noted before it is called.
    auto side = [&](bool sideA) {
        const Ref<Collider>& self = sideA ? a : b;
        const Ref<Collider>& other = sideA ? b : a;
        std::optional<Collision> collision;
        if (!trigger)
            collision = collisionFor(*other, samples, first, end, sideA);
        // The receivers are gathered as references before the first call, so handlers may change
        // the component lists meanwhile.
        for (const Ref<Behaviour>& ref : receivers(*self)) {
            auto it = m_pairs.find(key);
            if (it == m_pairs.end() || !live(a, key.first) || !live(b, key.second))
                return;
            Behaviour* to = ref.get();
            if (!to || !to->isActiveAndEnabled())
                continue;
            // Only trigger enters are noted, as solid contacts have no leave event.
            if (trigger) {
                (sideA ? it->second.heardA : it->second.heardB).push_back(ref);
                to->onTriggerEnter(*other);
            } else {
                to->onCollisionEnter(*collision);
            }
        }
    };
    side(true);
    side(false);
}

void ContactTracker::endPairs(const std::vector<Key>& keys) {
    // A leave may end other pairs on the way, so each key is looked up again.
    for (const Key& key : keys) {
        auto it = m_pairs.find(key);
        if (it == m_pairs.end())
            continue;
        // Taken out of the map before the handlers run, so a nested call cannot find the pair and
        // send its leaves again.
        Pair pair = std::move(it->second);
        m_pairs.erase(it);
        leave(pair);
    }
}

// Asks for alive(), not isActiveAndEnabled() as enter() does: a behaviour disabled since its enter
// is still owed the leave.
void ContactTracker::leave(const Pair& pair) {
    for (const Ref<Behaviour>& ref : pair.heardA)
        if (alive(ref) && pair.b)
            ref->onTriggerExit(*pair.b);
    for (const Ref<Behaviour>& ref : pair.heardB)
        if (alive(ref) && pair.a)
            ref->onTriggerExit(*pair.a);
}

void ContactTracker::forget(std::uint64_t id) {
    if (id == 0)
        return;
    std::vector<Key> keys;
    for (const auto& [key, pair] : m_pairs)
        if (key.first == id || key.second == id)
            keys.push_back(key);
    endPairs(keys);
}

} // namespace engine
