#pragma once
// The real start scene with the skin library in it. The start scene is to create the library itself;
// until it does, the tests add it here, once, exactly as addSkinLibrary() is meant to be used there.

namespace engine {
class Scene;
class SceneCatalogue;
} // namespace engine

namespace sefer::test {

void buildStartSceneWithSkinLibrary(engine::Scene& scene);
/// Puts that builder at build index 0.
void useStartSceneWithSkinLibrary(engine::SceneCatalogue& catalogue);

} // namespace sefer::test
