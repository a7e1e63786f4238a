/*
 * Checks the rotation convention, the angles read back from a quaternion, and world values
 * composed through parents. Expected values are worked out by hand or computed afresh from the
 * local ones, then compared with what Transform returns. The last test moves parts of a small tree
 * in turn and reads the leaf before and after each move, so a world value that was stored and not
 * renewed would show; it also checks that the leaf's move count rises only when its world pose may
 * have changed.
 */
#include "platform/core/engine.h"
#include "platform/core/scene.h"

#include <functional>

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Compares each axis within 1e-4, since sines and cosines in float rarely give an exact 0 or 1.
void expectNear(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

struct EulerCase {
    const char* what;
    glm::vec3 euler;
    glm::vec3 forward; ///< where (0, 0, 1) ends up
    glm::vec3 up;      ///< where (0, 1, 0) ends up
};

TEST(Transform, EulerAnglesTurnLeftHandedYUpZForward) {
    // The combined rows follow from the single ones. For pitch 90 then yaw 90, pitch takes up (0,
    // 1, 0) to (0, 0, 1), and yaw takes that on to (1, 0, 0).
    const EulerCase cases[] = {
        {"yaw 90 turns forward to the right", {0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
        {"pitch 90 turns forward down", {90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
        {"roll 90 turns up to the left", {0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
        // Roll first, then pitch, then yaw: the yaw acts last, about the world's up.
        {"pitch 90 then yaw 90", {90, 90, 0}, {0, -1, 0}, {1, 0, 0}},
        {"roll 90 then yaw 90", {0, 90, 90}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        const glm::quat q = Transform::quatFromEuler(c.euler);
        expectNear(q * glm::vec3(0, 0, 1), c.forward, c.what);
        expectNear(q * glm::vec3(0, 1, 0), c.up, c.what);
    }
}

TEST(Transform, EulerAnglesReadBackInZeroTo360) {
    const glm::vec3 cases[] = {{10, 20, 30}, {-10, 200, 45}, {0, 359, 0}, {80, -90, -170}};
    for (glm::vec3 e : cases) {
        const glm::vec3 back = Transform::eulerFromQuat(Transform::quatFromEuler(e));
        // Compares rotations and not angles, because one rotation has several sets of angles: a
        // pitch of -10 may come back as 350.
        const glm::quat a = Transform::quatFromEuler(e), b = Transform::quatFromEuler(back);
        // q and -q are the same rotation, so a dot product of -1 is as good a match as 1.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    EXPECT_NEAR(Transform::eulerFromQuat(Transform::quatFromEuler({0, -90, 0})).y, 270, 1e-3);
}

TEST(Transform, WorldValuesComposeThroughParents) {
    Engine engine;
    Scene& s = engine.activeScene();
    GameObject& parent = s.createObject("parent");
    parent.transform().setPosition({0, 0, 10});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = s.createObject("child", &parent);
    child.transform().setLocalPosition({0, 0, 1});
    // The offset (0, 0, 1) is doubled to (0, 0, 2), turned by yaw 90 to (2, 0, 0), then moved by
    // the parent's (0, 0, 10).
    expectNear(child.transform().position(), {2, 0, 10}, "scaled and turned offset");
    expectNear(child.transform().forward(), {1, 0, 0}, "inherits the turn");
    child.transform().setPosition({0, 0, 0});
    // The same steps undone in reverse: the origin less (0, 0, 10) is (0, 0, -10), turned back it
    // is (10, 0, 0), and halved (5, 0, 0).
    expectNear(child.transform().localPosition(), {5, 0, 0}, "inverse through the parent");
    expectNear(parent.transform().inverseTransformPoint(child.transform().position()), {5, 0, 0}, "same");
    // The child is at the origin, so the view direction is parallel to the world's up, where up
    // alone can't settle the sideways axis.
    child.transform().lookAt({0, 10, 0});
    expectNear(child.transform().forward(), {0, 1, 0}, "looking straight up");
}

// The world matrix the chain of local matrices gives, computed afresh (no cache involved).
glm::mat4 freshWorld(const GameObject& o) {
    const glm::mat4 local = o.transform().localMatrix();
    return o.parent() ? freshWorld(*o.parent()) * local : local;
}

TEST(Transform, CachedWorldValuesFollowEveryMove) {
    Engine engine;
    Scene& s = engine.activeScene();
    GameObject& root = s.createObject("root");
    GameObject& mid = s.createObject("mid", &root);
    GameObject& leaf = s.createObject("leaf", &mid);
    GameObject& other = s.createObject("other");
    leaf.transform().setLocalPosition({1, 2, 3});
    other.transform().setPosition({-4, 0, 7});
    struct Move {
        const char* what;
        std::function<void()> apply;
    };
    // The moves build on one another. Only the first writes to the leaf itself; the others must
    // reach it through mid or root.
    const Move moves[] = {
        {"the leaf itself",
         [&] {
             leaf.transform().setLocalPosition({3, 2, 1});
         }},
        {"the grandparent's position",
         [&] {
             root.transform().setPosition({10, 0, 0});
         }},
        {"the grandparent's rotation",
         [&] {
             root.transform().setEulerAngles({0, 45, 0});
         }},
        {"the parent's scale",
         [&] {
             mid.transform().setLocalScale({2, 1, 2});
         }},
        {"the parent's local turn",
         [&] {
             mid.transform().rotate({0, 0, 30});
         }},
        {"the parent translated in world space",
         [&] {
             mid.transform().translate({0, 5, 0}, Transform::Space::World);
         }},
        {"the grandparent turned about a point",
         [&] {
             root.transform().rotateAround({0, 0, 0}, {0, 1, 0}, 90);
         }},
        {"the parent moved under another root", [&] { mid.setParent(&other); }},
        {"the parent moved back keeping its world pose", [&] { mid.setParent(&root, true); }},
        {"the new root's position",
         [&] {
             root.transform().setLocalPosition({0, -3, 0});
         }},
    };
    for (const Move& m : moves) {
        // Read first, so that a stale cache would be what the next read returns.
        (void)leaf.transform().position();
        (void)leaf.transform().rotation();
        const std::uint64_t before = leaf.transform().moves();
        m.apply();
        EXPECT_GT(leaf.transform().moves(), before) << m.what << ": a system keeping the pose would miss it";
        // An exact comparison: the stored matrix must come from the same products in the same
        // order as freshWorld, or rounding alone could fail it.
        EXPECT_EQ(leaf.transform().localToWorldMatrix(), freshWorld(leaf)) << m.what;
        // The leaf's position is a point in its parent's space; the 1 in w makes the parent's
        // translation count.
        EXPECT_EQ(leaf.transform().position(),
                  glm::vec3(freshWorld(*leaf.parent()) * glm::vec4(leaf.transform().localPosition(), 1)))
            << m.what;
        // The world rotation is the product of the local rotations from the root down, with scale
        // left out. Taken from the world matrix instead, it would be distorted by mid's uneven
        // scale (2, 1, 2).
        const glm::quat fresh = root.transform().localRotation() * mid.transform().localRotation() *
                                leaf.transform().localRotation();
        const glm::quat viaOther = other.transform().localRotation() * mid.transform().localRotation() *
                                   leaf.transform().localRotation();
        // For one row mid hangs under other, so the expected product is chosen by its parent at
        // that moment.
        const bool underOther = mid.parent() == &other;
        EXPECT_NEAR(std::abs(glm::dot(leaf.transform().rotation(), underOther ? viaOther : fresh)), 1.0f,
                    1e-6)
            << m.what;
        expectNear(leaf.transform().inverseTransformPoint(leaf.transform().position()), {0, 0, 0}, m.what);
    }
    // Reads, writes of the values it has and moves of other objects leave the count as it is.
    const std::uint64_t settled = leaf.transform().moves();
    (void)leaf.transform().localToWorldMatrix();
    leaf.transform().setLocalPosition(leaf.transform().localPosition());
    // By now mid is back under root, so other is no ancestor of the leaf and moving it must not
    // count.
    other.transform().setPosition({1, 1, 1});
    EXPECT_EQ(leaf.transform().moves(), settled);
}

} // namespace
} // namespace engine::test
