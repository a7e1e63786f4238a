#pragma once
// The loading scene: opens the scene whose build index the previous screen stored under "HedefLevel".

#include "menu/loading_screen.h"

namespace sefer {

class LoadScene : public LoadingScreen {
public:
    const char* typeName() const override { return "LoadScene"; }

protected:
    void start() override;
    std::shared_ptr<engine::SceneLoad> beginLoad() override;
};

} // namespace sefer
