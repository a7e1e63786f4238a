// The edges of a city's world through the real city scenes and the player's coach: whichever way it is
// driven, at any speed it can reach, it meets a wall before the ground ends and stays on the ground.

#include "support/scenario.h"

#include "content/city_layout.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "state/keys.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sefer::test {
namespace {

using engine::GameObject;
using namespace content::city;

struct Drive {
    const char* where;
    glm::vec3 from; ///< on the ground, the coach facing `heading`
    glm::vec3 heading;
};

// clang-format off
const Drive kDrives[] = {
    {"west across the grass",         {-150, 0.05f, 600},                {-1, 0, 0}},
    {"east across the grass",         {150, 0.05f, 600},                 {1, 0, 0}},
    {"south past the terminal",       {60, 0.05f, kGroundFrom + 50},     {0, 0, -1}},
    {"north beside the exit",         {30, 0.05f, kGroundTo - 60},       {0, 0, 1}},
    {"back down the road's blind end", {kLaneOffset, 0.05f, kRoadStart + 30}, {0, 0, -1}},
    {"into a corner",                 {-150, 0.05f, kGroundFrom + 50},   glm::normalize(glm::vec3(-1, 0, -1))},
};
// clang-format on

/// Cities of each size of terminal and both kinds of road (one toll booth or two).
class CityBounds : public ::testing::TestWithParam<int> {};

TEST_P(CityBounds, AWallHoldsTheCoachInEveryDirection) {
    const int plate = GetParam();
    Scenario s;
    s.bootToMenu();
    s.engine().log().setEcho(false);
    scenario::ScenarioDriver& d = s.driver();
    // The destination city: no boarding timer runs.
    d.setPref(keys::Baslangic, plate == 34 ? "6" : "34");
    d.setPref(keys::Bitis, std::to_string(plate));
    ASSERT_TRUE(d.open(scenes::cityName(plate)));
    d.frames(2);
    GameObject* coach = s.engine().activeScene().findWithTag(tags::Player);
    ASSERT_NE(coach, nullptr);
    auto* body = coach->getComponent<engine::Rigidbody>();

    for (const Drive& run : kDrives) {
        SCOPED_TRACE(run.where);
        const glm::quat facing = glm::quatLookAtLH(run.heading, glm::vec3(0, 1, 0));
        coach->transform().setPositionAndRotation(run.from, facing);
        d.frames(2);
        // Engine off: no gear caps the speed, so it meets the wall faster than it could drive there.
        const float speed = 110 / 3.6f;
        body->setVelocity(run.heading * speed);
        float lowest = 1;
        for (int i = 0; i < 6 * 60; ++i) {
            d.frames(1);
            const glm::vec3 p = coach->transform().position();
            lowest = std::min(lowest, p.y);
        }
        const glm::vec3 p = coach->transform().position();
        EXPECT_GT(lowest, -0.2f) << "on the ground all the way";
        EXPECT_LT(std::abs(p.x), kGroundHalfWidth - kBoundaryInset) << "inside the wall";
        EXPECT_GT(p.z, kGroundFrom + kBoundaryInset);
        EXPECT_LT(p.z, kGroundTo - kBoundaryInset);
        EXPECT_LT(glm::dot(body->velocity(), run.heading), 0.5f) << "nothing carries it on outwards";
        ASSERT_EQ(d.sceneName(), std::to_string(plate)) << "still in the city";
    }
}

INSTANTIATE_TEST_SUITE_P(Cities, CityBounds, ::testing::Values(6, 34, 25, 81, 1, 61),
                         [](const auto& info) { return "Plaka" + std::to_string(info.param); });

} // namespace
} // namespace sefer::test
