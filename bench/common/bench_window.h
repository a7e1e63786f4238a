#pragma once
// The window the GL frame benchmarks draw in: 1280 × 720 with no vsync and no frame cap, so that a frame
// costs what it draws; on SDL's offscreen driver where no display is set. It holds the log the window
// writes to, which must live as long as the window.

#include "platform/core/log.h"
#include "platform/render/window.h"

#include <cstdlib>

namespace sefer::bench {

struct BenchWindow {
    BenchWindow() {
        if (!std::getenv("DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        log.setEcho(false);
        engine::WindowOptions options;
        options.size = {1280, 720};
        options.vsync = false;
        options.targetFrameRate = 0;
        opened = engine::Window::open(log, options);
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    engine::Log log;
    engine::WindowOpenResult opened;
};

} // namespace sefer::bench
