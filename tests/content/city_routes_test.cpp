// The ways a coach drives through every one of the 81 cities, against the traffic's: turning in from the
// inbound lane to its bay, a coach of any model is across the outbound lane only short of where the
// outbound traffic starts, which drives on out of town from there and so never comes towards it. (Met
// head-on, each waits for the other: the traffic stops for a coach close in front of it, the coach for
// the traffic ahead.)

#include "content/city_layout.h"
#include "content/city_routes.h"
#include "content/coach_templates.h"
#include "state/coach_models.h"
#include "state/provinces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace sefer::content {
namespace {

/// The widest and the longest of the coaches, the traffic's as the player's.
float widest() {
    float w = 0;
    for (const CoachModel& m : coachModels())
        w = std::max(w, m.width);
    return w;
}
float longest() {
    float l = 0;
    for (const CoachModel& m : coachModels())
        l = std::max(l, m.length);
    return l;
}

/// The rear axle's place along the coach from its centre, where the routes put the coach's reference.
float rearAxle(const CoachModel& m) {
    const std::vector<glm::vec3> wheels = wheelCentres(m);
    float rear = 0;
    for (std::size_t i = 2; i < wheels.size(); ++i)
        rear += wheels[i].z;
    return rear / float(wheels.size() - 2);
}

/// The furthest out of town that a coach driving the route has any of its body over the outbound lane;
/// −∞ when it never does.
float furthestOverOutboundLane(const std::vector<PathPoint>& route, const CoachModel& m, float rear) {
    const float laneFrom = city::kLaneOffset - widest() / 2, laneTo = city::kLaneOffset + widest() / 2;
    float furthest = -INFINITY;
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const glm::vec2 at = route[i].position;
        const glm::vec2 forward = glm::normalize(route[i + 1].position - at);
        const glm::vec2 right{forward.y, -forward.x};
        const glm::vec2 centre = at - forward * rear;
        float minX = INFINITY, maxX = -INFINITY, maxZ = -INFINITY;
        for (const float along : {-1.0f, 1.0f})
            for (const float side : {-1.0f, 1.0f}) {
                const glm::vec2 corner =
                    centre + forward * (along * m.length / 2) + right * (side * m.width / 2);
                minX = std::min(minX, corner.x);
                maxX = std::max(maxX, corner.x);
                maxZ = std::max(maxZ, corner.y);
            }
        if (maxX > laneFrom && minX < laneTo)
            furthest = std::max(furthest, maxZ);
    }
    return furthest;
}

TEST(CityRoutes, ACoachTurningInCrossesTheOutboundLaneShortOfItsTraffic) {
    for (int plate = 1; plate <= int(provinces().size()); ++plate) {
        const CityLayout layout = planCity(plate, provinces()[std::size_t(plate - 1)].population, 12);
        // The traffic's coach at the spawn point, its rear half towards the terminal.
        const float traffic = outboundTrafficStart(layout.bays) - longest() / 2;
        for (const CoachModel& m : coachModels()) {
            const float rear = rearAxle(m);
            const float crossed = furthestOverOutboundLane(arrivalRoute(layout, rear), m, rear);
            EXPECT_GT(crossed, -INFINITY) << plate << ": the bays lie across the outbound lane";
            EXPECT_LT(crossed, traffic) << plate << " with " << m.name;
        }
    }
}

} // namespace
} // namespace sefer::content
