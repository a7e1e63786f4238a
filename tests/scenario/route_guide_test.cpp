// The route guide through the real city scenes, the coach driven through the player's own controls: its
// chevrons on the road for the city's role, the next goal and its distance on the dashboard counting down
// as the coach drives and changing at each toll booth and at the exit, and the title over the city naming
// the terminal, the street, the booths, the exit and the country road as the coach passes them.

#include "autopilot/coach_pilot.h"
#include "content/city_layout.h"
#include "content/city_routes.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "state/city_contract.h"
#include "state/coach_screen_contract.h"
#include "state/keys.h"
#include "state/provinces.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

namespace sefer::test {
namespace {

using engine::GameObject;

constexpr int kIstanbul = 34;
constexpr int kAnkara = 6;

/// The metres a readout such as "Çıkış 1,2 km" or "Peron 3 — 80 m" gives; −1 when it gives none.
float metresOf(const std::string& readout) {
    const auto space = readout.rfind(' ');
    if (space == std::string::npos || space == 0)
        return -1;
    const std::string unit = readout.substr(space + 1);
    const auto before = readout.rfind(' ', space - 1);
    std::string number = readout.substr(before + 1, space - before - 1);
    std::replace(number.begin(), number.end(), ',', '.');
    try {
        const float value = std::stof(number);
        return unit == "km" ? value * 1000 : unit == "m" ? value : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

content::CityLayout layoutOf(int plate) {
    return content::planCity(plate, provinces()[std::size_t(plate - 1)].population, 12);
}

class RouteGuide : public ::testing::Test {
protected:
    RouteGuide() {
        s.bootToMenu();
        s.engine().log().setEcho(false);
        d().setPref(keys::Baslangic, std::to_string(kIstanbul));
        d().setPref(keys::Bitis, std::to_string(kAnkara));
        d().setPref(keys::Otobus, "Serta");
    }
    scenario::ScenarioDriver& d() { return s.driver(); }
    GameObject* coach() { return s.engine().activeScene().findWithTag(tags::Player); }
    std::string readout() {
        return d().isActive("HedefMesafe") ? d().label("HedefMesafe").value_or("") : "<hidden>";
    }
    std::string title() { return d().label(city_screen::SehirAdi).value_or("<none>"); }
    float z() { return coach()->transform().position().z; }

    /// Road assistance's way of setting the coach down, on the outbound lane at `z` facing out of town.
    void setDown(autopilot::CoachPilot& pilot, float atZ) {
        coach()->transform().setPositionAndRotation({content::city::kLaneOffset, 0.3f, atZ},
                                                    glm::quat(1, 0, 0, 0));
        d().frames(3);
        pilot.recover();
    }
    /// Drives until `done` holds or `seconds` pass; false when the time ran out.
    template <class Done> bool driveUntil(autopilot::CoachPilot& pilot, double seconds, Done done) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done())
                return true;
            pilot.frame();
        }
        return done();
    }
    /// Samples the readout's metres every half second for `seconds` of driving.
    std::vector<float> countDown(autopilot::CoachPilot& pilot, double seconds) {
        std::vector<float> seen{metresOf(readout())};
        for (int i = 0; i < int(seconds * 2); ++i) {
            driveUntil(pilot, 0.5, [] { return false; });
            seen.push_back(metresOf(readout()));
        }
        return seen;
    }
    static void expectCountingDown(const std::vector<float>& seen, float atLeast) {
        for (std::size_t i = 1; i < seen.size(); ++i)
            EXPECT_LE(seen[i], seen[i - 1] + 1) << "sample " << i;
        EXPECT_GT(seen.front() - seen.back(), atLeast) << seen.front() << " → " << seen.back();
    }

