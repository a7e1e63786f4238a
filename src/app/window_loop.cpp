/*
 * Steps the engine once per window frame. Settings flow to the window before the frame; work time,
 * the full screen request and the window's placement flow back after it. The settings, application
 * and input are looked up once, before the loop, and each may be missing.
 */
#include "app/window_loop.h"

#include "content/settings_service.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/window.h"

namespace sefer::app {

namespace {

/// F11 or Alt+Enter this frame.
bool fullScreenAsked(const engine::Input& input) {
    return input.getKeyDown(engine::Key::F11) ||
           (input.getKey(engine::Key::Alt) && input.getKeyDown(engine::Key::Enter));
}

/// Frames between two looks at where the player has put the window.
constexpr std::uint64_t kPlacementCheckFrames = 30;

} // namespace

std::string runWindowLoop(engine::Engine& engine, engine::Window& window, const WindowLoopOptions& options) {
    auto* application = engine.find<engine::Application>();
    auto* settings = engine.find<content::SettingsService>();
    const auto* input = engine.find<engine::Input>();
    auto rememberPlacement = [&] {
        // Full screen is skipped, so the remembered position and size stay those of the windowed
        // state.
        if (settings && !window.fullscreen())
            settings->rememberWindow(window.position(), window.size());
    };
    while (!engine.quitRequested()) {
        // The player's frame limit and vsync win over the rate the scenes ask the application for.
        const int frameLimit = settings      ? settings->settings().frameLimit
                               : application ? application->targetFrameRate()
                                             : window.targetFrameRate();
        if (frameLimit != window.targetFrameRate())
            window.setTargetFrameRate(frameLimit);
        if (settings && settings->settings().vsync != window.vsync())
            window.setVsync(settings->settings().vsync);
        // Set before the frame begins, so that the work time read after it belongs to this frame.
        window.setWorkTiming(settings && settings->wantsFrameWork());
        window.beginFrame();
        engine.step(window.frameSeconds());
        window.endFrame();
        if (settings && settings->wantsFrameWork())
            settings->frameWorked(window.workSeconds());
        if (settings && input && fullScreenAsked(*input)) {
            // Must come before the toggle: once the window is full screen, its placement is no
            // longer recorded.
            rememberPlacement();
            settings->toggleFullScreen();
        }
        if (engine.time().frameCount() % kPlacementCheckFrames == 0)
            rememberPlacement();
        // The small tolerance absorbs rounding in the summed frame times: with a limit of 2 s, a
        // clock at 1.9999995 already ends the loop instead of running one more frame.
        if (options.seconds && engine.time().time() + 1e-6 >= *options.seconds) {
            if (options.screenshot) {
                const auto written = window.screenshot(*options.screenshot);
                if (!written.ok)
                    return written.error;
            }
            break;
        }
    }
    // Catches a move or resize made since the last periodic look.
    rememberPlacement();
    return {};
}

} // namespace sefer::app
