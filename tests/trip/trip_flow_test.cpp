// The whole preparation of a trip as a player goes through it: buy a terminal in the main menu, plan the
// route on the map, buy a refreshment, pass the garage and the company screen, sell tickets and start;
// the loading scene then opens the start city.

#include "state/coach_screen_contract.h"
#include "state/menu_contract.h"
#include "state/provinces.h"
#include "trip/terminal_fiyati.h"
#include "trip_screens.h"

namespace sefer::test {
namespace {

TEST_F(TripScreens, FromTheMenuToTheStartCity) {
    const char* const kIkram = "\u0130kram";
    d.setPref("Para", "50000");
    ASSERT_TRUE(d.press(menu_screen::TutorialHayir));

    ASSERT_TRUE(d.press(menu_screen::Terminaller));
    ASSERT_TRUE(d.press("6"));
    ASSERT_TRUE(d.press(menu_screen::SatinAlButonu));
    const int afterTerminal = 50000 - terminalFiyati(provinces()[5].population);
    ASSERT_EQ(d.prefInt("Para"), afterTerminal);
    ASSERT_TRUE(d.press(menu_screen::KapatButonu));

    ASSERT_TRUE(d.press(menu_screen::SefereCik));
    ASSERT_EQ(d.sceneIndex(), scenes::RotaSecimi);
    d.frames(1);
    EXPECT_TRUE(d.isActive("6")) << "the new terminal is on the route map";
    ASSERT_TRUE(d.press("6"));
    ASSERT_TRUE(d.press("34"));
    ASSERT_TRUE(d.press(menu_screen::RotaDevamButonu));
    EXPECT_EQ(d.prefInt("Baslangic"), 6);
    EXPECT_EQ(d.prefInt("Bitis"), 34);
    ASSERT_TRUE(d.press(menu_screen::IkramSatinAlButonu));
    EXPECT_EQ(d.prefInt(kIkram), 1);
    EXPECT_EQ(d.prefInt("Para"), afterTerminal - 500);

    ASSERT_TRUE(d.press(controls::DevamButonu));
    ASSERT_EQ(d.sceneIndex(), scenes::Garaj);
    ASSERT_TRUE(d.press(controls::DevamButonu));
    ASSERT_EQ(d.sceneIndex(), scenes::FirmaSecimi);
    ASSERT_TRUE(d.press(controls::DevamButonu));
    ASSERT_EQ(d.sceneIndex(), scenes::BiletSatisi);
    d.frames(1);

    ASSERT_TRUE(d.press(menu_screen::SatisButonu));
    const int revenue = d.prefInt("KAZANC");
    EXPECT_GT(revenue, 0);
    EXPECT_EQ(revenue % 75, 0) << "sold at the slider's starting price of 75 TL";
    ASSERT_TRUE(d.press(menu_screen::SeferBaslaButonu));
    EXPECT_EQ(d.sceneIndex(), scenes::Yukleme);
    EXPECT_EQ(d.prefInt("HedefLevel"), scenes::cityIndex(6));
    d.wait(2);
    EXPECT_EQ(d.sceneName(), "6");
    EXPECT_EQ(d.prefInt(kIkram), 1) << "the package goes with the trip";
    EXPECT_EQ(d.prefInt("KAZANC"), revenue);
    EXPECT_EQ(d.prefInt("Para"), afterTerminal - 500) << "paid out only when the trip is completed";
}

} // namespace
} // namespace sefer::test
