/*
 * Checks which objects hear trigger and collision events, how often and with what data. Event
 * probes write into the fixture's journal, bodies are moved either by their velocity or by setting
 * their transform between fixed steps, and the tests then compare or count the entries. Tests that
 * run several cases in one scene clear the journal at the start of a case and destroy its objects
 * at the end, so that one case cannot leak into the next.
 */
#include "event_probe.h"
#include "physics_fixture.h"

#include "platform/physics/sphere_collider.h"

#include <functional>

namespace engine::test {
namespace {

// Adds a ready-made trigger zone with its own probe, and a way to carry an object through it at a
// chosen speed.
class ContactEventsTest : public PhysicsTest {
protected:
    /// A static trigger zone, 4 m wide, around the origin.
    GameObject& zone() {
        // No mass and not kinematic, so box() gives it no rigidbody. Its faces lie 2 m from the
        // origin on each axis, so a 1 m box sliding along x overlaps it while its centre is
        // between about -2.5 and 2.5.
        GameObject& z = box("Zone", glm::vec3(0), glm::vec3(4));
        z.getComponent<BoxCollider>()->setTrigger(true);
        z.addComponent<EventProbe>(journal, "zone");
        return z;
    }
    /// Moves the object by its transform along x, one fixed step at a time.
    void slide(GameObject& o, float from, float to, float speed = 5) {
        // At the default 5 m/s and steps of 0.02 s this is 0.1 m, so a thin overlap is not jumped
        // over. The speed must be positive, or the loop would not advance.
        const float stride = speed * Time::kFixedDeltaTime;
        for (float x = from; x <= to; x += stride) {
            // Read again in each round so that y and z stay as the object has them; x comes from
            // the loop alone.
            const glm::vec3 p = o.transform().position();
            o.transform().setPosition(glm::vec3(x, p.y, p.z));
            step();
        }
    }
};

// The whole journal is compared, so this also pins the order: the zone's entry comes before the
// mover's, on entering and on leaving. The path starts and ends well clear of the zone, which
// gives one complete pair for either side.
TEST_F(ContactEventsTest, TriggerEnterAndLeaveComeInPairsForBothObjects) {
    zone();
    GameObject& mover = box("Mover", glm::vec3(-6, 0, 0), glm::vec3(1), 1, true);
    mover.addComponent<EventProbe>(journal, "mover");
    slide(mover, -6, 6);
    EXPECT_EQ(journal,
              (Journal{"zone.enter:Mover", "mover.enter:Zone", "zone.exit:Mover", "mover.exit:Zone"}));
}

TEST_F(ContactEventsTest, DynamicBodyCrossingATriggerIsNotStoppedByIt) {
    zone();
    GameObject& ball = scene().createObject("Ball");
    ball.transform().setPosition(glm::vec3(-6, 0, 0));
    auto& rb = ball.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    // In 1.5 s the ball travels from x -6 to about 9, far past the point near 2.5 where it leaves
    // the zone. It carries no probe, so the journal holds the zone's entries alone.
    rb.setVelocity(glm::vec3(10, 0, 0));
    ball.addComponent<SphereCollider>(0.5f);
    simulate(1.5);
    EXPECT_EQ(journal, (Journal{"zone.enter:Ball", "zone.exit:Ball"}));
    EXPECT_NEAR(rb.velocity().x, 10, 1e-4f) << "a trigger pushes nothing";
}

TEST_F(ContactEventsTest, CompoundBodyCountsEveryColliderPair) {
    zone();
    // A body with three colliders on child objects: each pair with the zone enters and leaves on its own,
    // and the body's object hears all three.
    GameObject& train = scene().createObject("Train");
    train.transform().setPosition(glm::vec3(-8, 0, 0));
    train.addComponent<Rigidbody>().setKinematic(true);
    train.addComponent<EventProbe>(journal, "train");
    // Cars sit at 0, 1.5 and 3 m from the train's origin with half a metre between them, so they
    // cross the zone's edge at different steps. At both ends of the slide, even the nearest car is
    // outside the zone.
    for (int i = 0; i < 3; ++i) {
        GameObject& car = scene().createObject("Car" + std::to_string(i), &train);
        car.transform().setLocalPosition(glm::vec3(float(i) * 1.5f, 0, 0));
        car.addComponent<BoxCollider>(glm::vec3(1));
        car.addComponent<EventProbe>(journal, "car" + std::to_string(i));
    }
    slide(train, -8, 8);
    EXPECT_EQ(countPrefix(journal, "zone.enter:Car"), 3u);
    EXPECT_EQ(countPrefix(journal, "zone.exit:Car"), 3u);
    // The train has no collider of its own, so these three entries come from its children's pairs.
    EXPECT_EQ(countPrefix(journal, "train.enter:Zone"), 3u);
    EXPECT_EQ(countPrefix(journal, "train.exit:Zone"), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(count(journal, "car" + std::to_string(i) + ".enter:Zone"), 1u);
        EXPECT_EQ(count(journal, "car" + std::to_string(i) + ".exit:Zone"), 1u);
    }
}

// Ends an overlap in six ways other than moving apart, and expects one leave on both sides for
// each of them.
TEST_F(ContactEventsTest, LeaveIsSentWhenAColliderStopsWhileInside) {
    struct Case {
        const char* what;
        std::function<void(GameObject& mover, GameObject& zone, Scene&)> end;
    };
    const Case cases[] = {
        {"mover's collider disabled",
         [](GameObject& m, GameObject&, Scene&) { m.getComponent<BoxCollider>()->setEnabled(false); }},
        {"mover destroyed", [](GameObject& m, GameObject&, Scene& s) { s.destroy(m); }},
        {"mover deactivated", [](GameObject& m, GameObject&, Scene&) { m.setActive(false); }},
        {"zone deactivated", [](GameObject&, GameObject& z, Scene&) { z.setActive(false); }},
        {"zone's collider destroyed",
         [](GameObject&, GameObject& z, Scene& s) { s.destroy(*z.getComponent<BoxCollider>()); }},
        // Without its body the collider is static, and static colliders do not meet static triggers.
        {"mover's body disabled",
         [](GameObject& m, GameObject&, Scene&) { m.getComponent<Rigidbody>()->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        GameObject& z = zone();
        GameObject& mover = box("Mover", glm::vec3(0, 0, 0), glm::vec3(1), 1, true);
        // Has a probe but no collider: shows that events go to the collider's object and the
        // body's object, not to other children.
        GameObject& child = scene().createObject("Sensor", &mover);
        child.addComponent<EventProbe>(journal, "sensor");
        mover.addComponent<EventProbe>(journal, "mover");
        // The case may destroy either object, after which the plain references must not be used;
        // these can be tested for that first.
        const Ref<GameObject> zoneRef(z), moverRef(mover);
        step();
        // Asserted rather than expected, because without a recorded enter the leave checks below
        // would mean nothing.
        ASSERT_EQ(count(journal, "zone.enter:Mover"), 1u);
        ASSERT_EQ(count(journal, "mover.enter:Zone"), 1u);
        c.end(mover, z, scene());
        step();
        // The second step would reveal a leave that is sent again.
        step();
        EXPECT_EQ(count(journal, "zone.exit:Mover"), 1u);
        EXPECT_EQ(count(journal, "mover.exit:Zone"), 1u);
        EXPECT_EQ(countPrefix(journal, "sensor."), 0u) << "a child without a collider hears nothing";
        // Clear the stage for the next case; what the case destroyed is gone already.
        for (const Ref<GameObject>& o : {zoneRef, moverRef})
            if (o)
                scene().destroy(*o);
        step();
        // Destroying what remained must not add an unmatched entry: an overlap already reported as
        // ended may not be ended again.
        EXPECT_EQ(countPrefix(journal, "zone.enter"), countPrefix(journal, "zone.exit"));
        EXPECT_EQ(countPrefix(journal, "mover.enter"), countPrefix(journal, "mover.exit"));
    }
}

TEST_F(ContactEventsTest, KinematicBodyMovedByItsTransformReportsContacts) {
    struct Case {
        const char* what;
        float mass;
        bool kinematic;
    };
    // A mass of 0 without the kinematic flag makes box() add no rigidbody, which is the static
    // case.
    const Case cases[] = {
        {"static wall", 0, false}, {"dynamic crate", 50, false}, {"kinematic coach", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        GameObject& other = box("Other", glm::vec3(3, 0, 0), glm::vec3(1), c.mass, c.kinematic);
        // Null for the wall, which has no body. Without this the crate would fall out of the
        // mover's path before being reached.
        if (Rigidbody* rb = other.getComponent<Rigidbody>())
            rb->setUseGravity(false);
        other.setTag("Obstacle");
        other.addComponent<EventProbe>(journal, "other");
        GameObject& mover = box("Mover", glm::vec3(-2, 0, 0), glm::vec3(1), 1, true);
        mover.setTag("NPC");
        auto& probe = mover.addComponent<EventProbe>(journal, "mover");
        // The faces meet with the mover at x 2, since the other's near face is at 2.5. Stopping by
        // 2.1 leaves a shallow overlap, enough for a contact without passing through.
        slide(mover, -2, 2.1f, 3);
        EXPECT_EQ(count(journal, "mover.hit:Other"), 1u);
        EXPECT_EQ(count(journal, "other.hit:Mover"), 1u);
        EXPECT_EQ(probe.last.gameObject().tag(), "Obstacle");
        // For the wall both sides are null: a collider without a body is reported with no
        // rigidbody.
        EXPECT_EQ(probe.last.rigidbody, other.getComponent<Rigidbody>());
        EXPECT_GT(probe.last.relativeVelocity.x, 2.0f) << "the mover runs into the other at 3 m/s";
        ASSERT_FALSE(probe.last.contacts.empty());
        EXPECT_LT(probe.last.normal.x, -0.9f) << "the normal points from the other towards the mover";
        scene().destroy(other);
        scene().destroy(mover);
        step();
    }
}

TEST_F(ContactEventsTest, RestingContactStartsOnce) {
    floor();
    GameObject& crate = box("Crate", glm::vec3(0, 2, 0), glm::vec3(1), 20);
    crate.addComponent<EventProbe>(journal, "crate");
    // The crate drops 1.5 m and then lies still for most of the ten seconds; a contact reported
    // again while resting would add further entries.
    simulate(10);
    EXPECT_EQ(journal, (Journal{"crate.hit:Floor"}));
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "it lies on the floor";
}

TEST_F(ContactEventsTest, EventsReachTheBodysObjectWithTheOtherCollider) {
    floor();
    GameObject& coach = scene().createObject("Coach");
    coach.transform().setPosition(glm::vec3(0, 1, 0));
    coach.addComponent<Rigidbody>().setMass(100);
    coach.addComponent<EventProbe>(journal, "coach");
    GameObject& shell = scene().createObject("Shell", &coach);
    // The box is 1 m high and centred on the coach, so it starts half a metre above the floor and
    // has to fall to make contact.
    shell.addComponent<BoxCollider>(glm::vec3(2, 1, 4));
    simulate(3);
    EXPECT_EQ(journal, (Journal{"coach.hit:Floor"}))
        << "the body's object hears its child collider's contact";
}

TEST_F(ContactEventsTest, HandlerThatDisablesTheOtherColliderLeavesPairsSettled) {
    // A probe that switches the other collider off as soon as it enters: the other side may or may not
    // have heard the enter, but whoever did also hears the leave.
    struct Remover : Behaviour {
        // Changes a collider while events are being handed out, which is the situation under test.
        void onTriggerEnter(Collider& other) override { other.setEnabled(false); }
    };
    GameObject& z = zone();
    z.addComponent<Remover>();
    GameObject& mover = box("Mover", glm::vec3(-6, 0, 0), glm::vec3(1), 1, true);
    mover.addComponent<EventProbe>(journal, "mover");
    slide(mover, -6, 6);
    // Compared with each other and not with a fixed number, since the mover may have heard both
    // events or neither.
    EXPECT_EQ(countPrefix(journal, "zone.enter"), countPrefix(journal, "zone.exit"));
    EXPECT_EQ(countPrefix(journal, "mover.enter"), countPrefix(journal, "mover.exit"));
    EXPECT_EQ(count(journal, "zone.enter:Mover"), 1u);
}

} // namespace
} // namespace engine::test
