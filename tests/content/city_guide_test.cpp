// The route guide's plan and the ways out of every terminal: the dashboard's distances in Turkish, the
// goals in the order the coach meets them, the title's places, and, in all 81 real city scenes, the ways
// a coach is guided (out of the start bay to the exit, and from the arrival into the target bay) and the
// straight line out of each bay clear of every solid thing, at the width of the widest coach.

#include "support/scenario.h"

#include "content/city_layout.h"
#include "content/city_routes.h"
#include "content/guide_plan.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "state/coach_models.h"
#include "state/provinces.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace sefer::content {
namespace {

CityLayout layoutOf(int plate) {
    return planCity(plate, provinces()[std::size_t(plate - 1)].population, 12);
}

TEST(GuidePlan, DistancesReadTheTurkishWay) {
    const struct {
        float metres;
        const char* text;
    } cases[] = {{-3, "0 m"},      {0, "0 m"},       {7.4f, "7 m"},    {80.2f, "80 m"},
                 {99.4f, "99 m"},  {99.6f, "100 m"}, {304, "300 m"},   {995, "1,0 km"},
                 {1000, "1,0 km"}, {1249, "1,2 km"}, {1251, "1,3 km"}, {12345, "12,3 km"}};
    for (const auto& c : cases)
        EXPECT_EQ(formatGuideDistance(c.metres), c.text) << c.metres;
    EXPECT_EQ(goalReadout({GuideGoal::Kind::Exit, 0, 0}, 1200), "Çıkış 1,2 km");
    EXPECT_EQ(goalReadout({GuideGoal::Kind::Toll, 0, 0}, 300), "Gişe 300 m");
    EXPECT_EQ(goalReadout({GuideGoal::Kind::Bay, 3, 0}, 80), "Peron 3 — 80 m");
}

TEST(GuidePlan, GoalsComeInTheOrderTheCoachMeetsThem) {
    for (int plate : {6, 25, 34}) {
        SCOPED_TRACE(plate);
        const CityLayout layout = layoutOf(plate);
        const GuidePlan out = departureGuide(layout);
        ASSERT_EQ(out.goals.size(), layout.tollZ.size() + 1);
        for (std::size_t k = 0; k + 1 < out.goals.size(); ++k) {
            EXPECT_EQ(out.goals[k].kind, GuideGoal::Kind::Toll);
            EXPECT_LT(out.goals[k].along, out.goals[k + 1].along);
        }
        EXPECT_EQ(out.goals.back().kind, GuideGoal::Kind::Exit);
        // Each goal is passed where the path crosses it, and then the next one is due.
        const GuideGoal& first = out.goals.front();
        EXPECT_EQ(out.nextGoal(first.along - 1), &first);
        EXPECT_EQ(out.nextGoal(first.along + 1), &out.goals[1]);
        EXPECT_EQ(out.nextGoal(out.length()), nullptr) << "beyond the exit nothing is left";
        // Measured along the way: from the bay the exit lies further than the road is long from it.
        const glm::vec2 bay{bayCentre(layout.startBay).x, bayCentre(layout.startBay).z};
        EXPECT_NEAR(out.nearestAlong(bay), 0, 0.5f);
        EXPECT_GT(out.goals.back().along, city::kRoadLength - 2 - bay.y);

        const GuidePlan in = arrivalGuide(layout);
        ASSERT_EQ(in.goals.size(), 1u);
        EXPECT_EQ(in.goals[0].number, arrivalBay(layout) + 1);
        EXPECT_LT(glm::distance(in.points.back(),
                                glm::vec2(bayCentre(arrivalBay(layout)).x, bayCentre(arrivalBay(layout)).z)),
                  0.5f)
            << "the arrival's guide ends on the target bay's centre";
        EXPECT_EQ(in.nextGoal(in.length() + 10), &in.goals[0]) << "the bay stays the goal once reached";
    }
}

TEST(GuidePlan, TheTitleNamesThePlace) {
    const CityLayout layout = layoutOf(34);
    const PlaceNames start{"İstanbul", "Ankara", true}, arrival{"Ankara", "İstanbul", false};
    const float toll = layout.tollZ.front();
    ASSERT_GT(layout.townEnd, city::kTownEnd + 1) << "İstanbul's last houses stand past the kerbs' end";
    const struct {
        const PlaceNames* names;
        glm::vec2 at;
        const char* title;
    } cases[] = {
        {&start, {bayCentre(layout.startBay).x, bayCentre(layout.startBay).z}, "İstanbul Otogarı"},
        {&start, {2, 0}, "Otogar Caddesi"},
        {&start, {2, 300}, "Otogar Caddesi"},
        {&start, {2, toll + 10}, "İstanbul Gişeleri"},
        {&start, {2, layout.townEnd - 1}, "Otogar Caddesi"},
        {&start, {2, layout.townEnd + 1}, "Ankara Yolu"},
        {&start, {2, city::kRoadLength - 50}, "İstanbul Çıkışı"},
        {&arrival, {-2, city::kArrivalZ}, "Otogar Caddesi"},
        {&arrival, {-2, city::kRoadLength - 50}, "İstanbul Yolu"},
        {&arrival, {bayCentre(0).x, bayCentre(0).z}, "Ankara Otogarı"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeTitle(layout, *c.names, c.at), c.title) << c.at.x << ", " << c.at.y;
}

/// What solid thing a coach `width` wide meets driving from `from` to `to` (x, z), the body from just
/// above the ground to its roof; empty when nothing.
std::string solidOnTheWay(engine::PhysicsWorld& world, glm::vec2 from, glm::vec2 to, float width) {
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    if (length <= 0)
        return {};
    const glm::vec2 forward = along / length, right{forward.y, -forward.x};
    const std::uint32_t scenery = 1u << layers::Cevre;
    auto hit = [&](glm::vec3 origin, glm::vec3 direction, float reach) -> std::string {
        if (auto h = world.raycast(origin, direction, reach, scenery)) {
            std::ostringstream what;
            what << h->collider->gameObject().name() << " at " << h->point.x << ", " << h->point.z;
            return what.str();
        }
        return {};
    };
    for (const float height : {0.5f, 1.6f, 3.2f}) {
        for (const float side : {-0.5f, 0.0f, 0.5f}) {
            const glm::vec2 o = from + right * (side * width);
            if (std::string h = hit({o.x, height, o.y}, {forward.x, 0, forward.y}, length); !h.empty())
                return h;
        }
        // Across the body at the far end, for a post thin enough to pass between the rays along.
        const glm::vec2 left = to - right * (width / 2);
        if (std::string h = hit({left.x, height, left.y}, {right.x, 0, right.y}, width); !h.empty())
            return h;
    }
    return {};
}

float widest() {
    float w = 0;
    for (const CoachModel& m : coachModels())
        w = std::max(w, m.width);
    return w + 0.2f;
}

/// Walks `points` in steps of about a metre, reporting the first solid thing met.
void expectClear(engine::PhysicsWorld& world, const std::vector<glm::vec2>& points, const char* what) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        const glm::vec2 a = points[i - 1], b = points[i];
        const int steps = std::max(1, int(glm::distance(a, b)));
        for (int k = 0; k < steps; ++k) {
            const std::string met = solidOnTheWay(world, glm::mix(a, b, float(k) / float(steps)),
                                                  glm::mix(a, b, float(k + 1) / float(steps)), widest());
            ASSERT_TRUE(met.empty()) << what << " meets " << met;
        }
    }
}

