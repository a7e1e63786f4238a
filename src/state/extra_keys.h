#pragma once
// Keys of the game's own in the preference store, beside the saved game's: the player's settings and the
// mark of the starter companies. No screen of the trip reads them; README.md lists them.

#include <string_view>

namespace sefer::keys::own {

/// 1 once the starter companies' liveries were written (or found not needed); they are never written again.
inline constexpr std::string_view BaslangicFirmalari = "BaslangicFirmalari";

} // namespace sefer::keys::own
