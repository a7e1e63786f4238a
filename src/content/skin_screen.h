#pragma once
// The skin screen (build index 6): the pack-list address field, the download, clear and tutorial-video
// buttons, the screen cover and the message line of SkinYonetim, and the way back to the main menu.

namespace engine {
class Scene;
}

namespace sefer::content {

void buildSkinScreen(engine::Scene& scene);

} // namespace sefer::content
