/*
 * Plays the steps around planning a trip in a window: choosing a route on the map, opening a
 * city's panel among the terminals, and selling a ticket. A shared fixture stores the money and
 * boots to the menu, so each test starts there and moves on by a press, a click or opening a
 * scene. The checks combine sampled frame pixels with the state of the scene and its labels.
 */
#include "window_fixture.h"

#include "platform/core/scene.h"
#include "state/menu_contract.h"
#include "state/scene_contract.h"
#include "state/scene_indices.h"

namespace sefer::test {
namespace {

// Screen points count y from the bottom while image rows run from the top, so y is flipped: in a
// 720-row image, y 0 reads row 719 and y 719 reads row 0. The point must lie inside the image, as
// nothing clamps it. Alpha is dropped and the channels are scaled to 0 … 1.
glm::vec3 pixelAt(const engine::Image& image, glm::vec2 screenPoint) {
    const int x = int(screenPoint.x), y = image.height - 1 - int(screenPoint.y);
    const auto* p = &image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
}

struct TripWindow : WindowGame {
    // The base set-up comes first because the lines after it already use the driver; the money is
    // stored before the menu boots.
    void SetUp() override {
        WindowGame::SetUp();
        driver().setPref("Para", "50000");
        bootToMenu();
    }
};

TEST_F(TripWindow, RouteMapShowsTurkeyItsCitiesAndTheChosenRoute) {
    ASSERT_TRUE(driver().press(menu_screen::SefereCik));
    frames(2);
    const engine::ui::Rect map = screenRectOf("HaritaAlani");
    ASSERT_FALSE(map.empty());
    // Taken before a city is chosen, as the reference the later frame is compared with.
    const engine::Image before = frame();
    EXPECT_GT(distinctColours(before, map), 12) << "the map is drawn";
    const glm::vec2 istanbul = screenRectOf("34").center(), erzurum = screenRectOf("25").center();
    EXPECT_LT(istanbul.x, erzurum.x) << "İstanbul lies west of Erzurum";
    ASSERT_TRUE(driver().press("34"));
    ASSERT_TRUE(driver().press("25"));
    frames(2);
    const engine::Image after = frame();
    // The route is drawn between the two cities: the middle of the segment changes colour.
    const glm::vec2 middle = (istanbul + erzurum) * 0.5f;
    // The distance is taken over all three channels; a change of 26 levels of 255 in a single one,
    // about 0.102, is already enough.
    EXPECT_GT(glm::length(pixelAt(after, middle) - pixelAt(before, middle)), 0.1f);
    EXPECT_EQ(driver().label("BaslangicYazi").value_or("").find("İstanbul") != std::string::npos, true)
        << driver().label("BaslangicYazi").value_or("(none)");
}

TEST_F(TripWindow, TerminalPanelShowsEveryProvinceAndOpensACityPanelOnAClick) {
    const engine::ui::Rect button = screenRectOf("Terminaller");
    clickAt(button.center());
    ASSERT_TRUE(driver().isActive("TerminalPanel"));
    const engine::Image image = frame();
    EXPECT_GT(distinctColours(image, screenRectOf("TerminalHaritasi")), 12);
    for (int plate : {1, 6, 34, 81})
        EXPECT_FALSE(screenRectOf(std::to_string(plate)).empty()) << plate;
    clickAt(screenRectOf("6").center());
    engine::GameObject* ankara = engine().activeScene().find("6");
    ASSERT_NE(ankara, nullptr);
    bool panelShown = false;
    // The panels share one tag, so the one belonging to Ankara is told apart by its ancestor, the
    // object named "6".
    for (auto* panel : engine().activeScene().findAllWithTag(tags::SehirPanel))
        panelShown |= panel->isChildOf(*ankara);
    EXPECT_TRUE(panelShown) << "a click on Ankara opens its panel";
}

TEST_F(TripWindow, TicketScreenSellsOnAClick) {
    ASSERT_TRUE(driver().open(scenes::BiletSatisi));
    frames(2);
    const engine::Image image = frame();
    const engine::ui::Rect shown = screenRectOf("Gosterim");
    EXPECT_GT(distinctColours(image, shown), 4) << "the price line is written";
    EXPECT_GT(distinctColours(image, screenRectOf("FiyatSlider")), 2) << "the slider is drawn";
    clickAt(screenRectOf("SatisButonu").center());
    // A missing label counts as an empty one, so the check fails in both cases.
    EXPECT_FALSE(driver().label("SonMesaj").value_or("").empty());
}

} // namespace
} // namespace sefer::test
