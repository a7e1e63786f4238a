/*
 * Plays the game's menus through a scenario driver: each test sets preferences, opens a scene,
 * presses controls by name, then reads back the scene index, preferences, labels and panels.
 * GoogleTest builds a new fixture for each test, and it boots to the menu before the body runs.
 * The trip tests follow the route from the Baslangic and Bitis preferences through the ticket
 * screen to HedefLevel, the loading scene and the city. Others cover refunds, dialogs, the scene
 * catalogue and a save that the disk refuses.
 */
#include "menu/button_manager.h"
#include "support/scenario.h"

#include "state/city_contract.h"
#include "state/menu_contract.h"
#include "state/pause_contract.h"
#include "state/scene_indices.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace sefer::test {
namespace {

struct Navigation : ::testing::Test {
    Scenario s;
    // Must stay declared after `s`: members are initialised in declaration order, and this
    // reference comes from `s`.
    scenario::ScenarioDriver& d = s.driver();
    void SetUp() override { s.bootToMenu(); }
};

// Route selection moves on only once a route is chosen; the trip tests go through that.
TEST_F(Navigation, ForwardAndBackMoveByExactlyOneBuildIndex) {
    const struct {
        int from;
        const char* button;
        int to;
    } moves[] = {
        {scenes::AnaMenu, "SefereCik", scenes::RotaSecimi},
        {scenes::Garaj, "DevamButonu", scenes::FirmaSecimi},
        {scenes::FirmaSecimi, "DevamButonu", scenes::BiletSatisi},
        {scenes::BiletSatisi, "GeriButonu", scenes::FirmaSecimi},
        {scenes::FirmaSecimi, "GeriButonu", scenes::Garaj},
        {scenes::Garaj, "GeriButonu", scenes::RotaSecimi},
        {scenes::RotaSecimi, "GeriButonu", scenes::AnaMenu},
    };
    for (const auto& m : moves) {
        // Every row opens its own starting scene, so a row does not depend on where the one before
        // it ended.
        ASSERT_TRUE(d.open(m.from));
        ASSERT_TRUE(d.press(m.button)) << m.button << " in scene " << m.from;
        EXPECT_EQ(d.sceneIndex(), m.to) << m.button << " in scene " << m.from;
    }
}

TEST_F(Navigation, MenuButtonsOpenTheirScenes) {
    const struct {
        const char* button;
        int scene;
    } cases[] = {
        {"Garaj", scenes::Garaj}, {"NasilOynanir", scenes::Tutorial}, {"Skinler", scenes::SkinEkrani}};
    for (const auto& c : cases) {
        ASSERT_TRUE(d.open(scenes::AnaMenu));
        ASSERT_TRUE(d.press(c.button)) << c.button;
        EXPECT_EQ(d.sceneIndex(), c.scene) << c.button;
    }
}

TEST_F(Navigation, MenuDialogsOpenAndClose) {
    for (const char* dialog : {menu_screen::Terminaller, "Ayarlar", "Bilgi"}) {
        // The scene is not reopened between dialogs, so each one has to be closed before the next
        // button is pressed.
        ASSERT_TRUE(d.press(dialog));
        // The panel name cannot be built by adding "Panel" to the button's name: "Terminaller"
        // opens "TerminalPanel".
        const std::string panel = std::string(dialog) == "Terminaller" ? "TerminalPanel"
                                  : std::string(dialog) == "Ayarlar"   ? "AyarlarPanel"
                                                                       : "BilgiPanel";
        EXPECT_TRUE(d.isActive(panel)) << panel;
        ASSERT_TRUE(d.press(menu_screen::KapatButonu));
        EXPECT_FALSE(d.isActive(panel)) << panel;
        EXPECT_EQ(d.sceneIndex(), scenes::AnaMenu);
    }
}

TEST_F(Navigation, GoingBackFromTheCompanyScreenRefundsAHeldRefreshment) {
    d.setPref("Para", "1000");
    d.setPref("\u0130kram", "1");
    ASSERT_TRUE(d.open(scenes::FirmaSecimi));
    ASSERT_TRUE(d.press(controls::GeriButonu));
    // One held refreshment is worth 500 here: 1000 becomes 1500 while the held count drops from 1
    // to 0.
    EXPECT_EQ(d.prefInt("Para"), 1500);
    EXPECT_EQ(d.prefInt("\u0130kram"), 0);
    EXPECT_EQ(d.sceneIndex(), scenes::Garaj);
}

TEST_F(Navigation, OtherBackButtonsAndAnEmptyPackageRefundNothing) {
    d.setPref("Para", "1000");
    d.setPref("\u0130kram", "1");
    // The ticket screen refunds through its own handler; the route screen's back button does not.
    for (int scene : {scenes::RotaSecimi}) {
        ASSERT_TRUE(d.open(scene));
        ASSERT_TRUE(d.press(controls::GeriButonu));
        EXPECT_EQ(d.prefInt("Para"), 1000) << "scene " << scene;
        EXPECT_EQ(d.prefInt("\u0130kram"), 1) << "scene " << scene;
    }
    // Para is still 1000 from the loop above, so a refund paid for an empty package would show in
    // the check below.
    d.setPref("\u0130kram", "0");
    ASSERT_TRUE(d.open(scenes::FirmaSecimi));
    ASSERT_TRUE(d.press(controls::GeriButonu));
    EXPECT_EQ(d.prefInt("Para"), 1000);
    EXPECT_EQ(d.prefInt("\u0130kram"), 0);
}

TEST_F(Navigation, StartingATripStoresTheStartCityAndOpensItThroughTheLoadingScene) {
    d.setPref("Baslangic", "34");
    d.setPref("Bitis", "6");
    ASSERT_TRUE(d.open(scenes::BiletSatisi));
    ASSERT_TRUE(d.press(menu_screen::SeferBaslaButonu));
    // HedefLevel holds the city's build index, not its plate code; the catalogue turns it back
    // into the name "34".
    EXPECT_EQ(d.prefInt("HedefLevel"), scenes::cityIndex(34));
    EXPECT_EQ(s.engine().catalogue().entry(d.prefInt("HedefLevel"))->name, "34");
    EXPECT_EQ(d.sceneIndex(), scenes::Yukleme);
    // The loading scene is checked before any waiting; this time lets it hand over to the city.
    d.wait(1.5);
    EXPECT_EQ(d.sceneName(), "34");
    // Leaving a city takes two presses, the menu button and then the confirmation.
    ASSERT_TRUE(d.press(city_screen::AnaMenuButonu));
    ASSERT_TRUE(d.press(pause_screen::AnaMenuEvet));
    d.wait(1.5);
    EXPECT_EQ(d.sceneIndex(), scenes::AnaMenu);
}

TEST_F(Navigation, StartingATripWithNoPlannedRouteStaysOnTheTicketScreenAndSaysSo) {
    const struct {
        const char* start;
        const char* end;
    } routes[] = {
        {"0", "0"},  // a new game: no route planned yet
        {"34", "0"}, // no destination
        {"0", "6"},  // no start
        {"99", "6"}, // a start that is no city
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(std::string(r.start) + " → " + r.end);
        d.setPref("Baslangic", r.start);
        d.setPref("Bitis", r.end);
        // A known value set beforehand, so that any write by the refused start can be noticed.
        d.setPref("HedefLevel", "1");
        ASSERT_TRUE(d.open(scenes::BiletSatisi));
        ASSERT_TRUE(d.press(menu_screen::SeferBaslaButonu));
        d.frames(2);
        EXPECT_EQ(d.sceneIndex(), scenes::BiletSatisi);
        EXPECT_EQ(d.prefInt("HedefLevel"), 1) << "nothing is stored";
        EXPECT_EQ(*d.label("SeferUyari"), ButtonManager::kRotaYok);
    }
}

TEST_F(Navigation, EveryCitySceneIsNamedByItsPlateCode) {
    for (int plate = 1; plate <= scenes::SehirSayisi; ++plate) {
        const auto* entry = s.engine().catalogue().entry(scenes::cityIndex(plate));
        ASSERT_NE(entry, nullptr) << plate;
        EXPECT_EQ(entry->name, std::to_string(plate));
        EXPECT_EQ(s.engine().catalogue().indexOf(std::to_string(plate)), scenes::cityIndex(plate));
    }
    // The lookup matches the whole name: plate 6 is found as "6", while "06" gives -1.
    EXPECT_EQ(s.engine().catalogue().indexOf("06"), -1) << "no leading zeros";
}

// A disk that refuses every write (a file-size limit of a byte, for this process, while the route is
// chosen): the route is not kept, so the game stays on the map and says that it cannot save, instead of
// moving on to a ticket screen that asks for a route.
TEST_F(Navigation, ARouteThatCannotBeSavedIsRefusedWithAWord) {
    ASSERT_TRUE(d.press(menu_screen::TutorialHayir));
    ASSERT_TRUE(d.press(menu_screen::SefereCik));
    d.frames(1);
    // The first city pressed becomes the start and the second the destination, as the last two
    // checks confirm.
    ASSERT_TRUE(d.press("34"));
    ASSERT_TRUE(d.press("25"));
    {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error the game can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit tiny = saved;
        // Only the soft limit is lowered. The hard limit stays as copied, so an unprivileged
        // process can raise the soft one again.
        tiny.rlim_cur = 1;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
        // The result is kept and asserted only after the limit and handler are restored, because a
        // failed ASSERT returns at once and would leave later tests unable to write files.
        const bool pressed = bool(d.press(menu_screen::RotaDevamButonu));
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        ASSERT_TRUE(pressed);
    }
    EXPECT_EQ(d.prefInt("Baslangic"), 0);
    EXPECT_EQ(d.sceneIndex(), scenes::RotaSecimi);
    const auto said = d.label("Uyari");
    ASSERT_TRUE(said.has_value());
    EXPECT_NE(said->find("oyun kaydı diske yazılamıyor"), std::string::npos) << *said;
    EXPECT_FALSE(d.isActive("IkramPanel")) << "nothing moved on";

    // The cities are not pressed again: the refused attempt must leave 34 and 25 selected.
    ASSERT_TRUE(d.press(menu_screen::RotaDevamButonu))
        << "once the disk takes writes again the same choice goes through";
    EXPECT_EQ(d.prefInt("Baslangic"), 34);
    EXPECT_EQ(d.prefInt("Bitis"), 25);
}

} // namespace
} // namespace sefer::test
