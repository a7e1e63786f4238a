#pragma once
// The 81 provinces as the map and the city scenes need them: plate code, name, the centre's latitude and
// longitude, and a rounded population (what grows with a city's size grows with it).

#include <array>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

namespace sefer::content {

struct Province {
    int plate;
    std::string_view name;
    float latitude;
    float longitude;
    int population;
};

/// Index p − 1 holds plate code p.
const std::array<Province, 81>& provinces();
/// Outline points as (latitude, longitude).
const std::vector<glm::vec2>& turkeyOutline();
/// Flat map coordinates in degrees of latitude: x east, y north, (0, 0) at 35.5° E, 39° N.
glm::vec2 mapProjection(float latitude, float longitude);

} // namespace sefer::content