class BayLanes : public ::testing::TestWithParam<int> {};

TEST_P(BayLanes, TheGuidedWaysAndTheStraightLineOutOfEachBayMeetNothingSolid) {
    test::Scenario s;
    s.engine().log().setEcho(false);
    for (int plate = GetParam(); plate < GetParam() + 9; ++plate) {
        SCOPED_TRACE(plate);
        ASSERT_TRUE(s.driver().open(scenes::cityIndex(plate)));
        auto& world = s.engine().activeScene().system<engine::PhysicsWorld>();
        world.syncTransforms();
        const CityLayout layout = layoutOf(plate);
        expectClear(world, departureGuide(layout).points, "the way out of the start bay");
        expectClear(world, arrivalGuide(layout).points, "the way into the target bay");
        for (int bay = 0; bay < layout.bays; ++bay) {
            SCOPED_TRACE(bay + 1);
            const glm::vec3 c = bayCentre(bay);
            expectClear(world, {{c.x, c.z}, {c.x, apronEnd(layout.bays) + city::kBayLaneRunOut}},
                        "the straight line out of the bay");
        }
    }
}

/// The poses of a coach driven at full lock: its first rear axle's middle, where the turn's centre lies
/// for every model (the three-axle ones steer their last axle to put it there), and its heading.
struct Pose {
    glm::vec2 at, heading;
};
/// Drives on from the last pose: `metres` straight (turn 0), or a quarter turn to the left (−1) or the
/// right (+1) about a centre `radius` to that side.
void drive(std::vector<Pose>& out, float metres, int turn, float radius) {
    constexpr float kStep = 0.5f;
    const float length = turn == 0 ? metres : radius * glm::half_pi<float>();
    for (float s = kStep; s <= length + 1e-3f; s += kStep) {
        Pose p = out.back();
        p.at += p.heading * kStep;
        if (turn != 0) {
            const float a = float(turn) * kStep / radius;
            p.heading = {p.heading.x * std::cos(a) + p.heading.y * std::sin(a),
                         -p.heading.x * std::sin(a) + p.heading.y * std::cos(a)};
        }
        out.push_back(p);
    }
}

