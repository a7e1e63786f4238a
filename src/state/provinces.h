#pragma once
// The 81 provinces, the one table of them: plate code, the name as the game spells it, the centre's
// latitude and longitude, and a rounded population (what grows with a city's size grows with it). The
// route screen, the terminals, the map and the city scenes all read it.

#include <array>
#include <string_view>

namespace sefer {

inline constexpr int kProvinceCount = 81;

struct Province {
    int plate;
    std::string_view name;
    float latitude;
    float longitude;
    int population;
};

/// Index p − 1 holds plate code p.
const std::array<Province, kProvinceCount>& provinces();
/// The name of plate code `plate`; empty for a code outside 1 … 81.
std::string_view provinceName(int plate);

} // namespace sefer
