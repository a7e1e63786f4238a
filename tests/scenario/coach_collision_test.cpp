// The player's coach against what stands in a city, through the real city scene and the coach's own
// controls: driven into a wall, a lamp post, a tree and a traffic coach at 30 km/h it bounces off by the
// masses with a jolt and the sound of the blow, is never pushed into the ground, and drives away in reverse
// at once; a glancing blow glances; the grass verge drives, heavier than the road.

#include "support/scenario.h"

#include "bus/coach_impact.h"
#include "content/city_layout.h"
#include "content/traffic/traffic_coaches.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/axes.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "state/coach_models.h"
#include "state/coach_screen_contract.h"
#include "state/keys.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"
#include "world/npc_cars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sefer::test {
namespace {

using engine::GameObject;
using namespace content::city;

constexpr float kKmh = 1 / 3.6f;
constexpr int kAnkara = 6;
/// Metres of grass a coach needs to reach 30 km/h at full throttle, and some.
constexpr float kRunUp = 90;

glm::quat facing(glm::vec3 heading) {
    return glm::quatLookAtLH(glm::normalize(heading), glm::vec3(0, 1, 0));
}

/// The destination city (no boarding timer), the coach of `model` placed there with its engine running.
class CoachCollision : public ::testing::Test {
protected:
    void enter(const char* model = "Serta") {
        s.bootToMenu();
        s.engine().log().setEcho(false);
        d().setPref(keys::Baslangic, "34");
        d().setPref(keys::Bitis, std::to_string(kAnkara));
        d().setPref(keys::Otobus, model);
        ASSERT_TRUE(d().open(scenes::cityName(kAnkara)));
        d().frames(2);
        coach = scene().findWithTag(tags::Player);
        ASSERT_NE(coach, nullptr);
        body = coach->getComponent<engine::Rigidbody>();
        impact = coach->getComponent<CoachImpact>();
        ASSERT_NE(impact, nullptr);
        ASSERT_TRUE(d().press(coach_screen::MotorButonu));
    }
    scenario::ScenarioDriver& d() { return s.driver(); }
    engine::Scene& scene() { return s.engine().activeScene(); }
    glm::vec3 at() const { return coach->transform().position(); }
    float speed() const { return glm::length(body->velocity()); }

    /// Sets the coach down at rest at `from`, facing along `heading`.
    void place(glm::vec3 from, glm::vec3 heading) {
        coach->transform().setPositionAndRotation(from, facing(heading));
        body->setVelocity(glm::vec3(0));
        body->setAngularVelocity(glm::vec3(0));
        d().frames(2);
    }
    /// Full throttle towards whatever lies ahead until the coach goes at `kmh`, then holding that speed
    /// until a blow; gives the speed just before it. The lowest the coach's ground point went is kept.
    float driveInto(float kmh, double seconds = 30) {
        float before = 0;
        const int blows = impact->impacts;
        for (int i = 0; i < int(seconds * 60) && impact->impacts == blows; ++i) {
            before = speed();
            d().setAxis(engine::axes::Vertical, before < kmh * kKmh ? 1.0f : 0.6f);
            d().frames(1);
            lowest = std::min(lowest, at().y);
        }
        return before;
    }
    /// The brake pedal held until the coach stands, as a driver does after a blow, for at most `seconds`.
    void brakeToAStop(double seconds) {
        d().setAxis(engine::axes::Vertical, 0);
        EXPECT_TRUE(d().pressDown(coach_screen::FrenButonu));
        for (int i = 0; i < int(seconds * 60) && speed() > 1 * kKmh; ++i) {
            d().frames(1);
            lowest = std::min(lowest, at().y);
        }
        EXPECT_TRUE(d().release(coach_screen::FrenButonu));
    }
    /// Reverse and full throttle: how far the coach has moved back along `away` after `seconds`.
    float reverseAway(glm::vec3 away, double seconds) {
        const glm::vec3 from = at();
        EXPECT_TRUE(d().press(coach_screen::VitesButonu));
        d().setAxis(engine::axes::Vertical, 1);
        for (int i = 0; i < int(seconds * 60); ++i) {
            d().frames(1);
            lowest = std::min(lowest, at().y);
        }
        return glm::dot(at() - from, away);
    }

