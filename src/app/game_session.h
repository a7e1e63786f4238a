#pragma once
// One game: the engine with every service the game's classes reach (saved game, application, locale,
// UI, downloads) and the whole scene catalogue. The executable and the scenario tests both start the
// game through it, so that tests drive exactly what a player gets.

#include "platform/core/engine.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "platform/ui/number_format.h"

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Window;
}

namespace sefer::app {

class WindowDisplay;

struct SessionOptions {
    std::filesystem::path dataDir; ///< prepared (created, writable) by the caller
    /// Where the compressed liveries are kept; empty: `<dataDir>/cache`.
    std::filesystem::path cacheDir;
    bool memoryPrefs = false;  ///< keep the saved game in memory only (tests)
    bool deterministic = true; ///< fixed frame time and loads: headless runs and tests
    std::uint64_t randomSeed = 0x5EFE2u;
    bool echoLog = true;
    /// The window to draw in, opened by the caller and outliving the session; none: headless (the null
    /// renderer, injected input, silence).
    engine::Window* window = nullptr;
    /// How numbers are written; none: the player's locale, from the environment.
    std::optional<engine::ui::Locale> locale;
    /// The local clock's hour (0 … 24) a city scene is lit for when it is built; none: this machine's
    /// local time. Asked on the loading thread.
    std::function<float()> clockHour;
    /// The command line set the window's size or mode: the stored window settings wait for the next run.
    bool windowFromCommandLine = false;
};

/// The hour of this machine's local clock now, with its minutes as a fraction.
float localClockHour();

class GameSession {
public:
    explicit GameSession(const SessionOptions& options);
    ~GameSession();

    engine::Engine& engine() { return *m_engine; }
    const std::filesystem::path& dataDir() const { return m_dataDir; }
    /// The saved game on disk; null when it is kept in memory (tests, scene dumps).
    const engine::SqlitePreferenceStore* savedGame() const { return m_savedGame; }
    /// Why the game must not start on this data directory, or "": a saved game is there that could not
    /// be opened, and the first-run state must not be shown over it (nor written into it later).
    std::string refusal() const;

    /// Opens the start scene, as launching the game does; it hands over to the main menu by itself.
    void start();

private:
    std::filesystem::path m_dataDir;
    std::unique_ptr<WindowDisplay> m_display; ///< declared first: the engine's services use it to the end
    std::unique_ptr<engine::Engine> m_engine;
    const engine::SqlitePreferenceStore* m_savedGame = nullptr; ///< owned by m_engine
    bool m_failingWrites = false; ///< the saved game's writes fail on demand (the sweep)
    /// The coach's sounds, synthesised on a worker from the start while the menus run, so that the first
    /// city's build finds them made. Declared last: waited for before the rest goes.
    std::future<void> m_coachSounds;
};

/// The saved game of a data directory. The game moves a damaged one aside; the `prefs` commands (no
/// scenes, no UI) report it and leave it alone.
std::unique_ptr<engine::SqlitePreferenceStore> openSavedGame(
    const std::filesystem::path& dataDir, engine::Log& log,
    engine::SqlitePreferenceStore::OnDamage onDamage = engine::SqlitePreferenceStore::OnDamage::MoveAside);

/// The saved game's file inside a data directory.
std::filesystem::path savedGameFile(const std::filesystem::path& dataDir);

} // namespace sefer::app
