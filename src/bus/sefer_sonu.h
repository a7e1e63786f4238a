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

enum class TripEnd {
    Left,     ///< saved; the loading scene opens at the end of the frame
    NotSaved, ///< the revenue could not be saved: nothing changed, the scene stays, it can be tried again
    Leaving,  ///< this frame already ended the trip: nothing more is paid
};

/// Writes "İkram" = 0, "Para" + `kat` × "KAZANC" and "HedefLevel" = main menu as one unit; false when the
/// saved game refused them (they are then taken back).
bool seferSonuKaydet(engine::PreferenceStore& prefs, std::int32_t kat);
/// seferSonuKaydet, then opens the loading scene; at most once, however many ends arrive in one frame. A
/// trip ended without revenue (`kat` 0) leaves even when the save fails, as nothing of value is at stake.
TripEnd seferiBitir(engine::Engine& engine, std::int32_t kat);

/// How much of `kat` × `kazanc` does not fit into the balance `para` under its largest value; 0 when all.
std::int64_t revenueLeftOut(std::int32_t para, std::int32_t kazanc, std::int32_t kat);

} // namespace sefer
