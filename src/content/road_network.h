#pragma once
// The main roads between the provinces as the map draws a route: each link joins two provincial
// centres that a trunk road joins directly, and a route runs over the links by the shortest way. Its
// length is the sum of the links' great-circle lengths, stretched by how much roads wind. Plain
// functions over the province table.

#include <vector>

namespace sefer::content {

/// Kilometres between two provincial centres on the great circle (the Earth as a sphere of 6 371 km).
double greatCircleKm(int fromPlate, int toPlate);

struct RoadRoute {
    std::vector<int> plates; ///< from the start to the destination, both included
    double km = 0;           ///< the estimated length on the roads
};

/// The road route between two plate codes; a single plate for a route to itself, none for an unknown
/// plate.
RoadRoute roadRoute(int fromPlate, int toPlate);

/// What the route panel shows before the trip is stored.
struct TripEstimate {
    double straightKm = 0; ///< great circle
    double roadKm = 0;
    int minutes = 0; ///< driving time at a coach's average pace on intercity roads
};

TripEstimate estimateTrip(int fromPlate, int toPlate);

} // namespace sefer::content
