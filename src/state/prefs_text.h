#pragma once
// The saved game's keys as text: `sefer prefs` prints them for the shell, `sefer prefs set` and a
// script's `set pref` write one from a text.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace sefer {

/// Prints every key with its type and value (or one key); returns the process exit code. Keys and texts
/// are printed between quotes with control characters, quotes and backslashes escaped, so that what a
/// key holds can never move the terminal's cursor or change its colours.
int showPrefs(const engine::PreferenceStore& prefs, const std::optional<std::string>& key, std::ostream& out,
              std::ostream& err);
/// Writes one key: an integer when the value is a whole number that fits 32 bits, otherwise a text. A
/// whole number past 32 bits is refused (exit 1): it was meant as a number, and no key holds it. A key of
/// the saved game keeps its type: a text for a key the game reads as a number is refused (exit 1), and a
/// key the game reads as a text is written as one, digits or not.
int setPref(engine::PreferenceStore& prefs, const std::string& key, const std::string& value,
            std::ostream& out, std::ostream& err);

/// `text` as printed between quotes: \" \\ \n \t \r, other C0 and C1 controls and DEL as \xNN or
/// \u00NN; every other byte (Turkish letters included) unchanged.
std::string escapedForTerminal(std::string_view text);

} // namespace sefer
