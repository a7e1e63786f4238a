#include "app/headless_loop.h"

#include "platform/core/engine.h"

#include <atomic>
#include <csignal>

namespace sefer::app {

namespace {
// Set from the signal handler; the only state a handler may touch.
std::atomic<bool> g_stopRequested{false};
void requestStop(int) {
    g_stopRequested.store(true);
}
} // namespace

void runUntilStopped(engine::Engine& engine) {
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    while (!g_stopRequested.load() && !engine.quitRequested())
        engine.step();
}

} // namespace sefer::app
