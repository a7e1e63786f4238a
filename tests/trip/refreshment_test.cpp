// The refreshment panel of the route screen: opened by continuing with a route, it drops a package
// still held, sells one for 500 TL, and its back button refunds it and returns to the map.

#include "state/coach_screen_contract.h"
#include "state/menu_contract.h"
#include "trip_screens.h"

namespace sefer::test {
namespace {

const char* const kIkram = "\u0130kram";

struct Refreshment : TripScreens {
    /// The route screen with Istanbul → Erzurum stored and the refreshment panel open.
    void openPanel() {
        show(scenes::RotaSecimi);
        ASSERT_TRUE(d.press("34"));
        ASSERT_TRUE(d.press("25"));
        ASSERT_TRUE(d.press(menu_screen::RotaDevamButonu));
        ASSERT_TRUE(d.isActive("IkramPanel"));
    }
};

TEST_F(Refreshment, OpeningThePanelDropsAHeldPackageWithoutARefund) {
    d.setPref("Para", "1000");
    d.setPref(kIkram, "1");
    openPanel();
    EXPECT_EQ(d.prefInt(kIkram), 0);
    EXPECT_EQ(d.prefInt("Para"), 1000);
}

TEST_F(Refreshment, BuyingWithExactlyFiveHundredLeavesNothingAndWithOneLessIsRefused) {
    const struct {
        const char* balance;
        int after;
        int ikram;
        const char* message;
    } cases[] = {
        {"500", 0, 1, "Satın alma <b><color=green>başarılı</color></b> oldu."},
        {"499", 499, 0,
         "Satın alma <b><color=red>başarısız</color></b> oldu.\n"
         "<size=30>Yetersiz bakiye: 500 TL gerekli, kasanda 499 TL</size>"},
        {"0", 0, 0,
         "Satın alma <b><color=red>başarısız</color></b> oldu.\n"
         "<size=30>Yetersiz bakiye: 500 TL gerekli, kasanda 0 TL</size>"},
    };
    for (const auto& c : cases) {
        d.setPref("Para", c.balance);
        openPanel();
        ASSERT_TRUE(d.press(menu_screen::IkramSatinAlButonu));
        EXPECT_EQ(d.prefInt("Para"), c.after) << c.balance;
        EXPECT_EQ(d.prefInt(kIkram), c.ikram) << c.balance;
        EXPECT_EQ(d.label("IkramUyari"), c.message) << c.balance;
        d.frames(1);
        // The title bar's balance, over the panel.
        EXPECT_EQ(d.label("BaslikKasa"), std::string("Kasanda ") + std::to_string(c.after) + " TL")
            << c.balance;
    }
}

TEST_F(Refreshment, ASecondPackageIsRefusedAndChargesNothing) {
    d.setPref("Para", "2000");
    openPanel();
    ASSERT_TRUE(d.press(menu_screen::IkramSatinAlButonu));
    ASSERT_TRUE(d.press(menu_screen::IkramSatinAlButonu));
    EXPECT_EQ(d.label("IkramUyari"), "Zaten bir ikram paketi satın aldınız.");
    EXPECT_EQ(d.prefInt("Para"), 1500);
    EXPECT_EQ(d.prefInt(kIkram), 1);
}

TEST_F(Refreshment, GoingBackRefundsTheHeldPackageClearsTheLineAndReturnsToTheMap) {
    d.setPref("Para", "800");
    openPanel();
    ASSERT_TRUE(d.press(menu_screen::IkramSatinAlButonu));
    ASSERT_EQ(d.prefInt("Para"), 300);
    ASSERT_TRUE(d.press(menu_screen::IkramGeriButonu));
    EXPECT_EQ(d.prefInt("Para"), 800);
    EXPECT_EQ(d.prefInt(kIkram), 0);
    EXPECT_FALSE(d.isActive("IkramPanel"));
    EXPECT_TRUE(d.isActive("RotaPanel"));
    EXPECT_EQ(d.sceneIndex(), scenes::RotaSecimi);
    // The message line is empty when the panel is shown again, and a new route opens it.
    ASSERT_TRUE(d.press("34"));
    ASSERT_TRUE(d.press("25"));
    ASSERT_TRUE(d.press(menu_screen::RotaDevamButonu));
    EXPECT_EQ(d.label("IkramUyari"), "");
}

TEST_F(Refreshment, GoingBackWithoutAPackageKeepsTheBalanceAndStillClearsTheLine) {
    d.setPref("Para", "100");
    openPanel();
    ASSERT_TRUE(d.press(menu_screen::IkramSatinAlButonu)); // refused: leaves a message
    ASSERT_NE(d.label("IkramUyari"), "");
    ASSERT_TRUE(d.press(menu_screen::IkramGeriButonu));
    EXPECT_EQ(d.prefInt("Para"), 100);
    EXPECT_EQ(d.prefInt(kIkram), 0);
    EXPECT_EQ(find<engine::ui::Text>("IkramUyari")->text, "");
}

TEST_F(Refreshment, TheForwardButtonKeepsThePackageAndOpensTheGarage) {
    d.setPref("Para", "600");
    openPanel();
    ASSERT_TRUE(d.press(menu_screen::IkramSatinAlButonu));
    ASSERT_TRUE(d.press(controls::DevamButonu));
    EXPECT_EQ(d.sceneIndex(), scenes::Garaj);
    EXPECT_EQ(d.prefInt(kIkram), 1);
    EXPECT_EQ(d.prefInt("Para"), 100);
}

} // namespace
} // namespace sefer::test
