#pragma once
// The country's outline for the route map, and the flat projection the map draws it and the provinces'
// centres (state/provinces.h) with.

#include <glm/vec2.hpp>
#include <vector>

namespace sefer::content {

/// Outline points as (latitude, longitude).
const std::vector<glm::vec2>& turkeyOutline();
/// Flat map coordinates in degrees of latitude: x east, y north, (0, 0) at 35.5° E, 39° N.
glm::vec2 mapProjection(float latitude, float longitude);

} // namespace sefer::content
