// The path follower on a kinematic coach: a bicycle model that turns, pulls and brakes as a laden coach
// does, so that what is tested is the follower's driving, not the physics.

#include "world/path_follower.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace sefer::test {
namespace {

// A simulated coach that closes the loop: the follower reads `state`, and step() applies its
// inputs to that same state. Heading is in radians, with 0 along +y and positive values turning
// towards +x, the same convention PathBuilder uses.
struct Coach {
    VehicleState state;
    FollowerSettings settings;
    float pull = 1.2f;  ///< m/s² at full drive
    float brake = 4.0f; ///< m/s² with the brake held
    float roll = 0.15f; ///< m/s² of rolling resistance

    void step(const DriveInputs& in, float dt) {
        const float steer = glm::radians(in.steer * settings.maxSteer);
        // The turn rate is speed times tan(steer) over the wheelbase, so a standing coach cannot
        // turn however far it steers.
        state.heading += state.speed * std::tan(steer) / settings.wheelbase * dt;
        // Full drive gives a net 1.05 m/s²; the brake with no drive gives -4.15 m/s².
        float a = in.drive * pull - roll;
        if (in.brake)
            a -= brake;
        // Held at zero, or rolling resistance and the brake would push a standing coach backwards.
        state.speed = std::max(0.0f, state.speed + a * dt);
        state.position += glm::vec2(std::sin(state.heading), std::cos(state.heading)) * state.speed * dt;
    }
};

constexpr float kDt = 0.02f;

/// Points every metre along straight lines and arcs, at one speed.
class PathBuilder {
public:
    PathBuilder(glm::vec2 start, float heading, float speed)
        : m_at(start), m_heading(heading), m_speed(speed) {
        m_points.push_back({start, speed});
    }
    PathBuilder& straight(float metres) {
        // Whole metres only: straight(2.5) adds two points.
        for (float d = 1; d <= metres; d += 1)
            add(m_at + dir() * 1.0f);
        return *this;
    }
    /// An arc of `radius`, turning right for positive `degrees`.
    PathBuilder& arc(float radius, float degrees) {
        // Arc length is angle times radius. A 90 degree arc of radius 25 is 39.27 m, so 39 points
        // are added, each turning 0.04 rad, and the heading ends near 89.4 degrees. Tests
        // therefore compare with heading(), not with the nominal angle.
        const float total = glm::radians(std::abs(degrees)) * radius;
        const float turn = glm::radians(degrees) / total;
        for (float d = 1; d <= total; d += 1) {
            m_heading += turn;
            add(m_at + dir());
        }
        return *this;
    }
    PathBuilder& speed(float s) {
        // Applies to points added from here on; those already laid keep their speed.
        m_speed = s;
        return *this;
    }
    std::vector<PathPoint> points() const { return m_points; }
    glm::vec2 end() const { return m_at; }
    float heading() const { return m_heading; }

private:
    glm::vec2 dir() const { return {std::sin(m_heading), std::cos(m_heading)}; }
    void add(glm::vec2 p) {
        m_at = p;
        m_points.push_back({p, m_speed});
    }
    glm::vec2 m_at;
    float m_heading;
    float m_speed;
    std::vector<PathPoint> m_points;
};

// Tries every segment, clamping the nearest point to its ends. Neighbouring points must differ,
// because the projection divides by the segment's squared length. A path of fewer than two points
// gives 1e9.
float distanceToPath(const std::vector<PathPoint>& path, glm::vec2 p) {
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const glm::vec2 a = path[i].position, ab = path[i + 1].position - a;
        const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        best = std::min(best, glm::distance(p, a + ab * t));
    }
    return best;
}

struct Drive {
    float worstOffPath = 0;
    float fastest = 0;
    double seconds = 0;
};

