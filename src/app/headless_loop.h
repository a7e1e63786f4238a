#pragma once
// Runs the game without a window until the process is asked to stop (Ctrl+C, SIGTERM) or the game quits.

namespace engine {
class Engine;
}

namespace sefer::app {

void runUntilStopped(engine::Engine& engine);

} // namespace sefer::app
