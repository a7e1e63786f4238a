#include "support/scenario.h"

#include "state/scene_indices.h"

namespace sefer::test {

Scenario::Scenario() {
    open();
}

Scenario::~Scenario() {
    m_driver.reset();
    m_session.reset();
}

app::SessionOptions pinnedSessionOptions(const std::filesystem::path& dataDir,
                                         const std::atomic<float>& hour) {
    return {.dataDir = dataDir,
            .echoLog = false,
            .locale = engine::ui::Locale::turkish(),
            .clockHour = [&hour] { return hour.load(); }};
}

void Scenario::open() {
    m_session = std::make_unique<app::GameSession>(pinnedSessionOptions(m_dir.path(), m_hour));
    m_driver = std::make_unique<scenario::ScenarioDriver>(m_session->engine());
}

void Scenario::bootToMenu() {
    m_session->start();
    // The start scene waits a second, then loads the menu in the background.
    for (int frame = 0; frame < 600 && engine().activeScene().buildIndex() != scenes::AnaMenu; ++frame)
        engine().step();
    engine().step(); // the menu's first frame: its starts and first update have run
}

void Scenario::restart() {
    m_driver.reset();
    m_session.reset();
    open();
}

} // namespace sefer::test
