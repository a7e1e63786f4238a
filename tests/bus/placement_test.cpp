// Bus placement: the role a city scene plays follows "Baslangic" alone; the coach of the selected model
// stands at the start spot or the arrival spot; a model that is none of the four places no coach, and
// the player is told so and can go back to the menu.

#include "bus/bus_fixture.h"
#include "bus/oyun_basla_otobus.h"
#include "platform/ui/text.h"
#include "state/keys.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"

#include <glm/geometric.hpp>

namespace sefer::test {
namespace {

struct Role {
    const char* name;
    int baslangic;
    int sahne;
    const char* model;
    bool startCity;
};

class PlacementTest : public BusTest, public ::testing::WithParamInterface<Role> {};

TEST_P(PlacementTest, RoleDecidesPassengersPlatformAndSpot) {
    const Role& role = GetParam();
    trip(role.baslangic, 6, role.model);
    CityOptions city;
    const Coach c = loadCity(role.sahne, city);

    EXPECT_EQ(scene().find(names::Yolcular) != nullptr, role.startCity)
        << "passengers shown only in the start city";
    EXPECT_EQ(scene().find(names::Peron) != nullptr, !role.startCity)
        << "platform shown only in the destination";
    ASSERT_NE(c.root, nullptr);
    const glm::vec3 spot = role.startCity ? city.start : city.arrival;
    EXPECT_LT(glm::distance(c.root->transform().position(), spot), 0.1f);
    EXPECT_FALSE(scene().find("OtobusYok"));
}

INSTANTIATE_TEST_SUITE_P(Roles, PlacementTest,
                         ::testing::Values(
                             // The start city's scene: passengers, no platform, the start spot.
                             Role{"StartCityTravel", 34, 34, "Travel", true},
                             // Any other city is the destination, whatever "Bitis" says.
                             Role{"OtherCityIsDestination", 34, 25, "Fortliner", false},
                             Role{"StarcityInStart", 25, 25, "Starcity", true},
                             Role{"SertaAtDestination", 25, 34, "Serta", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusTest, EachModelPicksItsOwnTemplate) {
    OyunBaslaOtobus placement;
    const auto build = [](engine::Scene& s) -> engine::GameObject& { return s.createObject("x"); };
    placement.lionsCoach = {"L", build};
    placement.setra = {"S", build};
    placement.travego = {"T", build};
    placement.starliner = {"Z", build};
    EXPECT_EQ(placement.sablon("Fortliner")->name, "L");
    EXPECT_EQ(placement.sablon("Serta")->name, "S");
    EXPECT_EQ(placement.sablon("Travel")->name, "T");
    EXPECT_EQ(placement.sablon("Starcity")->name, "Z");
    EXPECT_EQ(placement.sablon("Setra"), nullptr);
    EXPECT_EQ(placement.sablon(""), nullptr);
}

TEST_F(BusTest, UnknownModelPlacesNoCoachButShowsTheWayBack) {
    for (const char* model : {"", "Otokar"}) {
        SCOPED_TRACE(model);
        trip(34, 6, model);
        prefs.setInt(keys::Para, 700);
        prefs.setInt(keys::Ikram, 1);
        const Coach c = loadCity(34);
        EXPECT_EQ(c.root, nullptr);
        EXPECT_TRUE(scene().find(names::Yolcular)) << "the roles are set all the same";
        EXPECT_FALSE(scene().find(names::Peron));
        ASSERT_TRUE(scene().find("OtobusYok")) << "the notice panel is shown";
        const std::string notice =
            scene().find("OtobusYok/OtobusYokYazisi")->getComponent<engine::ui::Text>()->text;
        EXPECT_NE(notice.find("bulunamadı"), std::string::npos) << notice;
        EXPECT_NE(notice.find(model), std::string::npos);

        scene().findObjectOfType<OyunBaslaOtobus>()->AnaMenuyeDon();
        step();
        EXPECT_EQ(activeIndex(), scenes::Yukleme);
        EXPECT_EQ(prefs.getInt(keys::HedefLevel), scenes::AnaMenu);
        EXPECT_EQ(prefs.getInt(keys::Para), 700);
        EXPECT_EQ(prefs.getInt(keys::Ikram), 0);
    }
}

} // namespace
} // namespace sefer::test
