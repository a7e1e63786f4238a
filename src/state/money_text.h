#pragma once
// How every amount of money reads in the game: whole lira with a dot between the thousands and " TL"
// after it, "2.700 TL", the same on every screen whatever the system's locale.

#include <cstdint>
#include <string>

namespace sefer {

/// "2.700 TL", "-500 TL", "0 TL".
std::string paraYazisi(std::int64_t lira);

} // namespace sefer
