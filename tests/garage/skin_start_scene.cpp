/*
 * Builds the game's start scene and adds a skin library only when the scene has none yet, then
 * registers that builder in a catalogue under the start scene's index.
 */
#include "garage/skin_start_scene.h"

#include "content/scenes.h"
#include "garage/mapper_yonetim.h"
#include "platform/core/scene.h"
#include "platform/core/scene_catalogue.h"
#include "state/scene_indices.h"

namespace sefer::test {

void buildStartSceneWithSkinLibrary(engine::Scene& scene) {
    content::buildStartScene(scene);
    if (!scene.findObjectOfType<MapperYonetim>(true))
        addSkinLibrary(scene.createObject("SkinKutuphanesi"));
}

void useStartSceneWithSkinLibrary(engine::SceneCatalogue& catalogue) {
    catalogue.add(scenes::Baslangic, "Baslangic", buildStartSceneWithSkinLibrary);
}

} // namespace sefer::test