/// Drives until the follower has arrived (or `limit` seconds), `obstacle` giving the distance ahead.
template <class Obstacle> Drive drive(Coach& coach, PathFollower& f, Obstacle obstacle, double limit = 300) {
    Drive d;
    while (!f.arrived() && d.seconds < limit) {
        // The follower decides from the state before the step, and the measurements below use the
        // state after it.
        coach.step(f.update(coach.state, obstacle(coach.state)), kDt);
        d.worstOffPath = std::max(d.worstOffPath, distanceToPath(f.path(), coach.state.position));
        d.fastest = std::max(d.fastest, coach.state.speed);
        d.seconds += kDt;
    }
    // Reaching the time limit looks the same as arriving, so callers check arrived() themselves.
    return d;
}
float none(const VehicleState&) {
    return PathFollower::kNoObstacle;
}

TEST(PathFollower, KeepsToALaneThroughBendsAndStopsAtItsEnd) {
    struct Case {
        const char* name;
        float radius;
        float degrees;
        float speed;
    } cases[] = {
        {"a town corner at 30 km/h", 25, 90, 8.3f},
        {"a left bend on the open road at 60 km/h", 120, -45, 16.7f},
        {"a tight turn at walking pace", 12, 120, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathBuilder b({0, 0}, 0, c.speed);
        // The coach starts at rest. At 1.05 m/s² it can reach about 11.2 m/s over the first 60 m,
        // so the 60 km/h case is still gathering speed when its bend begins.
        b.straight(60).arc(c.radius, c.degrees).straight(80);
        PathFollower follower(b.points(), {});
        Coach coach;
        const Drive d = drive(coach, follower, none);
        EXPECT_TRUE(follower.arrived());
        EXPECT_LT(d.worstOffPath, 1.0f) << "within the lane";
        EXPECT_LT(d.fastest, c.speed + 0.8f) << "no faster than wanted";
        EXPECT_LT(glm::distance(coach.state.position, b.end()), 1.2f) << "stopped at the end";
        // remainder() takes out whole turns, so headings a full circle apart count as equal.
        EXPECT_NEAR(std::remainder(coach.state.heading - b.heading(), glm::two_pi<float>()), 0, 0.08f);
    }
}

TEST(PathFollower, SlowsBeforeASlowStretchRatherThanInIt) {
    PathBuilder b({0, 0}, 0, 20);
    // The point at 200 m still carries 20 m/s and the one at 201 m carries 5, so the braking has
    // to begin well before the slow points.
    b.straight(200).speed(5).straight(60).speed(20).straight(100);
    PathFollower follower(b.points(), {});
    Coach coach;
    coach.state.speed = 20;
    float atSlowStart = 0;
    for (double t = 0; t < 60 && !follower.arrived(); t += kDt) {
        coach.step(follower.update(coach.state), kDt);
        // Zero means not yet recorded, so only the first step past 200 m is kept.
        if (coach.state.position.y >= 200 && atSlowStart == 0)
            atSlowStart = coach.state.speed;
    }
    // Without this, a coach that never got to 200 m would leave 0 here and pass the next check.
    EXPECT_GT(atSlowStart, 0);
    // Down to the wanted speed, within the margin the follower allows before it brakes.
    EXPECT_LT(atSlowStart, 5.0f + FollowerSettings{}.brakeMargin + 0.6f) << "slowed before the slow stretch";
}

TEST(PathFollower, StopsShortOfAnObstacleAndGoesOnWhenItMoves) {
    PathBuilder b({0, 0}, 0, 14);
    b.straight(400);
    PathFollower follower(b.points(), {});
    Coach coach;
    coach.state.speed = 14;
    // Something stands 120 m ahead for 30 s, then drives away.
    double t = 0;
    float closest = 1e9f;
    // Captures `t` by reference. The loop below leaves it at 30 or more, so when drive() calls
    // this later the way is clear.
    auto ahead = [&](const VehicleState& s) {
        const float gap = 120 - s.position.y;
        return t < 30 ? gap : PathFollower::kNoObstacle;
    };
    for (; t < 30; t += kDt) {
        coach.step(follower.update(coach.state, ahead(coach.state)), kDt);
        closest = std::min(closest, 120 - coach.state.position.y);
    }
    EXPECT_LT(coach.state.speed, 0.2f) << "standing behind it";
    EXPECT_GT(closest, 4.0f) << "never closer than a few metres";
    EXPECT_LT(closest, 10.0f) << "and not far back either";
    drive(coach, follower, ahead);
    EXPECT_TRUE(follower.arrived()) << "drives on once the way is clear";
}

TEST(PathFollower, SwingsAcrossTheApronIntoABayLinedUp) {
    // From a lane, 22 m across and into a bay 45 m further on, ending straight along the bay.
    std::vector<PathPoint> path;
    // The whole path runs towards -y, which is why the coach starts with a heading of pi.
    for (float z = 0; z <= 40; z += 2)
        path.push_back({{-2, -z}, 6});
    for (int i = 1; i <= 20; ++i) {
        const float t = float(i) / 20;
        // The curve is flat at both ends, so it joins the straights without a kink. Halfway, t =
        // 0.5 gives s = 0.5 and the point (9, -57); at t = 1 it reaches (20, -74), in line with
        // the bay.
        const float s = t * t * (3 - 2 * t); // smooth step across
        path.push_back({{-2 + 22 * s, -40 - 34 * t}, 3.5f});
    }
    for (float z = 76; z <= 90; z += 1)
        path.push_back({{20, -z}, 2});
    Coach coach;
    coach.state.heading = glm::pi<float>();
    coach.state.speed = 6;
    coach.state.position = {-2, 0};
    PathFollower follower(path, {});
    const Drive d = drive(coach, follower, none);
    EXPECT_TRUE(follower.arrived());
    EXPECT_LT(d.worstOffPath, 1.0f);
    EXPECT_LT(glm::distance(coach.state.position, glm::vec2(20, -90)), 0.8f);
    // A heading just past pi could also be written near -pi; remainder() makes both count as lined
    // up.
    EXPECT_NEAR(std::remainder(coach.state.heading - glm::pi<float>(), glm::two_pi<float>()), 0,
                glm::radians(3.0f))
        << "lined up with the bay";
}

// Road assistance sets the coach down further along its lane: without looking along the whole path the
// follower would steer back to where it was.
TEST(PathFollower, SetDownFurtherAlongItFollowsOnFromThere) {
    PathBuilder b({0, 0}, 0, 8);
    b.straight(300);
    PathFollower follower(b.points(), {});
    Coach coach;
    // Two seconds from rest cover only a few metres, so the follower's place is still near the
    // start when the coach is moved.
    for (int i = 0; i < 100; ++i)
        coach.step(follower.update(coach.state), kDt);
    ASSERT_LT(follower.travelled(), 20);
    // Half a metre off the lane and at rest; travelled() is still expected to read about 200, as
    // it counts along the path.
    coach.state = {{0.5f, 200}, 0, 0};
    follower.relocate(coach.state.position);
    EXPECT_NEAR(follower.travelled(), 200, 0.5f);
    const Drive d = drive(coach, follower, none);
    EXPECT_TRUE(follower.arrived());
    // About 100 m are left at up to 8 m/s, which fits well within 40 s.
    EXPECT_LT(d.seconds, 40) << "on from the new place, not back to the old one";
    EXPECT_LT(d.worstOffPath, 1.0f);
}

TEST(PathFollower, AnEmptyOrOnePointPathHoldsTheBrake) {
    for (std::size_t n : {0u, 1u}) {
        PathFollower follower(std::vector<PathPoint>(n, PathPoint{{0, 0}, 5}), {});
        // The coach is moving at 3 m/s, and the single point even asks for 5, but one point gives
        // no direction to drive in.
        const DriveInputs in = follower.update({{0, 0}, 0, 3});
        EXPECT_TRUE(in.brake);
        EXPECT_EQ(in.drive, 0);
    }
}

} // namespace
} // namespace sefer::test
