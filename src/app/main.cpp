// The `sefer` executable: the game in a window or headless, the autopilot, scenario scripts, scene dumps
// and the saved game's shell commands.

#include "app/autopilot_command.h"
#include "app/command_line.h"
#include "app/game_session.h"
#include "app/headless_loop.h"
#include "app/scene_dump.h"
#include "app/script_runner.h"
#include "app/window_loop.h"
#include "content/game_icon.h"
#include "content/settings_service.h"
#include "platform/app/data_directory.h"
#include "platform/app/data_directory_lock.h"
#include "platform/core/scene.h"
#include "platform/render/window.h"
#include "state/prefs_text.h"

#include <csignal>
#include <fstream>
#include <functional>
#include <iostream>

namespace {

/// The desktop entry's StartupWMClass (desktop/sefer.desktop), so that docks put the window under its icon.
constexpr const char* kWindowClass = "sefer";

/// The hour the command line lights the cities for; none: the local clock's.
std::function<float()> clockOf(const sefer::app::Options& options) {
    if (!options.hour)
        return {};
    return [hour = *options.hour] { return hour; };
}

int fail(const std::string& message, int code = 1) {
    std::cerr << "sefer: " << message << '\n';
    return code;
}

int runPrefsCommand(const sefer::app::Options& options, const std::filesystem::path& dataDir) {
    engine::Log log;
    // Looking at the saved game, or changing one key of it, never replaces it: a damaged one is only
    // reported, and the game itself moves it aside at its next start.
    auto prefs = sefer::app::openSavedGame(dataDir, log, engine::SqlitePreferenceStore::OnDamage::Report);
    // An empty store in memory stands for no saved game at all: printing it, or "writing" into it, would
    // report what is not so.
    if (prefs->savedGameUnread())
        return fail("the saved game in " + prefs->file().string() + " cannot be opened (" +
                    prefs->savingProblem() + ")");
    if (options.command == sefer::app::Command::ShowPrefs)
        return sefer::showPrefs(*prefs, options.prefKey, std::cout, std::cerr);
    if (!prefs->keepsWrites())
        return fail("cannot write the saved game in " + prefs->file().string() + " (" +
                    prefs->savingProblem() + ")");
    const int written = sefer::setPref(*prefs, *options.prefKey, options.prefValue, std::cout, std::cerr);
    if (written == 0 && !prefs->keepsWrites())
        return fail("could not save it: " + prefs->savingProblem());
    return written;
}

/// The game's start on a saved game that must not be touched: said on the terminal, and in the window
/// when there is one.
int refuse(const std::string& why, const engine::Window* window) {
    if (window)
        window->showError(
            "Oyun kaydı açılamadı",
            "Kayıtlı oyununuz açılamadı, bu yüzden oyun başlatılmadı; kayıt olduğu gibi duruyor.\n"
            "Diskte yer açıp ya da dosya izinlerini düzeltip oyunu yeniden başlatın.\n\n" +
                why);
    return fail(why);
}

int dumpScene(int buildIndex, const std::filesystem::path& dataDir) {
    // A dump must not change the saved game, so the scene runs on a memory copy.
    sefer::app::GameSession session({.dataDir = dataDir, .memoryPrefs = true, .echoLog = false});
    engine::Engine& e = session.engine();
    if (!e.catalogue().entry(buildIndex))
        return fail("no scene with build index " + std::to_string(buildIndex));
    e.loadScene(buildIndex);
    e.step(); // the scene takes over at the end of this frame
    e.step(); // its first frame: start steps and first updates fill the labels
    sefer::app::dumpScene(e.activeScene(), std::cout);
    return 0;
}

int runScriptFile(sefer::scenario::ScenarioDriver& driver, const std::filesystem::path& path) {
    // A folder opens as a stream that reads nothing, which would pass as an empty script; a pipe with
    // no writer would wait for ever and a device such as /dev/zero never ends. Only files are scripts.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status))
        return fail("cannot read the script " + path.string() + ": it is a folder");
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return fail("cannot read the script " + path.string() + ": it is not a file");
    std::ifstream file(path);
    if (!file)
        return fail("cannot read the script " + path.string());
    const auto result = sefer::app::runScript(driver, file, std::cout);
    if (!result.ok)
        return fail(path.string() + ":" + std::to_string(result.line) + ": " + result.message);
    if (file.bad())
        return fail("reading the script " + path.string() + " failed before its end");
    return 0;
}

/// Puts the window where the player left it last time, with the game's icon.
void placeWindow(engine::Window& window, engine::Engine& engine, bool windowFromCommandLine) {
    window.setIcon(sefer::content::paintGameIcon(64));
    const auto* settings = engine.find<sefer::content::SettingsService>();
    if (!settings || windowFromCommandLine || window.fullscreen())
        return;
    const sefer::Settings& s = settings->settings();
    if (s.windowX != sefer::Settings::kUnplaced && s.windowY != sefer::Settings::kUnplaced)
        window.setPosition({s.windowX, s.windowY});
}

int playInWindow(const sefer::app::Options& options, const std::filesystem::path& dataDir) {
    engine::Log windowLog;
    engine::WindowOptions windowOptions;
    windowOptions.windowClass = kWindowClass;
    windowOptions.fullscreen = options.fullscreen;
    if (options.windowSize)
        windowOptions.size = {options.windowSize->first, options.windowSize->second};
    auto opened = engine::Window::open(windowLog, windowOptions);
    if (!opened.window)
        return fail(opened.error);
    engine::Window& window = *opened.window;
    // A script replays the same frames as headless, drawn as it goes; free play runs on the real clock.
    const bool windowFromCommandLine = options.fullscreen || options.windowSize.has_value();
    sefer::app::GameSession session({.dataDir = dataDir,
                                     .cacheDir = engine::resolveCacheDirectory(options.dataDir),
                                     .deterministic = bool(options.script),
                                     .randomSeed = sefer::app::sessionSeed(options),
                                     .window = &window,
                                     .clockHour = clockOf(options),
                                     .windowFromCommandLine = windowFromCommandLine});
    if (const std::string why = session.refusal(); !why.empty())
        return refuse(why, &window);
    placeWindow(window, session.engine(), windowFromCommandLine);
    if (options.autopilot)
        return sefer::app::runAutopilotInWindow(options, session, window);
    session.start();
    if (options.script) {
        sefer::scenario::ScenarioDriver driver(session.engine());
        driver.setFrameStep([&] {
            window.beginFrame();
            session.engine().step();
            window.endFrame();
        });
        if (int failed = runScriptFile(driver, *options.script))
            return failed;
        if (options.screenshot && !options.seconds) {
            const auto written = window.screenshot(*options.screenshot);
            return written.ok ? 0 : fail(written.error);
        }
        if (!options.seconds)
            return 0;
    }
    const std::string problem = sefer::app::runWindowLoop(
        session.engine(), window, {.seconds = options.seconds, .screenshot = options.screenshot});
    return problem.empty() ? 0 : fail(problem);
}

int play(const sefer::app::Options& options, const std::filesystem::path& dataDir) {
    // Held until the process ends; a second game on the same directory would keep its own copy of the
    // saved game in memory and each would overwrite the other's progress.
    const engine::DataDirectoryLock lock(dataDir);
    if (lock.state() == engine::DataDirectoryLock::State::Busy)
        return fail(
            "another Sefer" + (lock.holder().empty() ? std::string() : " (process " + lock.holder() + ")") +
            " is running on the data directory " + dataDir.string() + "; only one game may use it at a time");
    // A lock file that cannot be taken (a folder or a link in its place) is no lock: starting anyway would
    // let a second game run on the same saved game unnoticed.
    if (lock.state() == engine::DataDirectoryLock::State::Failed)
        return fail(lock.error() + "; the game did not start, since a second game on the data directory " +
                    dataDir.string() + " could not be kept out");
    if (!options.headless)
        return playInWindow(options, dataDir);
    sefer::app::GameSession session({.dataDir = dataDir,
                                     .cacheDir = engine::resolveCacheDirectory(options.dataDir),
                                     .randomSeed = sefer::app::sessionSeed(options),
                                     .clockHour = clockOf(options)});
    if (const std::string why = session.refusal(); !why.empty())
        return refuse(why, nullptr);
    if (options.autopilot)
        return sefer::app::runAutopilotHeadless(options, session);
    session.start();
    if (options.script) {
        sefer::scenario::ScenarioDriver driver(session.engine());
        if (int failed = runScriptFile(driver, *options.script))
            return failed;
    }
    if (options.seconds)
        session.engine().runSeconds(*options.seconds);
    else if (!options.script)
        sefer::app::runUntilStopped(session.engine());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // A file that may grow no further (a quota, a size limit) fails the write, which is handled, instead of
    // killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    const auto parsed = sefer::app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options)
        return fail(parsed.error + "\n(see sefer --help)", 2);
    const sefer::app::Options& options = *parsed.options;
    if (options.command == sefer::app::Command::Help) {
        std::cout << sefer::app::usage();
        return 0;
    }
    const std::filesystem::path dataDir = engine::resolveDataDirectory(options.dataDir);
    // Showing a saved game that is not there must not make one.
    std::error_code missing;
    if (options.command == sefer::app::Command::ShowPrefs && !dataDir.empty() &&
        !std::filesystem::is_directory(dataDir, missing))
        return fail("there is no data directory " + dataDir.string() + ", so no saved game to show");
    if (const auto prepared = engine::prepareDataDirectory(dataDir); !prepared.ok)
        return fail(prepared.error);

    switch (options.command) {
    case sefer::app::Command::ShowPrefs:
    case sefer::app::Command::SetPref:
        return runPrefsCommand(options, dataDir);
    case sefer::app::Command::DumpScene:
        return dumpScene(options.dumpScene, dataDir);
    case sefer::app::Command::Play:
    case sefer::app::Command::Help:
        break;
    }
    return play(options, dataDir);
}
