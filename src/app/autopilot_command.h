#pragma once
// `sefer --autopilot`: the trips played on the session the executable started, the report file, a
// screenshot of the coach in its bay at each trip's end, and in the window the game handed back to the
// player on any key or click. Returns the process's exit code.

#include "app/command_line.h"

namespace engine {
class Window;
}

namespace sefer::app {

class GameSession;

/// The seed of the run's every random choice: `--seed`, or 1.
std::uint64_t autopilotSeed(const Options& options);
/// The seed of the game's own random numbers: the autopilot's seed for an autopilot run, else the
/// session's usual one.
std::uint64_t sessionSeed(const Options& options);

/// Headless: as fast as the machine goes, on the fixed frame time, so that a seed repeats the run.
int runAutopilotHeadless(const Options& options, GameSession& session);
/// In the window at the real clock's pace; once the player takes over (or the trips are done with no
/// count given) the game goes on in the player's hands until the window closes.
int runAutopilotInWindow(const Options& options, GameSession& session, engine::Window& window);

} // namespace sefer::app