    Scenario s;
    GameObject* coach = nullptr;
    engine::Rigidbody* body = nullptr;
    CoachImpact* impact = nullptr;
    float lowest = std::numeric_limits<float>::max();
};

/// What the coach is driven into, and how it gets there: a run-up along `heading` from `from`.
struct Obstacle {
    const char* what;
    glm::vec3 from;
    glm::vec3 heading;
};

TEST_F(CoachCollision, AWallALampPostAndATreeBounceTheCoachOffAndReverseFreesIt) {
    enter();
    // The last lamp post on the west kerb of the town, met from the country side along the kerb line; a
    // tree of the country with nothing else on its run-up; the city's boundary wall, head on.
    const GameObject* lamp = nullptr;
    for (const auto& l : scene().find("SokakLambalari")->children())
        if (l->transform().position().x < 0 &&
            (!lamp || l->transform().position().z > lamp->transform().position().z))
            lamp = l.get();
    ASSERT_NE(lamp, nullptr);
    const glm::vec3 post = lamp->transform().position();

    std::vector<glm::vec3> trees;
    for (const auto& t : scene().find("Agaclar")->children())
        trees.push_back(t->transform().position());
    const glm::vec3* lone = nullptr;
    for (const glm::vec3& t : trees) {
        if (t.x < 15 || t.x > 40 || t.z < kTownEnd + 60)
            continue;
        // Nothing within 4 m of the run-up from the east, nor beside the tree.
        const bool clear = std::none_of(trees.begin(), trees.end(), [&](const glm::vec3& o) {
            return &o != &t && o.x > t.x - 3 && o.x < t.x + kRunUp + 2 && std::abs(o.z - t.z) < 4;
        });
        if (clear) {
            lone = &t;
            break;
        }
    }
    ASSERT_NE(lone, nullptr);

    const float west = -kGroundHalfWidth + kBoundaryInset;
    const Obstacle obstacles[] = {
        {"the boundary wall", {west + kRunUp, 0.05f, 600}, {-1, 0, 0}},
        {"a lamp post", {post.x - 0.6f, 0.05f, post.z + kRunUp}, {0, 0, -1}},
        {"a tree", {lone->x + kRunUp, 0.05f, lone->z + 0.5f}, {-1, 0, 0}},
    };
    for (const Obstacle& o : obstacles) {
        SCOPED_TRACE(o.what);
        place(o.from, o.heading);
        const int blows = impact->impacts;
        const std::size_t sounds = impact->ses->oneShotCount();
        const float before = driveInto(30);
        ASSERT_EQ(impact->impacts, blows + 1) << "it reached what it was driven at";
        EXPECT_GT(before, 27 * kKmh) << "at 30 km/h";
        EXPECT_EQ(impact->ses->oneShotCount(), sounds + 1) << "one blow, heard once";
        EXPECT_GT(impact->lastImpactSpeed, 20 * kKmh);
        // Scenery does not give: the coach comes back off it at a share of its speed, jolting on its springs.
        EXPECT_LT(glm::dot(body->velocity(), o.heading), -0.15f * before) << "bounces back";
        EXPECT_GT(glm::length(body->angularVelocity()), 0.1f) << "with a jolt";
        brakeToAStop(3);
        EXPECT_GT(reverseAway(-o.heading, 2), 1.0f) << "reverse takes it away within 2 s";
        EXPECT_LT(glm::dot(body->velocity(), o.heading), -3 * kKmh) << "and it is moving";
        EXPECT_GT(lowest, -0.15f) << "never below the ground";
        ASSERT_TRUE(d().press(coach_screen::VitesButonu)); // forward again for the next run-up
        d().setAxis(engine::axes::Vertical, 0);
    }
}

TEST_F(CoachCollision, ATrafficCoachGivesByItsMassVanishesAndNeverPushesTheCoachDown) {
    enter();
    // A traffic coach standing on the outbound lane (no route: it stays where it is made).
    const CoachModel& heavy = *findCoachModel("Fortliner");
    const auto templates = trafficCoachTemplates();
    GameObject& other = scene().instantiate(templates[std::size_t(coachModelIndex(heavy.name))],
                                            {kLaneOffset, 0, 700}, glm::quat(1, 0, 0, 0));
    const engine::Ref<GameObject> standing = other.ref();
    place({kLaneOffset, 0.05f, 700 - heavy.length / 2 - 60}, {0, 0, 1});
    const float before = driveInto(30);
    ASSERT_EQ(impact->impacts, 1);
    EXPECT_GT(before, 27 * kKmh);
    // Straight into its back: the coaches share the blow by their masses (e = 0.3).
    const float m1 = body->mass(), m2 = heavy.drive.mass;
    const float expected = before - (1 + impact->restitution) * m2 / (m1 + m2) * before;
    EXPECT_NEAR(body->velocity().z, expected, 0.25f * before) << "not thrown back as by a wall";
    EXPECT_LT(body->velocity().z, 0.6f * before) << "it did lose speed";
    d().frames(2);
    EXPECT_FALSE(standing) << "the traffic coach is gone, as one that touches the player's always is";
    brakeToAStop(3);
    EXPECT_GT(reverseAway({0, 0, -1}, 2), 1.0f);
    EXPECT_LT(body->velocity().z, -3 * kKmh);
    EXPECT_GT(lowest, -0.15f);
}

TEST_F(CoachCollision, TrafficWaitsRatherThanDrivingIntoTheCoachStandingBesideItsLane) {
    enter();
    // Half a coach's width into the inbound lane, where the traffic's one sensor ray down the middle of the
    // lane passes beside it, but the corner of a traffic coach would not.
    place({-kLaneOffset - 2.0f, 0.05f, 700}, {0, 0, -1});
    d().setAxis(engine::axes::Vertical, 0);
    d().wait(1);
    GameObject& npc =
        scene().instantiate(trafficCoachTemplates()[0], {-kLaneOffset, 0, 760}, facing({0, 0, -1}));
    GameObject& route = scene().createObject("Rota");
    scene().createObject("WP0", &route).transform().setPosition({-kLaneOffset, 0, 400});
    npc.getComponent<NPCCars>()->wayPointTutucu = route.ref();
    const engine::Ref<GameObject> traffic = npc.ref();
    const glm::vec3 start = at();
    for (int i = 0; i < 15 * 60; ++i) {
        d().frames(1);
        lowest = std::min(lowest, at().y);
    }
    ASSERT_TRUE(traffic) << "it never touched the coach";
    const float gap = traffic->transform().position().z - coachModels()[0].length / 2 -
                      (700 + findCoachModel("Serta")->length / 2);
    EXPECT_LT(gap, NPCCars::kSensorRange + 0.5f) << "it drove up to it, to wait with room to spare beside it";
    EXPECT_GT(gap, 0.1f);
    EXPECT_LT(glm::distance(at(), start), 0.3f) << "and did not shove it";
    EXPECT_EQ(impact->impacts, 0);
    EXPECT_GT(lowest, -0.15f);
}

TEST_F(CoachCollision, AShallowBlowGlancesAlongTheWall) {
    enter();
    // 15° onto the boundary wall, the throttle held and the wheel straight.
    const float west = -kGroundHalfWidth + kBoundaryInset;
    const float angle = glm::radians(15.0f);
    const glm::vec3 heading{-std::sin(angle), 0, std::cos(angle)};
    place({west + 3 + 70 * std::sin(angle), 0.05f, 500}, heading);
    const float before = driveInto(30);
    ASSERT_EQ(impact->impacts, 1);
    d().setAxis(engine::axes::Vertical, 1);
    d().wait(3);
    EXPECT_GT(body->velocity().z, 0.6f * before) << "on along the wall, most of its speed kept";
    EXPECT_GT(coach->transform().forward().x, -0.1f) << "turned along it";
    EXPECT_GT(at().x, west + coachModels()[2].width / 2 - 0.2f);
}

TEST_F(CoachCollision, FullThrottleOnTheVergeDrivesHeavierThanOnTheRoad) {
    enter();
    // The soft shoulder of the country road: grass from the road's edge to the first trees.
    auto timeTo20 = [&](glm::vec3 from) {
        place(from, {0, 0, 1});
        d().setAxis(engine::axes::Vertical, 1);
        int frames = 0;
        while (speed() < 20 * kKmh && frames < 40 * 60) {
            d().frames(1);
            ++frames;
        }
        d().setAxis(engine::axes::Vertical, 0);
        return float(frames) / 60;
    };
    const float onGrass = timeTo20({-kRoadWidth / 2 - 2.0f, 0.05f, kTownEnd + 20});
    EXPECT_LT(onGrass, 20.0f) << "reaches 20 km/h on the grass";
    for (const auto& w : coach->getComponentsInChildren<engine::WheelCollider>()) {
        engine::WheelHit hit;
        ASSERT_TRUE(w->getGroundHit(hit));
        EXPECT_EQ(hit.collider->gameObject().layer(), layers::Cimen) << "every wheel on the grass";
    }
    const float onRoad = timeTo20({kLaneOffset, 0.05f, kTownEnd + 20});
    EXPECT_GT(onGrass, onRoad * 1.15f) << "the grass rolls heavier";
}

} // namespace
} // namespace sefer::test
