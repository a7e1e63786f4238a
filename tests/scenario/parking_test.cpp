// Parking as the player sees it, through the real city scenes and coaches: the lit and signed target bay
// of the destination, the four sensor lamps and "Park edildi", the bay zones lying exactly between the
// painted lines in every city so that any coach stopped between them gets its four contacts; the boarding
// count with the time left, the cancellation panel, and the first trip's hints in their order.

#include "support/scenario.h"

#include "bus/vehicle_controller.h"
#include "content/city_layout.h"
#include "content/city_routes.h"
#include "content/coach_dashboard.h"
#include "content/player_coach.h"
#include "content/trip_hints.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/image.h"
#include "state/coach_models.h"
#include "state/coach_screen_contract.h"
#include "state/keys.h"
#include "state/provinces.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sefer::test {
namespace {

using engine::GameObject;

constexpr int kIstanbul = 34;
constexpr int kAnkara = 6;

class Parking : public ::testing::Test {
protected:
    Parking() {
        s.bootToMenu();
        s.engine().log().setEcho(false);
    }
    scenario::ScenarioDriver& d() { return s.driver(); }
    engine::Scene& scene() { return s.engine().activeScene(); }

    void enter(int plate, std::string_view model = "Serta", int from = kIstanbul, int to = kAnkara) {
        d().setPref(keys::Baslangic, std::to_string(from));
        d().setPref(keys::Bitis, std::to_string(to));
        d().setPref(keys::Otobus, model);
        ASSERT_TRUE(d().open(scenes::cityName(plate)));
        d().frames(2);
    }
    GameObject* coach() { return scene().findWithTag(tags::Player); }
    VehicleController& vc() { return *coach()->getComponent<VehicleController>(); }
    std::string label(std::string_view name) { return d().label(name).value_or("<none>"); }
    /// Sets the coach down on the ground at `at` (x, z) turned `yaw` degrees from +z, and lets the
    /// contacts settle.
    void placeCoach(glm::vec2 at, float yaw = 0) {
        const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
        coach()->transform().setPositionAndRotation({at.x, 0.3f, at.y}, turn);
        d().frames(3);
    }
    /// Which of the four lamps are lit, in the sensors' order.
    std::vector<bool> lamps() {
        std::vector<bool> lit;
        for (const char* sensor : content::kSensorNames) {
            const GameObject* lamp = d().findAnywhere(std::string("Lamba") + sensor);
            lit.push_back(lamp && lamp->getComponent<engine::ui::Image>()->color == content::kSensorLampOn);
        }
        return lit;
    }

