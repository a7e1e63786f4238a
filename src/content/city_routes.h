#pragma once
// The ways a coach drives through a city, as paths for the path follower: in the start city from its bay
// across the apron onto the outbound lane and through the exit; in the destination city from the arrival
// spot down the inbound lane and into a bay. Drawn from the city's layout, for a reference point on the
// coach that stands `rearAxle` metres ahead of the coach's centre (negative: behind it, as a rear axle).

#include "content/city_layout.h"
#include "world/path_follower.h"

#include <vector>

namespace sefer::content {

/// The bay a coach arriving in this city parks in: the one nearest the apron's mouth that leaves room to
/// swing in from the inbound lane.
int arrivalBay(const CityLayout& layout);

/// From the start bay (facing +z) out of the town to beyond the exit trigger.
std::vector<PathPoint> departureRoute(const CityLayout& layout, float rearAxle);
/// From the arrival spot (on the inbound lane, facing −z) into arrivalBay, the coach's centre ending on
/// the bay's centre.
std::vector<PathPoint> arrivalRoute(const CityLayout& layout, float rearAxle);

} // namespace sefer::content