/// The first solid thing the body of `model` meets at any of `poses`: its outline's four sides as rays
/// at wheel and at window height.
std::string sweptSolid(engine::PhysicsWorld& world, const CoachModel& model, const std::vector<Pose>& poses) {
    const float front = model.length / 2 - 2.5f, rear = front - model.wheelbase;
    // Ahead of and behind the axle, and half the width with a hand's breadth for the mirrors.
    const float ahead = model.length / 2 - rear, behind = model.length / 2 + rear,
                half = model.width / 2 + 0.15f;
    for (const Pose& p : poses) {
        const glm::vec2 right{p.heading.y, -p.heading.x};
        const glm::vec2 corners[] = {
            p.at + p.heading * ahead - right * half, p.at + p.heading * ahead + right * half,
            p.at - p.heading * behind + right * half, p.at - p.heading * behind - right * half};
        for (int k = 0; k < 4; ++k) {
            const glm::vec2 a = corners[k], b = corners[(k + 1) % 4];
            const float reach = glm::distance(a, b);
            const glm::vec2 d = (b - a) / reach;
            for (const float height : {0.5f, 1.6f})
                if (auto h = world.raycast({a.x, height, a.y}, {d.x, 0, d.y}, reach, 1u << layers::Cevre)) {
                    std::ostringstream what;
                    what << h->collider->gameObject().name() << " at " << h->point.x << ", " << h->point.z;
                    return what.str();
                }
        }
    }
    return {};
}

class FullLock : public ::testing::TestWithParam<int> {};

TEST_P(FullLock, EveryCoachTurnsOutOfTheTerminalAndIntoItAtFullLockClearOfEveryProp) {
    test::Scenario s;
    s.engine().log().setEcho(false);
    for (int plate = GetParam(); plate < GetParam() + 9; ++plate) {
        SCOPED_TRACE(plate);
        ASSERT_TRUE(s.driver().open(scenes::cityIndex(plate)));
        auto& world = s.engine().activeScene().system<engine::PhysicsWorld>();
        world.syncTransforms();
        const CityLayout layout = layoutOf(plate);
        const float mouth = apronEnd(layout.bays);
        for (const CoachModel& model : coachModels()) {
            SCOPED_TRACE(model.name);
            const float radius = model.wheelbase / std::tan(glm::radians(model.drive.steerAngle));
            const float rear = model.length / 2 - 2.5f - model.wheelbase;
            // Out of the start bay: left, across the apron, right onto the outbound lane, on along it; the
            // turns taken anywhere from the bay to a few metres past where the kerb begins.
            const float bay = bayCentre(layout.startBay).z + rear;
            for (float turnAt = bay; turnAt + 2 * radius <= mouth + 5; turnAt += 2) {
                std::vector<Pose> way{{{city::kBaysX, bay}, {0, 1}}};
                drive(way, turnAt - bay, 0, radius);
                drive(way, 0, -1, radius);
                drive(way, city::kBaysX - city::kLaneOffset - 2 * radius, 0, radius);
                drive(way, 0, 1, radius);
                drive(way, 40, 0, radius);
                const std::string met = sweptSolid(world, model, way);
                EXPECT_TRUE(met.empty()) << "turning out at z " << turnAt << " meets " << met;
            }
            // In from the inbound lane: left across the road, right into the line of the target bay; the
            // turns taken from the apron's mouth down to where the coach can still straighten in the bay.
            const float target = bayCentre(arrivalBay(layout)).z - rear;
            for (float turnAt = mouth + radius; turnAt - 2 * radius >= target + city::kBayLength;
                 turnAt -= 2) {
                std::vector<Pose> way{{{-city::kLaneOffset, turnAt + 30}, {0, -1}}};
                drive(way, 30, 0, radius);
                drive(way, 0, -1, radius);
                drive(way, city::kBaysX + city::kLaneOffset - 2 * radius, 0, radius);
                drive(way, 0, 1, radius);
                drive(way, turnAt - 2 * radius - target, 0, radius);
                const std::string met = sweptSolid(world, model, way);
                EXPECT_TRUE(met.empty()) << "turning in at z " << turnAt << " meets " << met;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Plates, FullLock, ::testing::Range(1, 82, 9));

// Nine cities a case, so that the 81 run side by side.
INSTANTIATE_TEST_SUITE_P(Plates, BayLanes, ::testing::Range(1, 82, 9));

} // namespace
} // namespace sefer::content
