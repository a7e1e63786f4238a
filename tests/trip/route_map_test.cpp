// The route map as a player reads it: how far a trip is (on the great circle and on the roads), the road
// it is drawn along, the shape of each marker's role, the cities for sale with their prices, and names
// that keep apart.

#include "content/label_placement.h"
#include "content/map_labels.h"
#include "content/road_network.h"
#include "content/route_map_looks.h"
#include "platform/core/scene.h"
#include "platform/ui/number_format.h"
#include "platform/ui/ui_line.h"
#include "state/keys.h"
#include "state/provinces.h"
#include "trip/terminal_fiyati.h"
#include "trip_screens.h"

#include <cmath>
#include <string>

namespace sefer::test {
namespace {

using content::greatCircleKm;
using content::roadRoute;

// Checks the route map from its calculations up to the drawn screen. The distance and label
// placement tests call the content functions directly, with no screen loaded. The RouteMap tests
// store terminal preferences first, then load the route screen, tap markers by plate code and run
// frames before reading the line, the figures, the marker shapes or the names. That order matters,
// since the screen has to find the terminals already stored when it is shown. Several expected
// values are computed with the content and price functions instead of being written out.
TEST(RouteDistance, KnownPairsOnTheGreatCircleAndOnTheRoads) {
    // clang-format off
    const struct { int from, to; double straight, road; } cases[] = {
        {34, 6, 350, 450},   // İstanbul – Ankara
        {34, 35, 330, 480},  // İstanbul – İzmir, round the Sea of Marmara
        {6, 25, 720, 880},   // Ankara – Erzurum
        {6, 7, 385, 480},    // Ankara – Antalya
        {6, 1, 390, 490},    // Ankara – Adana
        {22, 65, 1470, 1800} // Edirne – Van, end to end
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " – " + std::to_string(c.to));
        // Two percent either way: for İstanbul – Ankara at 350 km, 343 to 357 km pass.
        EXPECT_NEAR(greatCircleKm(c.from, c.to), c.straight, c.straight * 0.02);
        EXPECT_NEAR(greatCircleKm(c.to, c.from), greatCircleKm(c.from, c.to), 1e-9) << "either way";
        const content::RoadRoute route = roadRoute(c.from, c.to);
        ASSERT_GE(route.plates.size(), 2u);
        EXPECT_EQ(route.plates.front(), c.from);
        EXPECT_EQ(route.plates.back(), c.to);
        // The road figure gets a wider band, since it is a sum over the road network: for 450 km,
        // 360 to 540 km pass.
        EXPECT_NEAR(route.km, c.road, c.road * 0.2) << "within a fifth of the signposted distance";
    }
}

// Walks all 81 × 80 ordered pairs, so each road is tried in both directions and a one-way gap in
// the network would show up.
TEST(RouteDistance, EveryCityReachesEveryOtherAndNoRoadIsShorterThanTheGreatCircle) {
    for (int a = 1; a <= 81; ++a)
        for (int b = 1; b <= 81; ++b) {
            if (a == b)
                continue;
            const content::RoadRoute route = roadRoute(a, b);
            ASSERT_FALSE(route.plates.empty()) << a << " – " << b;
            // No tolerance is allowed here: a road leg entered shorter than the straight line
            // between its ends fails for that pair.
            ASSERT_GE(route.km, greatCircleKm(a, b)) << a << " – " << b;
        }
    EXPECT_TRUE(roadRoute(0, 34).plates.empty()) << "no plate 0";
    EXPECT_TRUE(roadRoute(34, 82).plates.empty()) << "no plate 82";
    // A trip to the same city is a valid route of one plate, unlike an unknown plate, which gives
    // an empty one.
    EXPECT_EQ(roadRoute(34, 34).plates, std::vector<int>{34});
    // Under an hour the hour part is left out; 328 minutes is 5 × 60 + 28.
    EXPECT_EQ(content::RouteOverlay::durationText(45), "45 dk");
    EXPECT_EQ(content::RouteOverlay::durationText(328), "5 sa 28 dk");
}

TEST(LabelPlacement, CrowdedLabelsKeepApartAndClearOfTheMarkers) {
    // Nine cities a label's height apart in a column, and a wall of sea names on their right.
    std::vector<content::LabelRequest> requests;
    std::vector<engine::ui::Rect> obstacles;
    for (int i = 0; i < 9; ++i) {
        // The labels are 22 high on a pitch of 20, so two neighbours placed alike would overlap by
        // 2 units. The 12-unit markers leave gaps of only 8 between them, too low for a label.
        const glm::vec2 at{0, 20.0f * static_cast<float>(i)};
        requests.push_back({at, 6, {90, 22}, i});
        obstacles.push_back({at - glm::vec2(6), at + glm::vec2(6)});
    }
    // The wall starts at x = 20 and the markers end at x = 6, so a label 90 wide cannot fit on the
    // right.
    obstacles.push_back({{20, -50}, {400, 250}});
    const engine::ui::Rect bounds{{-400, -100}, {400, 300}};
    const auto places = content::placeLabels(requests, obstacles, bounds, 4);
    // Places come back one per request and in request order; the loop below pairs the two lists by
    // index.
    ASSERT_EQ(places.size(), requests.size());
    int shown = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        // A label that found no room has no rectangle worth checking; it only lowers the count.
        if (!places[i].shown)
            continue;
        ++shown;
        const engine::ui::Rect r = content::labelRect(requests[i], places[i]);
        for (const auto& o : obstacles)
            EXPECT_TRUE(r.intersect(o).empty()) << "label " << i << " covers a marker or the wall";
        // Comparing with earlier labels only is enough to test each pair once.
        for (std::size_t j = 0; j < i; ++j) {
            if (places[j].shown) {
                EXPECT_TRUE(r.intersect(content::labelRect(requests[j], places[j])).empty())
                    << i << " on " << j;
            }
        }
        // Cutting a rectangle by the bounds leaves it unchanged only when it lies wholly inside
        // them.
        EXPECT_EQ(r.intersect(bounds), r) << "inside the map";
    }
    EXPECT_GE(shown, 7) << "the free side takes most of them";
    // The larger number wins: the last request has priority 8, so being served first cannot come
    // from its place in the list.
    EXPECT_TRUE(places[8].shown) << "the first in priority always finds room";
}

