#pragma once
// A disk that refuses writes on demand, for tests of what the game does when the saved game cannot be
// written: an SQLite file layer over the default one that answers chosen writes with "database or disk is
// full", as a full disk does. Armed once per process, before the store opens; every database opened after
// that goes through it. Main thread only.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct WriteFailures {
    std::int64_t first = 1; ///< the first refused write, counting from 1 at arming
    std::int64_t count = 1; ///< how many writes in a row are refused from `first` on
};

/// "N" (write N alone) or "N:COUNT"; nullopt for anything else, including N or COUNT below 1.
std::optional<WriteFailures> parseWriteFailures(std::string_view text);

/// Makes the failing layer the default for databases opened from now on and starts counting writes at 0.
/// Arming again replaces the plan and restarts the count. False when SQLite would not take the layer.
bool armWriteFailures(WriteFailures plan);

/// Databases opened from now on write straight to the disk again.
void disarmWriteFailures();

/// Writes that reached the failing layer since it was armed, the refused ones included.
std::int64_t writesSinceArmed();
/// Writes it refused since it was armed.
std::int64_t writesRefused();

} // namespace engine
