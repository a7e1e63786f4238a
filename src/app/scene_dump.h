#pragma once
// Prints a scene's object tree: names, tags, active flags, components, and the operations its buttons
// call. Used by `sefer --dump-scene N` to see how a screen is wired.

#include <iosfwd>

namespace engine {
class Scene;
}

namespace sefer::app {

void dumpScene(const engine::Scene& scene, std::ostream& out);

} // namespace sefer::app
