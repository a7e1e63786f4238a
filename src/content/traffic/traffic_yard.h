#pragma once
// A yard with a straight two-lane road and the two traffic spawners of a city scene, wired as the city
// scenes wire theirs: "GidişTetikleyici" drives north on the right lane, "DönüşTetikleyici" south on the
// other, each along four waypoints. Used by the traffic tests and as the pattern for the city builder.

#include <string_view>

namespace engine {
class Scene;
}

namespace sefer {

inline constexpr std::string_view kTrafficYardScene = "TrafikAlani";

namespace traffic_yard {
inline constexpr float kLaneOffset = 2.0f; ///< lane centre from the road's middle
inline constexpr float kRouteEnd = 80.0f;  ///< spawn points and last waypoints at ± this along the road
inline constexpr int kWaypoints = 4;
} // namespace traffic_yard

void buildTrafficYard(engine::Scene& scene);

} // namespace sefer
