#pragma once
// The build: every scene of the game at its build index and name.

namespace engine {
class SceneCatalogue;
}

namespace sefer::content {

void registerGameScenes(engine::SceneCatalogue& catalogue);

} // namespace sefer::content
