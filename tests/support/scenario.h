#pragma once
// The scenario harness: the whole game, as the executable starts it, on a temporary data directory, with
// a driver that presses the real buttons and reads the real labels. restart() closes the game and starts
// it again on the same saved game.

#include "app/game_session.h"
#include "app/scenario_driver.h"
#include "support/temp_dir.h"

#include <memory>

namespace sefer::test {

class Scenario {
public:
    Scenario();
    ~Scenario();

    engine::Engine& engine() { return m_session->engine(); }
    app::ScenarioDriver& driver() { return *m_driver; }
    app::GameSession& session() { return *m_session; }
    const std::filesystem::path& dataDir() const { return m_dir.path(); }

    /// Starts the game from its start scene and runs until the main menu has taken over.
    void bootToMenu();
    /// Ends this run of the game (the saved game stays on disk) and starts a new one.
    void restart();

private:
    void open();
    TempDir m_dir;
    std::unique_ptr<app::GameSession> m_session;
    std::unique_ptr<app::ScenarioDriver> m_driver;
};

} // namespace sefer::test
