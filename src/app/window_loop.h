#pragma once
// The game's loop in a window: real frame times capped at the target frame rate, until the window closes,
// the game quits, or (with a time limit) the simulated time runs out.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Engine;
class Window;
} // namespace engine

namespace sefer::app {

struct WindowLoopOptions {
    std::optional<double> seconds;                   ///< stop after this much simulated time
    std::optional<std::filesystem::path> screenshot; ///< with seconds: the frame to write as a PNG
};

/// Returns an empty string, or why the screenshot could not be written.
std::string runWindowLoop(engine::Engine& engine, engine::Window& window, const WindowLoopOptions& options);

} // namespace sefer::app
