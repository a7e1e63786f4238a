#include "app/window_loop.h"

#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/render/window.h"

namespace sefer::app {

std::string runWindowLoop(engine::Engine& engine, engine::Window& window, const WindowLoopOptions& options) {
    auto* application = engine.find<engine::Application>();
    while (!engine.quitRequested()) {
        if (application && application->targetFrameRate() != window.targetFrameRate())
            window.setTargetFrameRate(application->targetFrameRate());
        window.beginFrame();
        engine.step(window.frameSeconds());
        window.endFrame();
        if (options.seconds && engine.time().time() + 1e-6 >= *options.seconds) {
            if (options.screenshot) {
                const auto written = window.screenshot(*options.screenshot);
                if (!written.ok)
                    return written.error;
            }
            break;
        }
    }
    return {};
}

} // namespace sefer::app
