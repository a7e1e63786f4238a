#pragma once
// The flat projection the map draws the country's outline (map_geography.h) and the provinces' centres
// (state/provinces.h) with.

#include <glm/vec2.hpp>

namespace sefer::content {

/// Flat map coordinates in degrees of latitude: x east, y north, (0, 0) at 35.5° E, 39° N.
glm::vec2 mapProjection(float latitude, float longitude);

} // namespace sefer::content
