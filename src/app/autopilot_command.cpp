#include "app/autopilot_command.h"

#include "app/game_session.h"
#include "app/report_file.h"
#include "app/window_loop.h"
#include "autopilot/autopilot_run.h"
#include "autopilot/monkey.h"
#include "autopilot/window_demo.h"
#include "platform/app/data_directory.h"
#include "platform/render/window.h"
#include "scenario/scenario_driver.h"

#include <iostream>
#include <memory>
#include <optional>

namespace sefer::app {

namespace {

/// The verdict of the trips played: a trip that failed, or none played at all, fails the run.
int verdict(const autopilot::RunOutcome& outcome) {
    return outcome.succeeded && (!outcome.trips.empty() || outcome.handedBack) ? 0 : 1;
}

/// The report file, opened before the first trip so that a wrong path fails at once; never one of the
/// data directory's own files.
struct Report {
    std::unique_ptr<ReportFile> file;
    std::string error;

    std::ostream* stream() { return file ? &file->stream() : nullptr; }
};

Report openReport(const Options& options, const GameSession& session) {
    Report report;
    if (!options.report)
        return report;
    report.error =
        reportPathProblem(*options.report, session.dataDir(), engine::resolveCacheDirectory(options.dataDir));
    if (!report.error.empty())
        return report;
    report.file = std::make_unique<ReportFile>(*options.report);
    report.error = report.file->error();
    return report;
}

int finish(const autopilot::RunOutcome& outcome, Report& report) {
    if (report.file && !report.file->stream().flush()) {
        std::cerr << "sefer: " << report.file->error() << '\n';
        return 1;
    }
    return verdict(outcome);
}

autopilot::RunSettings runSettings(const Options& options, int defaultTrips) {
    autopilot::RunSettings settings;
    settings.trips = options.trips.value_or(defaultTrips);
    settings.seed = autopilotSeed(options);
    return settings;
}

} // namespace

std::uint64_t autopilotSeed(const Options& options) {
    return options.seed.value_or(1);
}

std::uint64_t sessionSeed(const Options& options) {
    return options.autopilot ? autopilotSeed(options) : SessionOptions{}.randomSeed;
}

int runAutopilotHeadless(const Options& options, GameSession& session) {
    Report report = openReport(options, session);
    if (!report.error.empty()) {
        std::cerr << "sefer: " << report.error << '\n';
        return 1;
    }
    session.start();
    scenario::ScenarioDriver driver(session.engine());
    // Its own stream of random numbers, apart from the autopilot's: the same seed plays the same trips.
    autopilot::Monkey monkey(driver, autopilotSeed(options) ^ 0x6d6f6e6b6579ull);
    if (options.monkey)
        driver.setFrameStep([&] {
            monkey.beforeFrame();
            session.engine().step();
        });
    autopilot::RunSettings settings = runSettings(options, 1);
    // Beside the monkey the trips it spoils are counted, not failed: only money that does not add up is.
    settings.carryOn = options.monkey;
    const autopilot::RunOutcome outcome =
        autopilot::runAutopilot(driver, settings, report.stream(), std::cout);
    if (options.monkey)
        std::cout << "sefer: the monkey pressed " << monkey.presses() << " controls\n";
    return finish(outcome, report);
}

int runAutopilotInWindow(const Options& options, GameSession& session, engine::Window& window) {
    Report report = openReport(options, session);
    if (!report.error.empty()) {
        std::cerr << "sefer: " << report.error << '\n';
        return 1;
    }
    engine::Engine& engine = session.engine();
    session.start();
    scenario::ScenarioDriver driver(engine);
    autopilot::DemoCameras cameras(driver);
    driver.setFrameStep(autopilot::demoFrameStep(
        driver,
        [&] {
            window.beginFrame();
            engine.step(window.frameSeconds());
            window.endFrame();
        },
        cameras));
    autopilot::RunSettings settings = runSettings(options, 0);
    std::string screenshotError;
    if (options.screenshot)
        settings.inBay = [&] {
            if (const auto written = window.screenshot(*options.screenshot); !written.ok)
                screenshotError = written.error;
        };
    const autopilot::RunOutcome outcome =
        autopilot::runAutopilot(driver, settings, report.stream(), std::cout);
    if (!screenshotError.empty()) {
        std::cerr << "sefer: " << screenshotError << '\n';
        return 1;
    }
    const int code = finish(outcome, report);
    // A run of a given number of trips ends with them; otherwise the game is the player's now.
    if (options.trips && !outcome.handedBack)
        return code;
    if (!engine.quitRequested()) {
        std::cout << "sefer: the autopilot has handed the controls back\n";
        if (const std::string problem = runWindowLoop(engine, window, {}); !problem.empty()) {
            std::cerr << "sefer: " << problem << '\n';
            return 1;
        }
    }
    return code;
}

} // namespace sefer::app
