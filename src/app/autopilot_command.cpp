#include "app/autopilot_command.h"

#include "app/game_session.h"
#include "app/scenario_driver.h"
#include "app/window_loop.h"
#include "autopilot/autopilot_run.h"
#include "autopilot/monkey.h"
#include "autopilot/window_demo.h"
#include "platform/render/window.h"

#include <fstream>
#include <iostream>
#include <optional>

namespace sefer::app {

namespace {

/// The verdict of the trips played: a trip that failed, or none played at all, fails the run.
int verdict(const autopilot::RunOutcome& outcome) {
    return outcome.succeeded && (!outcome.trips.empty() || outcome.handedBack) ? 0 : 1;
}

/// The report file, opened before the first trip so that a wrong path fails at once.
struct ReportFile {
    std::optional<std::ofstream> file;
    std::string error;
};

ReportFile openReport(const Options& options) {
    ReportFile report;
    if (!options.report)
        return report;
    report.file.emplace(*options.report, std::ios::out | std::ios::trunc);
    if (!*report.file)
        report.error = "cannot write the report " + options.report->string();
    return report;
}

int finish(const autopilot::RunOutcome& outcome, ReportFile& report, const Options& options) {
    if (report.file && !report.file->flush()) {
        std::cerr << "sefer: writing the report " << options.report->string() << " failed\n";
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
    ReportFile report = openReport(options);
    if (!report.error.empty()) {
        std::cerr << "sefer: " << report.error << '\n';
        return 1;
    }
    session.start();
    ScenarioDriver driver(session.engine());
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
        autopilot::runAutopilot(driver, settings, report.file ? &*report.file : nullptr, std::cout);
    if (options.monkey)
        std::cout << "sefer: the monkey pressed " << monkey.presses() << " controls\n";
    return finish(outcome, report, options);
}

int runAutopilotInWindow(const Options& options, GameSession& session, engine::Window& window) {
    ReportFile report = openReport(options);
    if (!report.error.empty()) {
        std::cerr << "sefer: " << report.error << '\n';
        return 1;
    }
    engine::Engine& engine = session.engine();
    session.start();
    ScenarioDriver driver(engine);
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
        autopilot::runAutopilot(driver, settings, report.file ? &*report.file : nullptr, std::cout);
    if (!screenshotError.empty()) {
        std::cerr << "sefer: " << screenshotError << '\n';
        return 1;
    }
    const int code = finish(outcome, report, options);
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
