// The doors and their usability, the coach sounds of the six-wheel model, and the boarding passengers'
// walk to the front door.

#include "bus/ai_human.h"
#include "bus/audio_control.h"
#include "bus/bus_fixture.h"
#include "bus/door_control.h"
#include "bus/vehicle_controller.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"

#include <glm/geometric.hpp>

namespace sefer::test {
namespace {

using engine::GameObject;

// Compares by distance with a tolerance of 1e-4, because a position that was slid or interpolated
// need not equal its target bit for bit.
void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_LT(glm::distance(a, b), 1e-4f) << a.x << ", " << a.y << ", " << a.z;
}

// Presses each door through its own method and checks that only that door's flag and position
// change. The coach is loaded in city 6 of a trip from 34, so it stands in the destination, where
// no boarding starts.
TEST_F(BusTest, DoorsMoveOnlyWhileUsableEachOnItsOwn) {
    trip(34, 6);
    const Coach c = loadCity(6);
    DoorControl& doors = *c.doors;
    engine::AudioSource& sound = *doors.kapiSesKaynak;
    const glm::vec3 closed1 = doors.Door1->transform().localPosition();
    EXPECT_EQ(doors.Door1_firstPos, closed1) << "closed is where the door stood at creation";

    // Pressed before the engine has run. The 3.5 s wait is longer than a whole slide, which is
    // over after 3.1 s, so a door that moved late would be caught too.
    doors.OpenCloseDoor1();
    simulate(3.5);
    EXPECT_FALSE(doors.door1) << "not usable: the door keeps its state";
    expectNear(doors.Door1->transform().localPosition(), closed1);
    EXPECT_EQ(sound.oneShotCount(), 0u) << "and makes no sound";

    c.vc->MotorAcKapa(); // the engine makes the doors usable
    doors.OpenCloseDoor1();
    EXPECT_TRUE(doors.door1) << "the state flips as the slide starts";
    EXPECT_EQ(sound.oneShotCount(), 1u);
    // About halfway through the slide the door must be away from both ends. That rules out a door
    // that jumps to its end as well as one that has not started.
    simulate(1.5);
    const glm::vec3 half = doors.Door1->transform().localPosition();
    EXPECT_GT(glm::distance(half, closed1), 0.1f);
    EXPECT_GT(glm::distance(half, doors.Door1_lastPos), 0.01f) << "still sliding halfway through";
    simulate(1.6);
    expectNear(doors.Door1->transform().localPosition(), doors.Door1_lastPos);

    // Taken before door 2 moves, so the later comparison shows that door 3 stayed where it was
    // while its neighbour slid.
    const glm::vec3 closed3 = doors.Door3->transform().localPosition();
    doors.OpenCloseDoor2();
    simulate(3.1);
    EXPECT_TRUE(doors.door2);
    EXPECT_TRUE(doors.door1);
    EXPECT_FALSE(doors.door3);
    expectNear(doors.Door2->transform().localPosition(), doors.Door2_lastPos);
    expectNear(doors.Door3->transform().localPosition(), closed3);

    // The second press reverses the first, and the door must return to the position measured
    // before any press.
    doors.OpenCloseDoor1();
    simulate(3.1);
    EXPECT_FALSE(doors.door1);
    expectNear(doors.Door1->transform().localPosition(), closed1);
}

TEST_F(BusTest, AudioControlValveLoopsSilentlyFromCreation) {
    // 44100 samples at 44100 per second make one second of sound, so the valve's play position
    // after 0.3 s and one more frame has not wrapped round. It is a different clip from the
    // fixture's, which lets the idle loop be told from the start clip.
    auto other = std::make_shared<engine::AudioClip>("b", std::vector<float>(44100, 0.1f), 1, 44100);
    const engine::Template t{"Ses", [&](engine::Scene& s) -> GameObject& {
                                 GameObject& o = s.createObject("Ses");
                                 auto& a = o.addComponent<AudioControl>();
                                 a.ventil = a.rolanti = other;
                                 a.motorBaslat = a.door = clip;
                                 return o;
                             }};
    AudioControl& audio = *scene().instantiate(t, {}, {1, 0, 0, 0}).getComponent<AudioControl>();
    ASSERT_TRUE(audio.source && audio.sourceVentil && audio.sourceDoor);
    // Idle, valve and door each have a source of their own, so changing the volume or clip of one
    // leaves the others alone.
    EXPECT_EQ(audio.gameObject().getComponents<engine::AudioSource>().size(), 3u);
    engine::AudioSource& valve = *audio.sourceVentil;
    step();
    EXPECT_TRUE(valve.isPlaying());
    EXPECT_TRUE(valve.loop());
    EXPECT_FLOAT_EQ(valve.volume(), 0);
    simulate(0.3);
    // Remembers how far the silent loop has run. A valve restarted on becoming audible would fall
    // back to about zero and fail the comparison below.
    const double into = valve.time();
    audio.Ventil(0.5f);
    step();
    EXPECT_FLOAT_EQ(valve.volume(), 0.5f);
    EXPECT_GT(valve.time(), into) << "made audible, not restarted";

    EXPECT_FALSE(audio.source->isPlaying());
    audio.MotorBaslat();
    EXPECT_EQ(audio.source->clip(), other);
    EXPECT_TRUE(audio.source->loop());
    EXPECT_EQ(audio.source->oneShotCount(), 1u) << "the start clip sounds over the idle loop";
    audio.UpdateRolantiLevel(0.25f);
    EXPECT_FLOAT_EQ(audio.source->volume(), 0.25f);
    EXPECT_TRUE(audio.source->isPlaying());
    // Two presses with no frame between them: both count as one-shots, so the second does not
    // replace the first.
    audio.OpenCloseDoor();
    audio.OpenCloseDoor();
    EXPECT_EQ(audio.sourceDoor->oneShotCount(), 2u) << "door sounds overlap";
}

class PassengerTest : public BusTest {
protected:
    // Builds a passenger that stands still until YurumeyeBasla is called; yaw is in degrees. The
    // returned reference is good only until the passenger reaches its target and is removed, so a
    // test that looks at it later must hold a Ref.
    AIHuman& passenger(glm::vec3 at, float yaw, GameObject& target) {
        GameObject& o = scene().createObject("Yolcu");
        o.transform().setPosition(at);
        o.transform().setEulerAngles({0, yaw, 0});
        o.addComponent<engine::Animator>();
        AIHuman& h = o.addComponent<AIHuman>();
        h.target = target.ref();
        return h;
    }
    GameObject& point(glm::vec3 at) {
        GameObject& o = scene().createObject("BinmeNoktasi");
        o.transform().setPosition(at);
        return o;
    }
    /// Seconds until the passenger is gone (or `limit`).
    double untilGone(const engine::Ref<AIHuman>& h, double limit = 30) {
        // Measures simulated time, not wall time. The Ref turns false when the passenger is
        // destroyed, which ends the loop; a result near the limit means that it never left.
        const double t0 = engine.time().time();
        while (h && engine.time().time() - t0 < limit)
            step();
        return engine.time().time() - t0;
    }
};

TEST_F(PassengerTest, FacingTheDoorFromFifteenUnitsTakesAboutNineSeconds) {
    GameObject& door = point({0, 0, 15});
    AIHuman& h = passenger({0, 0, 0}, 0, door);
    h.YurumeyeBasla();
    EXPECT_TRUE(h.getComponent<engine::Animator>()->getBool("yurume"));
    // A passenger is removed within 1 unit of its target, so it walks 15 - 1 = 14 units, and at
    // 1.5 units per second that takes about 9.33 s.
    EXPECT_NEAR(untilGone(&h), 14 / 1.5, 0.1);
}

TEST_F(PassengerTest, OneThatTurnsFirstTakesLonger) {
    AIHuman& facing = passenger({0, 0, 0}, 0, point({0, 0, 15}));
    // Starts 50 units to the side, facing away from its target, with the same 15 units to cover as
    // the other one.
    AIHuman& away = passenger({50, 0, 0}, 180, point({50, 0, 15}));
    facing.YurumeyeBasla();
    away.YurumeyeBasla();
    const double straight = untilGone(&facing);
    // Both walk at the same time, and the second call measures only what is left after the first
    // passenger has gone. The sum is therefore the whole walk of the one that turned.
    const double turning = straight + untilGone(&away);
    EXPECT_GT(turning, straight + 0.05) << "it walks an arc while it turns";
    EXPECT_LT(turning, straight + 3);
}

TEST_F(PassengerTest, StandingCloseIsRemovedAtOnceAndUntoldOnesStand) {
    GameObject& door = point({0, 0, 0});
    // The distance to the door is the root of 0.25 + 0.25, about 0.71, which is inside the 1 unit
    // limit.
    AIHuman& near = passenger({0.5f, 0, 0.5f}, 0, door);
    AIHuman& far = passenger({5, 0, 0}, 0, door);
    engine::Ref<AIHuman> nearRef(&near), farRef(&far);
    step();
    EXPECT_FALSE(nearRef) << "within 1 unit: gone in the first frame, without walking";
    // Longer than a walk of 15 units takes, so a passenger that set off without being told would
    // be gone by now.
    simulate(20);
    ASSERT_TRUE(farRef);
    EXPECT_EQ(far.transform().position(), glm::vec3(5, 0, 0));
}

TEST_F(PassengerTest, WalkersFollowADoorThatMoves) {
    GameObject& door = point({0, 0, 10});
    AIHuman& h = passenger({0, 0, 0}, 0, door);
    engine::Ref<AIHuman> ref(&h);
    h.YurumeyeBasla();
    // At 1.5 units per second it has covered about 3 of the 10 units, so it is still well short of
    // being removed when the door moves.
    simulate(2);
    door.transform().setPosition({20, 0, 10});
    simulate(3);
    ASSERT_TRUE(ref);
    EXPECT_GT(h.transform().position().x, 1) << "it turned after the door";
    // The way left is roughly 20 units, some 14 s of walking, which fits in the 30 s limit.
    untilGone(ref);
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace sefer::test
