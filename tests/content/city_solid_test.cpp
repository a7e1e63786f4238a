// A city is solid where a coach would hit it: the houses, the terminal, its kerb, the toll booths, the
// lamps and the bay signs stop a coach, on the scenery layer that the traffic's sensor looks past.

#include "support/scenario.h"

#include "content/coach_templates.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "state/coach_models.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

namespace sefer::test {
namespace {

using engine::GameObject;

engine::Scene& openCity(Scenario& s, int plate) {
    EXPECT_TRUE(s.driver().open(scenes::cityIndex(plate)));
    return s.engine().activeScene();
}

bool isSolidScenery(const GameObject& o) {
    const auto* box = o.getComponent<engine::BoxCollider>();
    return box && !box->isTrigger() && o.layer() == layers::Cevre;
}

TEST(SolidCity, HousesTerminalKerbBoothsLampsAndSignsAreSolidScenery) {
    Scenario s;
    engine::Scene& scene = openCity(s, 34);
    const struct {
        const char* holder;
        const char* part; ///< the solid child of each of the holder's children; "" for the child itself
    } kinds[] = {
        {"Binalar", ""},             // the houses
        {"SokakLambalari", "Direk"}, // the lamp posts
        {"PeronCizgileri", "Direk"}, // the posts of the bay signs
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.holder);
        GameObject* holder = scene.find(k.holder);
        ASSERT_NE(holder, nullptr);
        int solid = 0;
        for (const auto& child : holder->children()) {
            const GameObject* o = *k.part ? child->findChild(k.part) : child.get();
            if (!o)
                continue;
            EXPECT_TRUE(isSolidScenery(*o)) << child->name();
            ++solid;
        }
        EXPECT_GT(solid, 3);
    }
    for (const char* path : {"Otogar/Bina", "Kaldirim", "Gise1/Kulube"}) {
        const GameObject* o = scene.find(path);
        ASSERT_NE(o, nullptr) << path;
        EXPECT_TRUE(isSolidScenery(*o)) << path;
    }
}

TEST(SolidCity, ACoachPushedIntoAHouseStopsAtItsWall) {
    Scenario s;
    engine::Scene& scene = openCity(s, 34);
    const CoachModel& model = *findCoachModel("Fortliner");

    // A house of the row nearest the road on the west, at a z clear of the lamp posts beside the road, so
    // that nothing but its wall lies in the coach's way.
    std::vector<float> lampZ;
    for (const auto& lamp : scene.find("SokakLambalari")->children())
        lampZ.push_back(lamp->transform().position().z);
    const GameObject* house = nullptr;
    float clearance = 0;
    for (const auto& b : scene.find("Binalar")->children()) {
        const glm::vec3 at = b->transform().position();
        if (at.x > -10 || at.x < -25)
            continue;
        float nearest = std::numeric_limits<float>::max();
        for (float z : lampZ)
            nearest = std::min(nearest, std::abs(z - at.z));
        if (nearest > clearance) {
            clearance = nearest;
            house = b.get();
        }
    }
    ASSERT_NE(house, nullptr);
    ASSERT_GT(clearance, model.width / 2 + 0.5f);
    const float wall = house->transform().position().x + house->transform().lossyScale().x / 2;

    // The coach on the ground, its nose a metre and a half from the wall, heading for it at 30 km/h with
    // its engine still pushing: 15 t driven at 3 m/s².
    GameObject& coach = content::buildCoach(scene, model);
    coach.transform().setPosition({wall + 1.5f + model.length / 2, 0.05f, house->transform().position().z});
    coach.transform().setEulerAngles({0, -90, 0});
    auto& body = coach.addComponent<engine::Rigidbody>();
    body.setMass(15000);
    coach.addComponent<engine::BoxCollider>(glm::vec3(model.width, model.height - 0.4f, model.length),
                                            glm::vec3(0, 0.4f + (model.height - 0.4f) / 2, 0));
    scene.system<engine::PhysicsWorld>().syncTransforms();
    ASSERT_LT(coach.transform().forward().x, -0.99f);
    body.setVelocity({-30 / 3.6f, 0, 0});

    float deepest = std::numeric_limits<float>::max();
    for (int frame = 0; frame < 4 * 60; ++frame) {
        body.addForce({-15000 * 3.0f, 0, 0});
        s.engine().step();
        deepest = std::min(deepest, coach.transform().position().x - model.length / 2);
    }
    EXPECT_GT(deepest, wall - 0.1f) << "the nose stays out of the house";
    EXPECT_LT(coach.transform().position().x - model.length / 2, wall + 0.3f) << "it stands at the wall";
    EXPECT_NEAR(body.velocity().x, 0.0f, 0.3f);
}

} // namespace
} // namespace sefer::test
