#include "content/city_routes.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace sefer::content {

using namespace city;

namespace {

// Speeds in metres per second.
constexpr float kApron = 4.5f;    ///< across the apron and into a bay
constexpr float kBay = 2.0f;      ///< the last metres between the lines
constexpr float kTown = 11.0f;    ///< 40 km/h through town
constexpr float kCountry = 16.0f; ///< about 58 km/h beyond it
constexpr float kToll = 7.0f;     ///< through a toll booth
constexpr float kSwingOut = 44;   ///< metres along the road that the change of 18 m onto the lane takes
constexpr float kSwingIn = 52;    ///< and the change of 22 m from the inbound lane to the bays' line
constexpr float kInBay = 16;      ///< straight metres in line with the bay before it stops
constexpr float kStep = 2;        ///< metres between the path's points

/// Points every kStep metres from `from` to `to` (both on the ground as x, z).
void line(std::vector<PathPoint>& out, glm::vec2 from, glm::vec2 to, float speed) {
    const float length = glm::distance(from, to);
    const int n = std::max(1, int(std::ceil(length / kStep)));
    for (int i = out.empty() ? 0 : 1; i <= n; ++i)
        out.push_back({glm::mix(from, to, float(i) / float(n)), speed});
}

/// A smooth change of lane from x0 to x1 while z runs from z0 to z1: the curve starts and ends along z.
void swing(std::vector<PathPoint>& out, float x0, float x1, float z0, float z1, float speed) {
    const int n = int(std::ceil(std::abs(z1 - z0) / kStep));
    for (int i = 1; i <= n; ++i) {
        const float t = float(i) / float(n);
        const float s = t * t * (3 - 2 * t);
        out.push_back({{x0 + (x1 - x0) * s, z0 + (z1 - z0) * t}, speed});
    }
}

/// The speed wanted at z on the outbound lane: town, country, and slow through each toll booth.
float laneSpeed(const CityLayout& layout, float z) {
    for (const float toll : layout.tollZ)
        if (std::abs(z - toll) < 25)
            return kToll;
    return z < kTownEnd ? kTown : kCountry;
}

} // namespace

int arrivalBay(const CityLayout& layout) {
    // Room along the apron for the swing across and the straight into the bay, before its mouth closes.
    const float room = kSwingIn + kInBay + kBayLength / 2 + 8;
    for (int k = layout.bays - 1; k > 0; --k)
        if (bayCentre(k).z + room < apronEnd(layout.bays))
            return k;
    return 0;
}

std::vector<PathPoint> departureRoute(const CityLayout& layout, float rearAxle) {
    std::vector<PathPoint> out;
    const glm::vec3 bay = bayCentre(layout.startBay);
    const float start = bay.z + rearAxle;
    // Along the bays' line, then across onto the outbound lane well before the kerb begins.
    const float swingEnd = apronEnd(layout.bays) - 6;
    const float swingStart = std::max(start + 2, swingEnd - kSwingOut);
    line(out, {kBaysX, start}, {kBaysX, swingStart}, kApron);
    swing(out, kBaysX, kLaneOffset, swingStart, swingEnd, kApron);
    for (float z = swingEnd + kStep; z <= kRoadLength + 30; z += kStep)
        out.push_back({{kLaneOffset, z}, laneSpeed(layout, z)});
    return out;
}

std::vector<PathPoint> arrivalRoute(const CityLayout& layout, float rearAxle) {
    std::vector<PathPoint> out;
    const glm::vec3 bay = bayCentre(arrivalBay(layout));
    // Facing −z the reference point lies on the +z side of the centre by −rearAxle.
    const float stop = bay.z - rearAxle;
    const float inLine = stop + kInBay;
    const float swingStart = inLine + kSwingIn;
    const float arrival = kArrivalZ - rearAxle;
    line(out, {-kLaneOffset, arrival}, {-kLaneOffset, swingStart}, kTown);
    swing(out, -kLaneOffset, kBaysX, swingStart, inLine, kApron);
    line(out, {kBaysX, inLine}, {kBaysX, stop}, kBay);
    return out;
}

} // namespace sefer::content
