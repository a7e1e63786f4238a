// Park sensors counting platform contacts on the real physics, and the toll barriers the coach raises:
// the arm of the booth entered last is the one every scheduled closing lowers.

#include "bus/bus_fixture.h"
#include "bus/vehicle_controller.h"
#include "bus/vehicle_manager.h"
#include "platform/physics/box_collider.h"
#include "state/scene_contract.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace sefer::test {
namespace {

using engine::GameObject;

/// The coach's four sensors, standing at the arrival spot.
const glm::vec3 kCorners[] = {{-1.1f, 1, 55.5f}, {1.1f, 1, 55.5f}, {-1.1f, 1, 44.5f}, {1.1f, 1, 44.5f}};
// Far to the side of the coach, so a zone placed here touches no sensor.
constexpr glm::vec3 kAway{200, 1, 0};

class ParkTest : public BusTest {
protected:
    // Loads city 6 as the destination of a trip from 34, so the coach stands at the default
    // arrival spot, z 50, with its sensors 5.5 units before and behind. The extra frame lets the
    // contacts be counted before a test reads them.
    Coach park(std::vector<glm::vec3> zones, std::function<void(engine::Scene&)> extra = {}) {
        trip(34, 6);
        CityOptions city;
        city.zones = std::move(zones);
        city.extra = std::move(extra);
        Coach c = loadCity(6, city);
        step();
        return c;
    }
    // Zones are numbered from 1 in the order of the list given to park, so zone(4) is its fourth
    // entry.
    GameObject& zone(int k) { return *scene().find("Peron/PeronAlani" + std::to_string(k)); }
};

TEST_F(ParkTest, ThreeSensorsInsideAreNotEnoughTheFourthCompletes) {
    // Each zone reaches 2 units from its centre: the one at x -1.1 ends at 0.9, short of the
    // sensor at 1.1. So every corner zone holds one sensor, and the fourth zone starts out of
    // reach.
    const Coach c = park({kCorners[0], kCorners[1], kCorners[2], kAway});
    EXPECT_EQ(c.vc->parkSensor, 3);
    EXPECT_EQ(engine.log().count("Girdi"), 3u);
    simulate(0.5);
    EXPECT_FALSE(c.vc->seferbittipanel->activeSelf());

    // The zone is moved instead of the coach, so the other three contacts are not disturbed. The
    // first frame counts the contact, and after the second the result panel must be up.
    zone(4).transform().setPosition(kCorners[3]);
    step();
    EXPECT_EQ(c.vc->parkSensor, 4);
    step();
    EXPECT_TRUE(c.vc->seferbittipanel->activeSelf());

    // Leaving and coming back: 4, 3, 4.
    zone(4).transform().setPosition(kAway);
    step();
    EXPECT_EQ(c.vc->parkSensor, 3);
    EXPECT_EQ(engine.log().count("Cikti"), 1u);
    zone(4).transform().setPosition(kCorners[3]);
    step();
    EXPECT_EQ(c.vc->parkSensor, 4);
}

TEST_F(ParkTest, OverlappingZonesCountTwiceOtherTagsNotAtAll) {
    // The two centres are 0.5 apart in boxes 4 long, so the first sensor is inside both and counts
    // as 2. The three extra triggers stand on the fourth sensor; if their tags counted, the total
    // would be 5.
    const Coach c = park({kCorners[0], kCorners[0] + glm::vec3(0, 0, 0.5f)}, [](engine::Scene& scene) {
        for (const char* tag : {"Gise", "Untagged", "NPC"}) {
            GameObject& o = scene.createObject(std::string("Tetik") + tag);
            o.setTag(tag);
            o.transform().setPosition(kCorners[3]);
            o.addComponent<engine::BoxCollider>(glm::vec3(2)).setTrigger(true);
        }
    });
    EXPECT_EQ(c.vc->parkSensor, 2) << "one sensor in two overlapping zones";
}

class TollTest : public BusTest {
protected:
    // Builds the hierarchy booth/Bariyer/Kol, which armAt looks up by path. The trigger box is 6
    // deep, so a booth at z 30 is entered between 27 and 33.
    static void booth(engine::Scene& scene, const std::string& name, float z) {
        GameObject& b = scene.createObject(name);
        b.setTag(std::string(tags::Gise));
        b.transform().setPosition({0, 0, z});
        b.addComponent<engine::BoxCollider>(glm::vec3(10, 4, 6), glm::vec3(0, 2, 0)).setTrigger(true);
        GameObject& post = scene.createObject("Bariyer", &b);
        scene.createObject("Kol", &post);
    }
    Coach road() {
        trip(34, 6);
        CityOptions city;
        // City 6 is the destination here, so the coach is placed at the arrival spot. Moving that
        // to the origin starts it clear of both booths.
        city.arrival = {0, 0.05f, 0};
        city.extra = [](engine::Scene& scene) {
            booth(scene, "GiseA", 30);
            booth(scene, "GiseB", 60);
        };
        return loadCity(6, city);
    }
    /// The arm's roll in degrees, 0 closed, 270 open.
    bool armAt(const char* booth, float roll) {
        const GameObject& arm = *scene().find(std::string(booth) + "/Bariyer/Kol");
        const glm::quat want = engine::Transform::quatFromEuler({0, 0, roll});
        // A quaternion and its negative are the same rotation, hence the absolute value. 0.9999
        // accepts an arm within about 1.6 degrees of the wanted roll.
        return std::abs(glm::dot(arm.transform().localRotation(), want)) > 0.9999f;
    }
    // Puts the coach there in one jump, so it touches nothing on the way. The two frames let the
    // triggers be noticed and acted on.
    void driveTo(const Coach& c, float z) {
        c.root->transform().setPosition({0, 0.05f, z});
        step();
        step();
    }
};

// GiseA is entered at 0 s and GiseB at about 10 s, so closings fall due at about 25 s and 35 s.
// Both act on the booth held in vm->o, which by then is GiseB.
TEST_F(TollTest, SecondBoothWithinTwentyFiveSecondsTakesBothClosings) {
    const Coach c = road();
    driveTo(c, 30);
    const double t0 = engine.time().time();
    simulate(1.1);
    EXPECT_TRUE(armAt("GiseA", 270)) << "open after 1 s";
    EXPECT_EQ(c.vm->o.get(), scene().find("GiseA")->getComponent<engine::BoxCollider>());
    // Time already spent is subtracted, so the marks in this test count from t0 and the frames
    // used by driveTo do not add up.
    simulate(10 - (engine.time().time() - t0));
    driveTo(c, 60);
    EXPECT_EQ(c.vm->o.get(), scene().find("GiseB")->getComponent<engine::BoxCollider>());
    driveTo(c, 90); // on, out of both
    simulate(24.8 - (engine.time().time() - t0));
    EXPECT_TRUE(armAt("GiseA", 270));
    EXPECT_TRUE(armAt("GiseB", 270));
    simulate(26.2 - (engine.time().time() - t0));
    EXPECT_TRUE(armAt("GiseB", 0)) << "the first closing lowers the booth entered last";
    EXPECT_TRUE(armAt("GiseA", 270)) << "and the first booth stays open";
    // By 40 s the second closing has passed as well. It found GiseB already down, and nothing
    // lowered GiseA.
    simulate(40 - (engine.time().time() - t0));
    EXPECT_TRUE(armAt("GiseA", 270));
    EXPECT_TRUE(armAt("GiseB", 0));
}

TEST_F(TollTest, SameBoothTwiceClosesTwentyFiveSecondsAfterTheFirstEntry) {
    const Coach c = road();
    driveTo(c, 30);
    const double t0 = engine.time().time();
    // Leaves while the arm is still rising, which must not stop it from opening fully.
    driveTo(c, 10); // reversing out leaves the arm open
    simulate(10 - (engine.time().time() - t0));
    EXPECT_TRUE(armAt("GiseA", 270));
    driveTo(c, 30);
    driveTo(c, 10);
    simulate(24.8 - (engine.time().time() - t0));
    EXPECT_TRUE(armAt("GiseA", 270));
    simulate(26.2 - (engine.time().time() - t0));
    EXPECT_TRUE(armAt("GiseA", 0)) << "closed 25 s after the first entry";
    // The second entry, at about 10 s, has its closing due at about 35 s, so 37 s lies after it.
    simulate(37 - (engine.time().time() - t0));
    EXPECT_TRUE(armAt("GiseA", 0)) << "the second closing finds it closed";
}

} // namespace
} // namespace sefer::test