struct RouteMap : TripScreens {
    // Turns a missing label into visible text, so that searching it fails with a readable message
    // instead of needing a check for an absent value.
    std::string label(const std::string& name) { return d.label(name).value_or("(none)"); }
    void ownAll() {
        for (int p = 1; p <= 81; ++p)
            d.setPref(keys::terminalKey(p), "1");
    }
};

TEST_F(RouteMap, TheChosenRouteRunsAlongTheRoadsAndItsFiguresShowBeforeContinuing) {
    // Ankara needs a terminal before its marker can be tapped; a new game has only İstanbul and
    // Erzurum.
    d.setPref(keys::terminalKey(6), "1");
    show(scenes::RotaSecimi);
    auto* road = find<engine::ui::LineRenderer2D>("RotaYolu");
    ASSERT_NE(road, nullptr);
    EXPECT_TRUE(road->points.empty());
    ASSERT_TRUE(d.press("34"));
    ASSERT_TRUE(d.press("6"));
    d.frames(1);
    // İstanbul to Ankara by Kocaeli, Sakarya, Düzce and Bolu: the line bends through each.
    EXPECT_EQ(road->points.size(), roadRoute(34, 6).plates.size());
    // The equality above would also hold for a direct line with two points, so this makes sure
    // that there are bends.
    EXPECT_GE(road->points.size(), 4u);
    const content::TripEstimate trip = content::estimateTrip(34, 6);
    // The label must round to the nearest kilometre, as lround does; cutting off the fraction
    // could differ by one.
    EXPECT_NE(label("Mesafe").find(std::to_string(static_cast<int>(std::lround(trip.roadKm))) + " km"),
              std::string::npos)
        << label("Mesafe");
    // The great circle distance is shown beside the road distance, so both numbers must appear in
    // the same label.
    EXPECT_NE(label("Mesafe").find("349 km"), std::string::npos) << label("Mesafe");
    EXPECT_NE(label("SurusSuresi").find(" sa "), std::string::npos) << label("SurusSuresi");
    // Serta, 46 seats, no package: 150 TL sells 20 to 25 seats, 22.5 on average.
    EXPECT_NE(label("BeklenenGelir").find("3.375 TL"), std::string::npos) << label("BeklenenGelir");

    ASSERT_TRUE(d.press("SecimiTemizle"));
    d.frames(1);
    EXPECT_TRUE(road->points.empty()) << "cleared with the choice";
}

