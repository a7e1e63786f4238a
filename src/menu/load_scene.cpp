/*
 * Takes the target's index from the preferences before the base class starts the routine that
 * later calls beginLoad.
 */
#include "menu/load_scene.h"

#include "platform/core/engine.h"
#include "state/game_prefs.h"
#include "state/keys.h"

namespace sefer {

void LoadScene::start() {
    scene = prefsOf(*this).getInt(keys::HedefLevel);
    LoadingScreen::start();
}

std::shared_ptr<engine::SceneLoad> LoadScene::beginLoad() {
    return engine().loadSceneAsync(scene);
}

} // namespace sefer
