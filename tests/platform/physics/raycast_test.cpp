#include "physics_fixture.h"

#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"

namespace engine::test {
namespace {

class RaycastTest : public PhysicsTest {
protected:
    void SetUp() override {
        GameObject& fog = box("Fog", glm::vec3(0, 0, 5), glm::vec3(1));
        fog.getComponent<BoxCollider>()->setTrigger(true);
        near = &box("Near", glm::vec3(0, 0, 10), glm::vec3(1));
        far = &box("Far", glm::vec3(0, 0, 15), glm::vec3(1));
    }
    GameObject* near = nullptr;
    GameObject* far = nullptr;
};

TEST_F(RaycastTest, StopsAtTheFirstSolidColliderAndPassesThroughTriggers) {
    auto hit = world().raycast(glm::vec3(0), glm::vec3(0, 0, 1), 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), near);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 9.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
    EXPECT_EQ(hit->rigidbody, nullptr);

    const auto all = world().raycastAll(glm::vec3(0), glm::vec3(0, 0, 2), 100);
    ASSERT_EQ(all.size(), 2u) << "the trigger is not listed";
    EXPECT_EQ(&all[0].collider->gameObject(), near);
    EXPECT_EQ(&all[1].collider->gameObject(), far);
    EXPECT_NEAR(all[1].distance, 14.5f, 1e-3f);
}

TEST_F(RaycastTest, LengthIsABoundary) {
    EXPECT_FALSE(world().raycast(glm::vec3(0), glm::vec3(0, 0, 1), 9.4f));
    EXPECT_TRUE(world().raycast(glm::vec3(0), glm::vec3(0, 0, 1), 9.6f));
    EXPECT_FALSE(world().raycast(glm::vec3(0), glm::vec3(0), 100)) << "no direction, no hit";
    EXPECT_FALSE(world().raycast(glm::vec3(0), glm::vec3(0, 0, 1), -1));
    EXPECT_FALSE(world().raycast(glm::vec3(0), glm::vec3(0, 0, -1), 100)) << "nothing behind";
}

TEST_F(RaycastTest, LayerMasksFilter) {
    near->setLayer(8);
    struct Row {
        std::uint32_t mask;
        const GameObject* first; // null: nothing
    };
    const Row rows[] = {
        {kAllLayers, near},
        {~(1u << 8), far},  // the near box's layer left out: the ray goes on to the far one
        {1u << 8, near},    // only the near box's layer
        {1u << 0, far},     // only the default layer
        {1u << 3, nullptr}, // a layer nothing is on
    };
    for (const Row& r : rows) {
        auto hit = world().raycast(glm::vec3(0), glm::vec3(0, 0, 1), 100, r.mask);
        EXPECT_EQ(hit ? &hit->collider->gameObject() : nullptr, r.first) << "mask " << std::hex << r.mask;
    }
}

TEST_F(RaycastTest, BodyChildColliderIsHitWithItsBody) {
    GameObject& coach = scene().createObject("Coach");
    coach.transform().setPosition(glm::vec3(0, 0, 7));
    coach.addComponent<Rigidbody>().setKinematic(true);
    GameObject& front = scene().createObject("Front", &coach);
    front.transform().setLocalPosition(glm::vec3(0, 0, -0.5f));
    front.addComponent<BoxCollider>(glm::vec3(1));
    GameObject& back = scene().createObject("Back", &coach);
    back.transform().setLocalPosition(glm::vec3(0, 0, 0.5f));
    back.addComponent<BoxCollider>(glm::vec3(1));
    auto hit = world().raycast(glm::vec3(0), glm::vec3(0, 0, 1), 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &front);
    EXPECT_EQ(&hit->bodyObject(), &coach);
    EXPECT_NEAR(hit->distance, 6.0f, 1e-3f);
}

TEST_F(RaycastTest, SeesMovedTransformsAfterAStepOrASync) {
    step();
    near->transform().setPosition(glm::vec3(0, 5, 10));
    auto before = world().raycast(glm::vec3(0), glm::vec3(0, 0, 1), 100);
    ASSERT_TRUE(before);
    EXPECT_EQ(&before->collider->gameObject(), near) << "as of the last step";
    world().syncTransforms();
    auto after = world().raycast(glm::vec3(0), glm::vec3(0, 0, 1), 100);
    ASSERT_TRUE(after);
    EXPECT_EQ(&after->collider->gameObject(), far);
}

// Boxes are met where their faces are, at any turn and thickness: a thin plate's face too (a cast that
// rounds the box off by its margin would land short of it), a turned box's slanted face with its normal;
// a ray that starts inside a box goes out through it unseen.
TEST_F(RaycastTest, MeetsBoxFacesExactlyAtAnyTurnAndFromInsideNotAtAll) {
    GameObject& plate = box("Plate", glm::vec3(0, 0, 3), glm::vec3(4, 4, 0.02f));
    GameObject& turned = box("Turned", glm::vec3(3, 0, 0), glm::vec3(1));
    turned.transform().setRotation(Transform::quatFromEuler({20, 30, 0}));
    step();
    const glm::vec3 side = turned.transform().right();
    struct Row {
        glm::vec3 origin, direction;
        const GameObject* first;
        float distance;
        glm::vec3 normal;
    };
    const Row rows[] = {
        {{0.5f, 0.5f, 0}, {0, 0, 1}, &plate, 2.99f, {0, 0, -1}},
        {glm::vec3(3, 0, 0) - 3.0f * side, side, &turned, 2.5f, -side},
        {{3, 0, 0}, {1, 0, 0}, nullptr, 0, {}},         // from the turned box's centre: nothing beyond it
        {{0, 0, 3}, {0, 0, 1}, near, 6.5f, {0, 0, -1}}, // from inside the plate: on to the next box
    };
    for (const Row& r : rows) {
        auto hit = world().raycast(r.origin, r.direction, 20);
        ASSERT_EQ(hit ? &hit->collider->gameObject() : nullptr, r.first) << r.origin.x << " " << r.origin.z;
        if (!hit)
            continue;
        EXPECT_NEAR(hit->distance, r.distance, 1e-4f) << hit->collider->gameObject().name();
        EXPECT_NEAR(glm::dot(hit->normal, r.normal), 1, 1e-4f) << hit->collider->gameObject().name();
    }
}

TEST_F(RaycastTest, HitsAStaticMesh) {
    GameObject& ramp = scene().createObject("Ramp");
    ramp.transform().setPosition(glm::vec3(0, -1, 0));
    ramp.addComponent<MeshCollider>(std::vector<glm::vec3>{{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}},
                                    std::vector<std::uint32_t>{0, 2, 1, 1, 2, 3});
    // Straight down the shared edge of its two triangles: listed once.
    const auto all = world().raycastAll(glm::vec3(0, 3, 0), glm::vec3(0, -1, 0), 10);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(&all[0].collider->gameObject(), &ramp);
    EXPECT_NEAR(all[0].distance, 4, 1e-3f);
    EXPECT_NEAR(all[0].normal.y, 1, 1e-3f);
}

} // namespace
} // namespace engine::test
