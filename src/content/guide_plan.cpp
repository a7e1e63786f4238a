/*
 * Turns a city route into points with running distances and pins the goals to it as distances
 * along the same path. nextGoal() and remaining() take a travelled distance of the kind
 * nearestAlong() gives for a position, and goalReadout() puts the metres left into words. The
 * title over the city needs no plan: placeTitle() compares the position with the layout directly.
 */
#include "content/guide_plan.h"

#include "content/city_routes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace sefer::content {

namespace {

using namespace city;

constexpr float kTollReach = 40;  ///< metres either side of a booth that the title calls the booths
constexpr float kExitReach = 120; ///< the last metres before the exit that the title calls the exit

// Keeps points and along the same length, with along starting at 0 and never falling; a repeated
// point adds 0.
GuidePlan fromRoute(const std::vector<PathPoint>& route) {
    GuidePlan plan;
    plan.points.reserve(route.size());
    plan.along.reserve(route.size());
    float along = 0;
    for (const PathPoint& p : route) {
        if (!plan.points.empty())
            along += glm::distance(plan.points.back(), p.position);
        plan.points.push_back(p.position);
        plan.along.push_back(along);
    }
    return plan;
}

/// Distance along the path where it first reaches `z` (the path runs along +z there).
float alongAtZ(const GuidePlan& plan, float z) {
    // Interpolates within the first segment that climbs through z: from z 0 to 20 with distances
    // 10 to 30, z 5 gives 10 + 20 * 5 / 20 = 15. Requiring b.y > a.y also keeps the divisor above
    // zero.
    for (std::size_t i = 1; i < plan.points.size(); ++i) {
        const glm::vec2 a = plan.points[i - 1], b = plan.points[i];
        if (a.y <= z && b.y >= z && b.y > a.y)
            return plan.along[i - 1] + (plan.along[i] - plan.along[i - 1]) * (z - a.y) / (b.y - a.y);
    }
    // A z that no climbing segment reaches puts the goal at the path's end.
    return plan.length();
}

} // namespace

float GuidePlan::nearestAlong(glm::vec2 at) const {
    if (points.size() < 2)
        return 0;
    float best = std::numeric_limits<float>::max(), result = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const glm::vec2 a = points[i - 1], ab = points[i] - a;
        const float span = glm::dot(ab, ab);
        // The clamp keeps the foot of the perpendicular on the segment; a segment of no length
        // uses its start instead of dividing by zero.
        const float t = span > 0 ? std::clamp(glm::dot(at - a, ab) / span, 0.0f, 1.0f) : 0.0f;
        const glm::vec2 offset = a + ab * t - at;
        const float d = glm::dot(offset, offset);
        // Squared distances are enough for comparing, and on a tie the earlier segment wins.
        if (d < best) {
            best = d;
            result = along[i - 1] + (along[i] - along[i - 1]) * t;
        }
    }
    return result;
}

// Relies on goals being in driving order. A toll at 100 m is returned at 99.9 and skipped at 100.
// The pointer leads into goals, so it lasts only until that vector changes.
const GuideGoal* GuidePlan::nextGoal(float travelled) const {
    for (const GuideGoal& g : goals)
        // The bay stays the goal while the coach is in it or has overshot it.
        if (g.kind == GuideGoal::Kind::Bay || travelled < g.along)
            return &g;
    return nullptr;
}

float GuidePlan::remaining(const GuideGoal& goal, glm::vec2 at, float travelled) const {
    const float left = std::max(0.0f, goal.along - travelled);
    if (goal.kind != GuideGoal::Kind::Bay || points.empty())
        return left;
    // With the bay 5 m ahead along the path but its end 12 m away in a straight line, this gives
    // 12.
    return std::max(left, glm::distance(at, points.back()));
}

GuidePlan departureGuide(const CityLayout& layout) {
    GuidePlan plan = fromRoute(departureRoute(layout, 0));
    // Sorted by rising z, the direction alongAtZ() searches in, because nextGoal() needs the goals
    // in the order they are met.
    std::vector<float> tolls = layout.tollZ;
    std::sort(tolls.begin(), tolls.end());
    for (const float z : tolls)
        plan.goals.push_back({GuideGoal::Kind::Toll, 0, alongAtZ(plan, z)});
    // The exit trigger's near face.
    plan.goals.push_back({GuideGoal::Kind::Exit, 0, alongAtZ(plan, kRoadLength - 2)});
    return plan;
}

GuidePlan arrivalGuide(const CityLayout& layout) {
    GuidePlan plan = fromRoute(arrivalRoute(layout, 0));
    plan.goals.push_back({GuideGoal::Kind::Bay, arrivalBay(layout) + 1, plan.length()});
    return plan;
}

std::string formatGuideDistance(float metres) {
    const float m = std::max(0.0f, metres);
    // From 99.5 m whole metres would round to 100, so the tens take over there.
    if (m < 99.5f)
        return std::to_string(std::lround(m)) + " m";
    const long tens = std::lround(m / 10) * 10;
    // 994 m gives "990 m", while 995 m rounds to 1000 and falls through to "1,0 km".
    if (tens < 1000)
        return std::to_string(tens) + " m";
    const long tenths = std::lround(m / 100);
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " km";
}

std::string goalReadout(const GuideGoal& goal, float metres) {
    const std::string distance = formatGuideDistance(metres);
    switch (goal.kind) {
    case GuideGoal::Kind::Toll:
        return "Gişe " + distance;
    case GuideGoal::Kind::Exit:
        return "Çıkış " + distance;
    case GuideGoal::Kind::Bay:
        break;
    }
    return "Peron " + std::to_string(goal.number) + " — " + distance;
}

// The order of the tests decides where areas overlap: the apron comes before the booths, and the
// booths before the exit and the street.
std::string placeTitle(const CityLayout& layout, const PlaceNames& names, glm::vec2 at) {
    if (at.x > kRoadWidth / 2 + 0.5f && at.y < apronEnd(layout.bays))
        return names.city + " Otogarı";
    for (const float z : layout.tollZ)
        if (std::abs(at.y - z) < kTollReach)
            return names.city + " Gişeleri";
    if (names.start && at.y > kRoadLength - kExitReach)
        return names.city + " Çıkışı";
    // The street runs on as long as houses stand beside it, past where the kerbs stop.
    if (at.y < layout.townEnd)
        return "Otogar Caddesi";
    return names.other.empty() ? names.city + " Yolu" : names.other + " Yolu";
}

} // namespace sefer::content
