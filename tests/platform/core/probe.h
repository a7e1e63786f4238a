#pragma once
// A behaviour that writes every lifecycle step it receives into a shared journal, for order tests.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

#include <string>
#include <vector>

namespace engine::test {

using Journal = std::vector<std::string>;

class Probe : public Behaviour {
public:
    explicit Probe(Journal& journal, std::string label = "p")
        : m_journal(journal), m_label(std::move(label)) {}
    std::string wiredValue; ///< set by a builder; awake records what it sees
    bool recordFrames = true;

protected:
    void awake() override { note("awake" + (wiredValue.empty() ? "" : ":" + wiredValue)); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        if (recordFrames)
            note("update");
    }
    void fixedUpdate() override {
        if (recordFrames)
            note("fixed");
    }
    void lateUpdate() override {
        if (recordFrames)
            note("late");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const std::string& what) { m_journal.push_back(m_label + "." + what); }
    Journal& m_journal;
    std::string m_label;
};

} // namespace engine::test
