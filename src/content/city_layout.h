#pragma once
// The plan of one city scene, drawn from its plate code and population before any object exists: where
// the buildings, the toll booths and the platform bays go. Pure data, so that the same plate always gives
// the same town and the builder stays a plain walk over the plan.

#include <glm/vec3.hpp>

#include <vector>

namespace sefer::content {

namespace city {
inline constexpr float kRoadLength = 1500; ///< from the terminal's gate out of town to the exit trigger
inline constexpr float kRoadStart = -90;   ///< the road begins behind the terminal
inline constexpr float kRoadWidth = 8.5f;
inline constexpr float kLaneOffset = 2.0f; ///< outbound lane at +x, inbound at −x
inline constexpr float kBayLength = 16;
inline constexpr float kBayWidth = 5;
inline constexpr float kBayLineWidth = 0.15f; ///< the painted side lines of a bay
inline constexpr float kStopLineWidth = 0.3f; ///< the painted stop line across a bay's +z end
inline constexpr float kBaysX = 20;           ///< centre line of the bays, east of the road
inline constexpr float kKerbX = kBaysX + kBayWidth / 2 + 1.5f; ///< the waiting kerb beside the bays
inline constexpr float kTownEnd = 520;                         ///< houses stop here, the country begins
inline constexpr float kArrivalZ = 260; ///< the arrival spot on the inbound lane, facing the terminal
/// The grass the city stands on: x within ±kGroundHalfWidth, z from kGroundFrom to kGroundTo. A wall runs
/// round it just inside its edge, so that no coach drives off the world.
inline constexpr float kGroundHalfWidth = 200;
inline constexpr float kGroundFrom = kRoadStart - 210;
inline constexpr float kGroundTo = kRoadLength + 100;
inline constexpr float kBoundaryInset = 4; ///< the boundary wall's inner face from the ground's edge
/// Metres beyond the apron's end, and on the far side of the road opposite the apron, kept free of lamp
/// posts: a coach turning out of the terminal or into it at full lock sweeps over the kerbs there.
inline constexpr float kTurnRunOut = 20;
/// Metres between the lamps along the town road.
inline constexpr float kLampPitch = 30;
/// Metres between the road's edge and a lamp post: past the kerb, clear of a mirror.
inline constexpr float kLampSetBack = 1.2f;
/// Opposite the terminal the posts stand back this far from the edge, outside the ring a coach turning
/// into the terminal from the inbound lane sweeps.
inline constexpr float kLampSetBackOppositeApron = 5.5f;
/// Metres beyond the apron's end that the bays' line stays open: a coach pulling straight out of a bay
/// has room to see the road and turn onto it before anything stands in its way.
inline constexpr float kBayLaneRunOut = 60;
} // namespace city

struct Building {
    glm::vec3 centre; ///< on the ground
    glm::vec3 size;
    int colour; ///< index into the facade palette
};

struct CityLayout {
    int plate = 0;
    int bays = 0;             ///< numbered platform bays of the terminal
    int startBay = 0;         ///< where the coach waits in the start city
    int passengers = 0;       ///< waiting at the start bay
    std::vector<float> tollZ; ///< one or two toll booths along the road
    std::vector<Building> houses;
    std::vector<glm::vec3> trees;
    std::vector<glm::vec3> lamps; ///< the street lamps' posts on the ground; x < 0 on the west kerb
    /// Where the town ends along the road as it stands: the far side of its farthest house, at least where
    /// the kerbs and lamps stop (kTownEnd).
    float townEnd = city::kTownEnd;
    float hour = 12; ///< the local clock's hour the scene is built at
};

/// The layout of the city with this plate code, its houses growing with `population`.
CityLayout planCity(int plate, int population, float hour);
/// Centre of bay `index` (0-based) on the ground; the coach stands there facing +z.
glm::vec3 bayCentre(int index);
/// The ground between a bay's painted lines: the side lines' inner edges and, along the bay, from its open
/// end to the stop line's inner edge. The bay's "Peron" zone covers exactly this, so that a coach standing
/// between the lines has its four corner sensors inside it.
struct BayArea {
    glm::vec3 centre; ///< on the ground
    float halfWidth;  ///< across, along x
    float halfLength; ///< along z
};
BayArea bayArea(int index);
/// The z where the terminal's apron ends: east of the road nothing stands before it.
float apronEnd(int bays);
/// The z where the outbound traffic starts on its lane, level with the end of the terminal's bays: beyond
/// where a coach turning in from the inbound lane crosses the outbound one, so that this traffic, which
/// only drives on out of town, never comes towards it.
float outboundTrafficStart(int bays);

} // namespace sefer::content
