#pragma once
// The colours of the city markers on the route and terminal maps (red, green, blue, alpha, 0 … 1).

#include <glm/vec4.hpp>

namespace sefer::markerColor {

inline constexpr glm::vec4 kGreen{0, 1, 0, 1};                      ///< route start; terminal owned
inline constexpr glm::vec4 kYellow{1, 235.0f / 255, 4.0f / 255, 1}; ///< destination; terminal for sale
inline constexpr glm::vec4 kWhite{1, 1, 1, 1};                      ///< a route marker with no role

} // namespace sefer::markerColor
