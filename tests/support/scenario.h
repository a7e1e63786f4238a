#pragma once
// The scenario harness: the whole game, as the executable starts it, on a temporary data directory, with
// a driver that presses the real buttons and reads the real labels. restart() closes the game and starts
// it again on the same saved game. What the machine would decide is pinned, so that a test reads the
// same under any LANG and at any hour: numbers are written the Turkish way and the clock shows noon
// until a test sets another hour.

#include "app/game_session.h"
#include "scenario/scenario_driver.h"
#include "support/temp_dir.h"

#include <atomic>
#include <memory>

namespace sefer::test {

/// The hour a scenario's clock shows unless the test sets one.
inline constexpr float kPinnedHour = 12;

/// The session options of a test on `dataDir`: Turkish numbers, a quiet log, and the clock read from
/// `hour`, which must outlive the session.
app::SessionOptions pinnedSessionOptions(const std::filesystem::path& dataDir,
                                         const std::atomic<float>& hour);

class Scenario {
public:
    Scenario();
    ~Scenario();

    engine::Engine& engine() { return m_session->engine(); }
    scenario::ScenarioDriver& driver() { return *m_driver; }
    app::GameSession& session() { return *m_session; }
    const std::filesystem::path& dataDir() const { return m_dir.path(); }

    /// Starts the game from its start scene and runs until the main menu has taken over.
    void bootToMenu();
    /// Ends this run of the game (the saved game stays on disk) and starts a new one.
    void restart();
    /// The local clock's hour that city scenes built from now on are lit for.
    void setClockHour(float hour) { m_hour = hour; }

private:
    void open();
    TempDir m_dir;
    std::atomic<float> m_hour{kPinnedHour};
    std::unique_ptr<app::GameSession> m_session;
    std::unique_ptr<scenario::ScenarioDriver> m_driver;
};

} // namespace sefer::test
