#pragma once
// The build: every scene of the game at its build index and name.

#include <functional>

namespace engine {
class SceneCatalogue;
}

namespace sefer::content {

/// The hour of the local clock (0 … 24, minutes as a fraction), asked when a city scene is built; it may
/// be asked on a loading worker thread.
using ClockHour = std::function<float()>;

void registerGameScenes(engine::SceneCatalogue& catalogue, const ClockHour& clockHour);

} // namespace sefer::content
