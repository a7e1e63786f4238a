#pragma once
// A loading screen whose target is fixed in its scene: a build index (the main menu unless the scene says
// otherwise) or, with loadCity, the destination city of the planned trip by its scene name.

#include "menu/loading_screen.h"

namespace sefer {

class LoadingLevel : public LoadingScreen {
public:
    LoadingLevel() { scene = 1; }
    bool loadCity = false; ///< load the scene named by "Bitis" instead of `scene`

    const char* typeName() const override { return "LoadingLevel"; }

protected:
    std::shared_ptr<engine::SceneLoad> beginLoad() override;
};

} // namespace sefer