    Scenario s;
};

TEST_F(RouteGuide, FromTheBayPastEachTollToTheExitAndIntoTheTargetBay) {
    ASSERT_TRUE(d().open(scenes::cityName(kIstanbul)));
    d().frames(2);
    ASSERT_NE(coach(), nullptr);
    const content::CityLayout istanbul = layoutOf(kIstanbul);
    EXPECT_TRUE(d().isActive("GidisRehberi"));
    EXPECT_FALSE(d().isActive("VarisRehberi"));
    EXPECT_EQ(title(), "İstanbul Otogarı");
    EXPECT_EQ(readout().rfind("Gişe ", 0), 0u) << readout();

    // Boarding begun, so that the trip is not cancelled while the coach drives on.
    ASSERT_TRUE(d().press(coach_screen::MotorButonu));
    ASSERT_TRUE(d().press(coach_screen::OnKapiButonu));
    autopilot::CoachPilot pilot(d());
    ASSERT_TRUE(pilot.begin());
    expectCountingDown(countDown(pilot, 15), 30);

    setDown(pilot, 300);
    EXPECT_EQ(title(), "Otogar Caddesi");
    std::vector<float> tolls = istanbul.tollZ;
    std::sort(tolls.begin(), tolls.end());
    EXPECT_NEAR(metresOf(readout()), tolls[0] - 300, 12) << readout();

    for (std::size_t k = 0; k < tolls.size(); ++k) {
        SCOPED_TRACE(k);
        setDown(pilot, tolls[k] - 30);
        EXPECT_EQ(title(), "İstanbul Gişeleri");
        EXPECT_EQ(readout().rfind("Gişe ", 0), 0u) << readout();
        ASSERT_TRUE(driveUntil(pilot, 20, [&] { return z() > tolls[k] + 8; }));
        const std::string next = k + 1 < tolls.size() ? "Gişe " : "Çıkış ";
        EXPECT_EQ(readout().rfind(next, 0), 0u) << readout();
        const float goal = k + 1 < tolls.size() ? tolls[k + 1] : content::city::kRoadLength - 2;
        EXPECT_NEAR(metresOf(readout()), goal - z(), goal - z() < 1000 ? 12 : 60) << readout();
    }

    // The country road between and after the booths leads to the destination.
    float country = content::city::kTownEnd + 20;
    while (std::any_of(tolls.begin(), tolls.end(), [&](float t) { return std::abs(t - country) < 60; }))
        country += 20;
    setDown(pilot, country);
    EXPECT_EQ(title(), "Ankara Yolu");

    setDown(pilot, content::city::kRoadLength - 100);
    EXPECT_EQ(title(), "İstanbul Çıkışı");
    EXPECT_NEAR(metresOf(readout()), 98, 2) << readout();
    ASSERT_TRUE(driveUntil(pilot, 30, [&] { return d().sceneName() != scenes::cityName(kIstanbul); }));
    d().wait(2);
    ASSERT_EQ(d().sceneName(), scenes::cityName(kAnkara));

    // Ankara: the arrival's guide, the target bay and its distance, the street and then the terminal.
    ASSERT_NE(coach(), nullptr);
    EXPECT_TRUE(d().isActive("VarisRehberi"));
    EXPECT_FALSE(d().isActive("GidisRehberi"));
    const std::string bay = "Peron " + std::to_string(content::arrivalBay(layoutOf(kAnkara)) + 1) + " — ";
    EXPECT_EQ(readout().rfind(bay, 0), 0u) << readout();
    EXPECT_EQ(title(), "Otogar Caddesi");
    ASSERT_TRUE(d().press(coach_screen::MotorButonu));
    autopilot::CoachPilot inbound(d());
    ASSERT_TRUE(inbound.begin());
    expectCountingDown(countDown(inbound, 10), 30);
    ASSERT_TRUE(inbound.drive(120)) << readout();
    EXPECT_EQ(title(), "Ankara Otogarı");
    EXPECT_EQ(readout().rfind(bay, 0), 0u) << readout();
    EXPECT_LT(metresOf(readout()), 3) << readout();
}

TEST_F(RouteGuide, ACoachPutBesideTheBayIsNotToldItIsThere) {
    // In the destination, stopped on the inbound lane level with the target bay: the path's end is
    // beside it, the bay still 22 m across the apron.
    ASSERT_TRUE(d().open(scenes::cityName(kAnkara)));
    d().frames(2);
    ASSERT_NE(coach(), nullptr);
    const glm::vec3 target = content::bayCentre(content::arrivalBay(layoutOf(kAnkara)));
    coach()->transform().setPositionAndRotation({-content::city::kLaneOffset, 0.3f, target.z},
                                                glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    d().frames(3);
    EXPECT_GE(metresOf(readout()), target.x + content::city::kLaneOffset - 1) << readout();
}

} // namespace
} // namespace sefer::test
