#pragma once
// What each key of the saved game holds, as the game reads it: a whole number or a text. The shell's
// `prefs set` asks it, so that a key the game reads as a number never holds a text (which every screen
// would read as 0). Keys the game does not know have no type and take either.

#include <optional>
#include <string_view>

namespace sefer::keys {

enum class KeyType {
    Whole, ///< a 32-bit integer
    Text,
};

/// The type the game reads `key` as; none for a key the game does not know.
std::optional<KeyType> typeOf(std::string_view key);

} // namespace sefer::keys