    Scenario s;
};

const content::CityLayout layoutOf(int plate) {
    return content::planCity(plate, provinces()[std::size_t(plate - 1)].population, 12);
}

TEST_F(Parking, TheTargetBayIsLitAndSignedAndItsLampsLightOneSensorAtATime) {
    d().setPref(keys::KAZANC, "1250");
    enter(kAnkara);
    const int bay = content::arrivalBay(layoutOf(kAnkara));
    ASSERT_TRUE(d().isActive("HedefPeron"));
    GameObject& target = *scene().find("HedefPeron");
    EXPECT_EQ(target.parent()->name(), "PeronAlani" + std::to_string(bay + 1)) << "the bay the trip is given";
    EXPECT_TRUE(target.findChild("HedefTabela")) << "a sign over it";
    EXPECT_TRUE(target.findChild("IsikliCizgi")) << "its outline lit";
    EXPECT_LT(glm::distance(target.transform().position(), content::bayCentre(bay)), 0.01f);

    ASSERT_TRUE(d().isActive("SensorLambalari"));
    EXPECT_EQ(lamps(), std::vector<bool>(4, false));
    const glm::vec3 centre = content::bayCentre(bay);
    // Facing +z, short of the bay by 5 m: the front sensors stand in it, the rear ones on the paint
    // between two bays.
    placeCoach({centre.x, centre.z - 5});
    EXPECT_EQ(lamps(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(vc().parkSensor, 2);
    EXPECT_EQ(label("ParkEdildi"), "");
    EXPECT_FALSE(d().isActive(coach_screen::SeferSonuPaneli));
    // Three metres towards the road: the left-hand sensors are out over the apron.
    placeCoach({centre.x - 3, centre.z});
    EXPECT_EQ(lamps(), (std::vector<bool>{false, true, false, true}));
    EXPECT_FALSE(d().isActive(coach_screen::SeferSonuPaneli));

    placeCoach({centre.x, centre.z});
    EXPECT_EQ(lamps(), std::vector<bool>(4, true));
    ASSERT_TRUE(d().isActive(coach_screen::SeferSonuPaneli));
    EXPECT_EQ(label("ParkEdildi"), "Park edildi");
    EXPECT_TRUE(d().isActive("SensorLambalari")) << "over the result's shade";
    EXPECT_EQ(label(coach_screen::OyunSonMesaj),
              "Sefer tamamlandı! Sefer geliri: <b><color=yellow>1.250 TL</color></b>");
    // A coach that reached its four contacts still rolling goes on out of the bay under the result: the
    // lamps keep saying it was parked.
    placeCoach({centre.x, centre.z + 5});
    EXPECT_LT(vc().parkSensor, 4);
    EXPECT_EQ(lamps(), std::vector<bool>(4, true));
    EXPECT_EQ(label("ParkEdildi"), "Park edildi");

    // The start city has neither: the platform is put away, and with it the lamps.
    enter(kIstanbul);
    EXPECT_FALSE(d().isActive("HedefPeron"));
    EXPECT_FALSE(d().isActive("SensorLambalari"));
}

/// An axis-aligned box on the ground: its centre and half sizes (x, z).
struct Area {
    glm::vec2 centre, half;
    bool holds(glm::vec2 p) const {
        return std::abs(p.x - centre.x) <= half.x && std::abs(p.y - centre.y) <= half.y;
    }
};

/// The ground between the painted lines of the bay whose zone is centred at `zone`: inside the two side
/// lines, from their open end to the stop line's inner edge.
Area paintedArea(engine::Scene& scene, glm::vec2 zone) {
    float left = -INFINITY, right = INFINITY, open = INFINITY, stop = INFINITY;
    for (const auto& mark : scene.find("PeronCizgileri")->children()) {
        const glm::vec3 at = mark->transform().position();
        const glm::vec3 size = mark->transform().localScale();
        if (mark->name() == "Cizgi" && std::abs(at.z - zone.y) < 1 && std::abs(at.x - zone.x) < 3) {
            if (at.x < zone.x)
                left = std::max(left, at.x + size.x / 2);
            else
                right = std::min(right, at.x - size.x / 2);
            open = std::min(open, at.z - size.z / 2);
        }
        if (mark->name() == "DurCizgisi" && std::abs(at.x - zone.x) < 1 && std::abs(at.z - zone.y) < 9)
            stop = std::min(stop, at.z - size.z / 2);
    }
    return {{(left + right) / 2, (open + stop) / 2}, {(right - left) / 2, (stop - open) / 2}};
}

/// Poses (x, z offset from the area's centre, yaw in degrees) of a body of this size between the lines:
/// centred, pushed into each corner, and turned as far as it fits.
std::vector<glm::vec3> posesBetweenTheLines(const Area& area, float width, float length) {
    const glm::vec2 slack = area.half - glm::vec2(width, length) / 2.0f;
    std::vector<glm::vec3> poses{{0, 0, 0}};
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            poses.push_back({sx * slack.x, sz * slack.y, 0});
    // Turned about its centre the body's half width across is w/2 cos a + l/2 sin a.
    float yaw = 0;
    while ((width / 2) * std::cos(glm::radians(yaw + 0.1f)) +
               (length / 2) * std::sin(glm::radians(yaw + 0.1f)) <
           area.half.x)
        yaw += 0.1f;
    poses.push_back({0, 0, yaw});
    poses.push_back({0, 0, -yaw});
    return poses;
}

TEST_F(Parking, ACoachBetweenTheLinesOfAnyBayOfAnyCityGetsItsFourContacts) {
    const auto& models = coachModels();
    // The sensors' places on each model's coach, as its template has them.
    std::map<std::string, std::vector<glm::vec2>> sensorsOf;
    for (int plate = 1; plate <= int(provinces().size()); ++plate) {
        // Each city parks one of the models for real; every model is checked against every bay below.
        const CoachModel& parked = models[std::size_t(plate) % models.size()];
        enter(plate, parked.name, plate == kIstanbul ? kAnkara : kIstanbul, plate);
        if (HasFatalFailure())
            return;
        ASSERT_NE(coach(), nullptr) << plate;
        if (!sensorsOf.contains(std::string(parked.name))) {
            auto& corners = sensorsOf[std::string(parked.name)];
            for (const auto& sensor : coach()->findChild(content::coach_parts::kSensors)->children())
                corners.push_back(
                    {sensor->transform().localPosition().x, sensor->transform().localPosition().z});
            ASSERT_EQ(corners.size(), 4u);
        }

        const int bays = layoutOf(plate).bays;
        for (int k = 0; k < bays; ++k) {
            const GameObject* zoneObject = d().findAnywhere("PeronAlani" + std::to_string(k + 1));
            ASSERT_NE(zoneObject, nullptr) << plate << " bay " << k + 1;
            const auto& box = *zoneObject->getComponent<engine::BoxCollider>();
            const glm::vec3 at = zoneObject->transform().position() + box.center();
            const Area zone{{at.x, at.z}, {box.size().x / 2, box.size().z / 2}};
            const Area painted = paintedArea(scene(), zone.centre);
            // The zone is the painted bay: the same ground to the centimetre.
            EXPECT_LT(glm::distance(zone.centre, painted.centre), 0.01f) << plate << " bay " << k + 1;
            EXPECT_LT(glm::distance(zone.half, painted.half), 0.01f) << plate << " bay " << k + 1;
            EXPECT_LT(at.y - box.size().y / 2, 0.3f) << "the zone reaches down to the sensors";

            // The coach of this city, stopped between the lines: four contacts in every pose.
            for (const glm::vec3& pose : posesBetweenTheLines(painted, parked.width, parked.length)) {
                placeCoach(painted.centre + glm::vec2(pose.x, pose.y), pose.z);
                EXPECT_EQ(vc().parkSensor, 4) << plate << " bay " << k + 1 << " " << parked.name << " at "
                                              << pose.x << ", " << pose.y << " turned " << pose.z;
            }
        }
        // Away from the bays the count is back to none.
        placeCoach({-2, 200});
        EXPECT_EQ(vc().parkSensor, 0) << plate;
    }

    // Every model in every bay of every city: the sensors of a body between the lines lie in the zone.
    ASSERT_EQ(sensorsOf.size(), models.size());
    for (int plate = 1; plate <= int(provinces().size()); ++plate)
        for (int k = 0; k < layoutOf(plate).bays; ++k) {
            const content::BayArea bay = content::bayArea(k);
            const Area zone{{bay.centre.x, bay.centre.z}, {bay.halfWidth, bay.halfLength}};
            for (const CoachModel& m : models)
                for (const glm::vec3& pose : posesBetweenTheLines(zone, m.width, m.length)) {
                    const float a = glm::radians(pose.z);
                    for (const glm::vec2 s : sensorsOf[std::string(m.name)]) {
                        // Turned by yaw about +y (left-handed, y up): x' = x cos + z sin, z' = −x sin + z
                        // cos.
                        const glm::vec2 turned{s.x * std::cos(a) + s.y * std::sin(a),
                                               -s.x * std::sin(a) + s.y * std::cos(a)};
                        EXPECT_TRUE(zone.holds(zone.centre + glm::vec2(pose.x, pose.y) + turned))
                            << plate << " bay " << k + 1 << " " << m.name;
                    }
                }
        }
}

TEST_F(Parking, BoardingShowsThePassengersInAndTheSecondsLeftBeforeTheCancellation) {
    enter(kIstanbul);
    const int total = int(vc().aihumans.size());
    ASSERT_GT(total, 0);
    const std::string all = " / " + std::to_string(total);
    EXPECT_EQ(label("YolcuSayaci"), "Perondaki yolcular: 0" + all + " — 30 sn");
    d().wait(12);
    EXPECT_EQ(label("YolcuSayaci"), "Perondaki yolcular: 0" + all + " — 18 sn");
    d().wait(9);
    EXPECT_EQ(label("YolcuSayaci"), "Perondaki yolcular: 0" + all + " — <color=red>9 sn</color>")
        << "red at the end";

    ASSERT_TRUE(d().tapKey("e"));
    d().frames(1);
    ASSERT_TRUE(d().tapKey("f"));
    d().frames(2);
    EXPECT_EQ(label("YolcuSayaci"), "Perondaki yolcular: 0" + all)
        << "boarding began: no cancellation any more";
    // Counting up as they walk in, then everyone in for a few seconds, then the line clears.
    int seen = 0;
    bool counted = false;
    for (int k = 0; k < 40 * 10 && seen < total; ++k) {
        d().wait(0.1);
        const std::string now = label("YolcuSayaci");
        const int in = std::stoi(now.substr(std::string("Perondaki yolcular: ").size()));
        EXPECT_GE(in, seen) << now;
        counted = counted || (in > 0 && in < total);
        seen = in;
    }
    EXPECT_TRUE(counted) << "the count went through the numbers in between";
    EXPECT_EQ(label("YolcuSayaci"), "Perondaki yolcular: " + std::to_string(total) + all + " — hepsi bindi");
    d().wait(4.5);
    EXPECT_EQ(label("YolcuSayaci"), "");
    d().wait(10);
    EXPECT_EQ(d().sceneIndex(), scenes::cityIndex(kIstanbul)) << "no cancellation";
}

TEST_F(Parking, TheCancellationStaysOnScreenWithItsReasonUntilTheMenuOpens) {
    enter(kIstanbul);
    EXPECT_FALSE(d().isActive(coach_screen::SeferIptalPaneli));
    d().wait(29.9);
    EXPECT_FALSE(d().isActive(coach_screen::SeferIptalPaneli));
    for (int k = 0; k < 30 && !d().isActive(coach_screen::SeferIptalPaneli); ++k)
        d().frames(1);
    ASSERT_TRUE(d().isActive(coach_screen::SeferIptalPaneli));
    EXPECT_EQ(label("IptalBaslik"), "Sefer iptal oldu");
    EXPECT_NE(label("IptalNedeni").find("Yolcuları almadın"), std::string::npos);
    // Readable for two seconds: on screen over the city from then until the city is left.
    const double shown = s.engine().time().time();
    double until = shown;
    while (d().sceneIndex() == scenes::cityIndex(kIstanbul) && until - shown < 10) {
        ASSERT_TRUE(d().isActive(coach_screen::SeferIptalPaneli)) << until - shown;
        until = s.engine().time().time();
        d().frames(1);
    }
    EXPECT_GE(until - shown, 1.95);
    d().wait(4);
    EXPECT_EQ(d().sceneIndex(), scenes::AnaMenu);
}

TEST_F(Parking, TheFirstTripTeachesItselfOneHintAtATimeInOrder) {
    using Step = content::TripHints::Step;
    const auto hint = [](Step step, int bay = 0) { return content::TripHints::hint(step, bay); };
    EXPECT_EQ(hint(Step::Engine), "Motoru çalıştır: <b>E</b>") << "the key table's engine key";
    EXPECT_NE(hint(Step::OpenDoor).find("<b>F</b>"), std::string::npos);
    EXPECT_NE(hint(Step::CarryOn).find("<b>Enter</b>"), std::string::npos);

    // A new game: the start city asks for one thing after another.
    enter(kIstanbul);
    ASSERT_TRUE(d().isActive("IpucuKutusu"));
    EXPECT_EQ(label("IpucuYazisi"), hint(Step::Engine));
    d().tapKey("f");
    d().frames(2);
    EXPECT_EQ(label("IpucuYazisi"), hint(Step::Engine)) << "the door does nothing with the engine off";
    d().tapKey("e");
    d().frames(2);
    EXPECT_EQ(label("IpucuYazisi"), hint(Step::OpenDoor));
    d().tapKey("f");
    d().frames(2);
    EXPECT_EQ(label("IpucuYazisi"), hint(Step::Boarding));
    for (int k = 0; k < 400 && !vc().repeat1; ++k)
        d().wait(0.1);
    d().frames(2);
    EXPECT_EQ(label("IpucuYazisi"), hint(Step::CloseDoor));
    d().tapKey("f");
    d().frames(2);
    EXPECT_EQ(label("IpucuYazisi"), hint(Step::Drive));
    // Coming up to the first toll booth, and past it.
    const float toll = layoutOf(kIstanbul).tollZ.front();
    placeCoach({content::city::kLaneOffset, toll - 80});
    EXPECT_EQ(label("IpucuYazisi"), hint(Step::Toll));
    placeCoach({content::city::kLaneOffset, toll + 10});
    EXPECT_EQ(label("IpucuYazisi"), hint(Step::Drive));

    // The destination: the coach arrives with its engine off, then the lit bay, then the continue
    // control once the result shows.
    enter(kAnkara);
    const int bay = content::arrivalBay(layoutOf(kAnkara));
    EXPECT_EQ(label("IpucuYazisi"), hint(Step::Restart));
    EXPECT_NE(label("IpucuYazisi").find("<b>E</b>"), std::string::npos);
    d().tapKey("e");
    d().frames(2);
    EXPECT_EQ(label("IpucuYazisi"), hint(Step::Park, bay + 1));
    EXPECT_NE(label("IpucuYazisi").find("Peron " + std::to_string(bay + 1)), std::string::npos);
    const glm::vec3 centre = content::bayCentre(bay);
    placeCoach({centre.x, centre.z});
    d().frames(2);
    EXPECT_EQ(label("IpucuYazisi"), hint(Step::CarryOn));
    EXPECT_EQ(d().prefInt(content::kHintsKey), 0);

    // Taught once: the next trip goes without them, until the tutorial is opened.
    enter(kIstanbul);
    EXPECT_FALSE(d().isActive("IpucuKutusu"));
    ASSERT_TRUE(d().open(scenes::Tutorial));
    d().frames(2);
    EXPECT_EQ(d().prefInt(content::kHintsKey), 1);
    enter(kIstanbul);
    ASSERT_TRUE(d().isActive("IpucuKutusu"));
    EXPECT_EQ(label("IpucuYazisi"), hint(Step::Engine));
}

} // namespace
} // namespace sefer::test
