#pragma once
// A behaviour that writes every physics event it receives into a shared journal as
// "<label>.<event>:<other object>", for the contact and trigger tests.

#include "physics_fixture.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine::test {

class EventProbe : public Behaviour {
public:
    EventProbe(Journal& journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

    void onTriggerEnter(Collider& other) override { note("enter", other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { note("exit", other.gameObject().name()); }
    void onCollisionEnter(const Collision& c) override {
        note("hit", c.gameObject().name());
        last = c;
    }

    Collision last; ///< the last contact start, kept for its fields

private:
    void note(const char* what, const std::string& other) {
        m_journal.push_back(m_label + "." + what + ":" + other);
    }
    Journal& m_journal;
    std::string m_label;
};

inline std::size_t count(const Journal& j, const std::string& entry) {
    return std::size_t(std::count(j.begin(), j.end(), entry));
}

/// How many entries start with `prefix`.
inline std::size_t countPrefix(const Journal& j, const std::string& prefix) {
    return std::size_t(
        std::count_if(j.begin(), j.end(), [&](const std::string& s) { return s.starts_with(prefix); }));
}

} // namespace engine::test
