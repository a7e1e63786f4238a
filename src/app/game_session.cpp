#include "app/game_session.h"

#include "app/replaced_save_notice.h"
#include "app/save_notice.h"
#include "app/window_display.h"
#include "content/game_catalogue.h"
#include "content/player_coach.h"
#include "content/settings_service.h"
#include "platform/ads/test_ad_provider.h"
#include "platform/app/application.h"
#include "platform/audio/audio_device.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/net/http_client.h"
#include "platform/prefs/failing_writes.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/debug_overlay.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_system.h"
#include "state/hand_edits.h"
#include "state/keys.h"
#include "state/scene_indices.h"

#include <cstdlib>
#include <ctime>
#include <iostream>

namespace sefer::app {

namespace {
// Only the write-failure sweep and its tests set it: "N" refuses the saved game's N-th disk write, "N:K"
// K of them from the N-th on, counted from the start of the session.
constexpr const char* kFailWritesVariable = "SEFER_TEST_FAIL_WRITES";

bool armWriteFailuresFromEnvironment(engine::Log& log) {
    const char* value = std::getenv(kFailWritesVariable);
    if (!value)
        return false;
    const auto plan = engine::parseWriteFailures(value);
    if (!plan || !engine::armWriteFailures(*plan)) {
        log.error("PREFS", std::string("ignoring ") + kFailWritesVariable + "='" + value + "'");
        return false;
    }
    log.warning("PREFS", std::string("the saved game's writes fail as ") + kFailWritesVariable + "='" +
                             value + "' says");
    return true;
}

// Hands finished downloads to their routines at the start of every frame.
class HttpPump : public engine::EngineService {
public:
    explicit HttpPump(engine::HttpClient& client) : m_client(client) {}
    void beginFrame() override { m_client.poll(); }

private:
    engine::HttpClient& m_client; ///< registered before the pump, destroyed after it
};

// At every scene change the saved game's log is copied into the file itself: a player who copies
// prefs.db alone, or cleans away the -wal beside it, keeps everything up to the last scene.
class SaveCheckpoint : public engine::EngineService {
public:
    explicit SaveCheckpoint(engine::SqlitePreferenceStore& store) : m_store(store) {}
    void sceneActivated(engine::Scene&) override { m_store.checkpoint(); }

private:
    engine::SqlitePreferenceStore& m_store; ///< registered before this service, destroyed after it
};
} // namespace

float localClockHour() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return 12;
    return float(local.tm_hour) + float(local.tm_min) / 60.0f;
}

std::filesystem::path savedGameFile(const std::filesystem::path& dataDir) {
    return dataDir / "prefs.db";
}

std::unique_ptr<engine::SqlitePreferenceStore>
openSavedGame(const std::filesystem::path& dataDir, engine::Log& log,
              engine::SqlitePreferenceStore::OnDamage onDamage) {
    return engine::SqlitePreferenceStore::open(savedGameFile(dataDir), log, onDamage);
}

GameSession::GameSession(const SessionOptions& options) : m_dataDir(options.dataDir) {
    engine::EngineConfig config;
    config.deterministicLoading = options.deterministic;
    config.randomSeed = options.randomSeed;
    m_engine = std::make_unique<engine::Engine>(config);
    engine::Engine& e = *m_engine;
    e.log().setEcho(options.echoLog);

    engine::SqlitePreferenceStore* savedGameStore = nullptr;
    if (options.memoryPrefs) {
        e.provide<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
    } else {
        m_failingWrites = armWriteFailuresFromEnvironment(e.log());
        std::unique_ptr<engine::SqlitePreferenceStore> savedGame = openSavedGame(m_dataDir, e.log());
        if (!savedGame->savedGameUnread())
            settleHandEdits(*savedGame, e.log());
        m_savedGame = savedGameStore = savedGame.get();
        e.provide<engine::PreferenceStore>(std::move(savedGame));
    }
    auto& application = e.provide(std::make_unique<engine::Application>(e.log(), m_dataDir));
    if (!options.cacheDir.empty())
        application.setCachePath(options.cacheDir);
    const bool windowed = options.window != nullptr;
    if (windowed && options.windowFromCommandLine)
        application.keepWindowMode(options.window->fullscreen());
    // Input first: it reads the frame's events before anything else looks at them.
    e.provide(std::make_unique<engine::Input>(e, windowed ? engine::InputSource::Sdl
                                                          : engine::InputSource::Injected));
    auto& renderer =
        e.provide<engine::Renderer>(windowed ? engine::Renderer::createGl(e.log(), *options.window)
                                             : engine::Renderer::createNull(e.log()));
    // Nobody sees a headless frame and the null backend would throw it away: skip building it at all.
    renderer.setDrawing(windowed);
    m_display = std::make_unique<WindowDisplay>(options.window, renderer);
    application.setDisplay(m_display.get());
    e.provide(std::make_unique<engine::AudioDevice>(
        e, engine::AudioDeviceSettings{windowed ? engine::AudioOutput::Automatic
                                                : engine::AudioOutput::Silent}));
    e.provide(std::make_unique<engine::ui::Locale>(options.locale ? *options.locale
                                                                  : engine::ui::Locale::fromEnvironment()));
    auto& http = e.provide(std::make_unique<engine::HttpClient>(e.log()));
    e.provide(std::make_unique<HttpPump>(http));
    auto& ui = e.provide(std::make_unique<engine::ui::UiSystem>(e));
    // F3 shows the frame time and the draws of the last frame over everything.
    e.provide(std::make_unique<engine::ui::DebugOverlay>(e, ui));
    // The built-in advert provider: rewarded videos shown as a full-screen overlay with a countdown.
    e.provide<engine::AdProvider>(std::make_unique<engine::TestAdProvider>(e));
    if (savedGameStore) {
        e.provide(std::make_unique<SaveNotice>(e, *savedGameStore));
        e.provide(std::make_unique<SaveCheckpoint>(*savedGameStore));
    }
    if (m_savedGame && !m_savedGame->movedAsideTo().empty())
        e.provide(std::make_unique<ReplacedSaveNotice>(e, m_savedGame->movedAsideTo()));
    // Last: the settings are carried out on the services above.
    e.provide(std::make_unique<content::SettingsService>(e, options.windowFromCommandLine));

    content::registerGameScenes(e.catalogue(), options.clockHour ? options.clockHour : localClockHour);
}

GameSession::~GameSession() {
    // The sweep reads how many writes a run makes from this line, to know how many runs to make.
    if (m_failingWrites)
        std::cerr << "sefer: saved-game writes " << engine::writesSinceArmed() << ", refused "
                  << engine::writesRefused() << ", balance on screen "
                  << m_engine->get<engine::PreferenceStore>().getInt(keys::Para) << '\n';
}

std::string GameSession::refusal() const {
    if (!m_savedGame || !m_savedGame->savedGameUnread())
        return {};
    return "the saved game in " + m_savedGame->file().string() + " cannot be opened (" +
           m_savedGame->savingProblem() + "); the game did not start, so that nothing covers it";
}

void GameSession::start() {
    m_coachSounds = std::async(std::launch::async, [] { content::coachSounds(); });
    m_engine->loadScene(scenes::Baslangic);
    m_engine->step();
}

} // namespace sefer::app
