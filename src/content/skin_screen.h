#pragma once
// The skin screen: download a pack of liveries from an address typed by the player.

namespace engine {
class Scene;
}

namespace sefer::content {

void buildSkinScreen(engine::Scene& scene);

} // namespace sefer::content
