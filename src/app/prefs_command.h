#pragma once
// `sefer prefs` and `sefer prefs set`: read and write the saved game of a data directory from the shell.

#include <iosfwd>
#include <optional>
#include <string>

namespace engine {
class PreferenceStore;
}

namespace sefer::app {

/// Prints every key with its type and value (or one key); returns the process exit code.
int showPrefs(const engine::PreferenceStore& prefs, const std::optional<std::string>& key, std::ostream& out,
              std::ostream& err);
/// Writes one key: an integer when the value is a whole number that fits 32 bits, otherwise a text.
int setPref(engine::PreferenceStore& prefs, const std::string& key, const std::string& value,
            std::ostream& out);

} // namespace sefer::app
