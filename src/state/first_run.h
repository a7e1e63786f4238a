#pragma once
// The state a new game starts from: 100 TL, the starter coach (Serta) owned and selected, terminals in
// İstanbul (34) and Erzurum (25). Written by the main menu when "IlkGiris" still reads 0.

namespace engine {
class PreferenceStore;
}

namespace sefer {

/// Writes the first-run state unless "IlkGiris" is already set (as anything but the number 0), leaving
/// every key the player already has as it is; returns whether it wrote it. The nine
/// values go in one transaction, so a game killed half-way is either still new or fully set up — never
/// marked as set up without its money, coach or terminals.
bool ilkGirisHazirla(engine::PreferenceStore& prefs);

} // namespace sefer
