#pragma once
// A saved game edited by hand, read as the player meant it: a text that holds a whole number where the
// game reads a number is that number, and any other value of the wrong type is reported and left as it
// stands, never replaced by a new game's or a default value while the player's game is there. Run once
// when the game opens its saved game.

#include <string_view>

namespace engine {
class Log;
class PreferenceStore;
} // namespace engine

namespace sefer {

/// True for a key of the player's game (money, coaches, terminals, the planned trip); false for the
/// first-run mark itself, the game's own keys (settings, the starter companies' mark) and unknown keys.
bool isProgressKey(std::string_view key);

/// True when the store holds any key of the player's game.
bool holdsProgress(const engine::PreferenceStore& prefs);

/// Rewrites whole numbers stored as texts as numbers and logs, under "PREFS", every other value of the
/// wrong type and a first-run mark that is missing or wrong beside the player's keys.
void settleHandEdits(engine::PreferenceStore& prefs, engine::Log& log);

} // namespace sefer