TEST_F(RouteMap, EachRoleHasItsOwnShape) {
    d.setPref(keys::terminalKey(6), "1");
    show(scenes::RotaSecimi);
    // A marker without a look reads as Owned, which fails the start and destination checks instead
    // of dereferencing null.
    auto shape = [&](int p) {
        auto* look = find<content::RouteMarkerLook>(plate(p));
        return look ? look->role() : content::RouteMarkerLook::Role::Owned;
    };
    ASSERT_TRUE(d.press("34"));
    ASSERT_TRUE(d.press("6"));
    d.frames(1);
    EXPECT_EQ(shape(34), content::RouteMarkerLook::Role::Start);
    EXPECT_EQ(shape(6), content::RouteMarkerLook::Role::Destination);
    EXPECT_EQ(shape(25), content::RouteMarkerLook::Role::Owned);
    // Reads the ring's own active flag, whatever its parents' state, and counts a missing marker
    // or child as not shown.
    auto ring = [&](int p, const char* name) {
        engine::GameObject* marker = d.findAnywhere(plate(p));
        engine::GameObject* o = marker ? marker->findChild(name) : nullptr;
        return o && o->activeSelf();
    };
    EXPECT_TRUE(ring(34, "KalkisHalkasi"));
    EXPECT_FALSE(ring(34, "VarisCercevesi"));
    EXPECT_TRUE(ring(6, "VarisCercevesi"));
    EXPECT_FALSE(ring(6, "KalkisHalkasi"));
    EXPECT_FALSE(ring(25, "KalkisHalkasi") || ring(25, "VarisCercevesi"));
    // A round start, a square destination, a smaller disc for the others.
    auto* start = find<engine::ui::Image>("34");
    auto* end = find<engine::ui::Image>("6");
    auto* other = find<engine::ui::Image>("25");
    EXPECT_GT(start->cornerRadius, 2 * end->cornerRadius);
    EXPECT_LT(other->gameObject().getComponent<engine::ui::RectTransform>()->sizeDelta.x,
              start->gameObject().getComponent<engine::ui::RectTransform>()->sizeDelta.x);
}

TEST_F(RouteMap, CitiesWithoutATerminalShowForSaleWithTheirPrice) {
    show(scenes::RotaSecimi);
    const auto& locale = engine::ui::currentLocale(s.engine());
    for (int p : {6, 81, 34}) {
        SCOPED_TRACE(p);
        engine::GameObject* sale = d.findAnywhere("Satilik" + plate(p));
        ASSERT_NE(sale, nullptr);
        // The sale object exists for every tested city, owned or not; only its active flag tells
        // them apart.
        EXPECT_EQ(sale->activeSelf(), p != 34) << "İstanbul has its terminal";
        if (p == 34)
            continue;
        auto* price = sale->findChild("Etiket")->findChild("SatilikFiyat")->getComponent<engine::ui::Text>();
        // The province list starts at index 0 and plates at 1, so Ankara, plate 6, is entry 5.
        const int fiyat = terminalFiyati(provinces()[static_cast<std::size_t>(p - 1)].population);
        EXPECT_EQ(price->text, engine::ui::formatN0(fiyat, locale) + " TL");
    }
}

TEST_F(RouteMap, NoTwoNamesOverlapAndTheImportantOnesAreAllShown) {
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "every terminal owned" : "a new game");
        // The terminals are stored before the screen is loaded again for the second round.
        if (all)
            ownAll();
        show(scenes::RotaSecimi);
        if (all) {
            // Two cities in the crowded west: their names must show whatever else gives way.
            ASSERT_TRUE(d.press("77"));
            ASSERT_TRUE(d.press("11"));
        }
        d.frames(2);
        auto* labels = s.engine().activeScene().findObjectOfType<content::MapLabels>();
        ASSERT_NE(labels, nullptr);
        std::vector<engine::ui::Rect> shown;
        int hidden = 0;
        for (const auto& e : labels->entries) {
            if (!e.marker || !e.marker->activeInHierarchy())
                continue;
            if (!e.label->activeSelf()) {
                ++hidden;
                // Only a new game can promise this. Once all 81 cities have a terminal, some of
                // those names must give way, and only the chosen ends stay guaranteed.
                if (!all) {
                    EXPECT_LT(e.priority, 100'000'000)
                        << e.marker->name() << ": a city with a terminal is named";
                }
                // The essential callback is optional, so it is tested for being set before it is
                // called.
                EXPECT_FALSE(e.essential && e.essential()) << e.marker->name() << ": a chosen end is named";
                continue;
            }
            const engine::ui::Rect r = e.label->getComponent<engine::ui::RectTransform>()->screenRect();
            for (const auto& other : shown)
                EXPECT_TRUE(r.intersect(other).empty()) << e.marker->name();
            shown.push_back(r);
        }
        // At most 15 hidden names out of 81 leaves at least 66 on the map.
        EXPECT_LE(hidden, 15) << "most of the 81 names find room";
    }
}

} // namespace
} // namespace sefer::test
