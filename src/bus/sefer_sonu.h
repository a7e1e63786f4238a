#pragma once
// How a trip ends in a city scene: the refreshment package is used up, the revenue (none, once or twice)
// goes into the balance, held at the largest balance instead of wrapping, and the main menu is made the
// loading scene's next scene, all in one transaction of the saved game; then the loading scene opens.
// Used by the trip controller, the placement and the advert bonus.

#include <cstdint>

namespace engine {
class Engine;
class PreferenceStore;
} // namespace engine

namespace sefer {

/// Writes "İkram" = 0, "Para" + `kat` × "KAZANC" and "HedefLevel" = main menu as one unit.
void seferSonuKaydet(engine::PreferenceStore& prefs, std::int32_t kat);
/// seferSonuKaydet, then opens the loading scene.
void seferiBitir(engine::Engine& engine, std::int32_t kat);

} // namespace sefer
