/*
 * Supplies the target for the shared loading routine; with loadCity, a stored Bitis of 34 loads
 * the scene named "34".
 */
#include "menu/loading_level.h"

#include "platform/core/engine.h"
#include "state/game_prefs.h"
#include "state/keys.h"

namespace sefer {

std::shared_ptr<engine::SceneLoad> LoadingLevel::beginLoad() {
    if (loadCity)
        return engine().loadSceneAsync(std::to_string(prefsOf(*this).getInt(keys::Bitis)));
    return engine().loadSceneAsync(scene);
}

} // namespace sefer
