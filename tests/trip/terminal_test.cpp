// Terminal purchase through the main menu's terminal dialog: the markers' state and prices, opening and
// closing the city panels, buying with and without enough money, and the route map that follows.

#include "content/purchase_looks.h"
#include "platform/ui/number_format.h"
#include "state/city_contract.h"
#include "state/menu_contract.h"
#include "state/provinces.h"
#include "trip/terminal_fiyati.h"
#include "trip/terminal_yoneticisi.h"
#include "trip_screens.h"

namespace sefer::test {
namespace {

using markerColor::kGreen;
using markerColor::kYellow;

// Buys terminals through the main menu's dialog and checks the panels, colours, balance and stored
// keys that result. Every test starts with the dialog already open, because the set-up dismisses
// the tutorial and presses the terminals button. Each city marker carries its panel as its first
// child, and the helpers reach the panel's texts and buy button through it even while it is
// closed. A purchase goes from marker to panel to buy button, and the last tests follow the stored
// terminal to the route map and across a restart.
struct Terminals : TripScreens {
    // The base set-up has to run first, as the presses need the menu it prepares. The tutorial is
    // answered before the terminals button is pressed.
    void SetUp() override {
        TripScreens::SetUp();
        ASSERT_TRUE(d.press(menu_screen::TutorialHayir));
        ASSERT_TRUE(d.press(menu_screen::Terminaller));
    }
    // Dereferences the result unchecked, so the plate must belong to a marker that has this
    // component.
    TerminalYoneticisi& city(int p) { return *find<TerminalYoneticisi>(plate(p)); }
    const content::AffordLook* buyLook(int p) {
        return d.findAnywhere(plate(p))
            ->child(0)
            .findChild(menu_screen::SatinAlButonu)
            ->getComponent<content::AffordLook>();
    }
    /// A text of the city's panel, read whether the panel is open or not.
    std::string panelText(int p, const std::string& path) {
        engine::GameObject* o = d.findAnywhere(plate(p))->child(0).findChild(path);
        // A wrong path returns a text naming it, so the comparison fails with the path shown
        // instead of dereferencing null.
        return o ? o->getComponent<engine::ui::Text>()->text : "<missing " + path + ">";
    }
};

TEST_F(Terminals, ANewGameOwnsIstanbulAndErzurumOnly) {
    for (int p = 1; p <= 81; ++p) {
        const bool owned = p == 34 || p == 25;
        EXPECT_EQ(colorOf(plate(p)), owned ? kGreen : kYellow) << p;
        EXPECT_EQ(panelText(p, "SatinAlButonu/Yazi"), owned ? "Satın Alınmış" : "Satın Al") << p;
    }
}

TEST_F(Terminals, EveryPanelNamesItsCityAndShowsItsPriceFromThePopulation) {
    for (const auto& p : provinces()) {
        const int price = terminalFiyati(p.population);
        EXPECT_EQ(city(p.plate).fiyat, price) << p.plate;
        EXPECT_EQ(panelText(p.plate, "SehirAdi"), p.name) << p.plate;
        // The helpers rely on the panel being child 0 of its marker; this tag check guards that
        // order.
        EXPECT_EQ(d.findAnywhere(plate(p.plate))->child(0).tag(), "SehirPanel");
    }
    // Written out in full to pin the Turkish format, with a dot between thousands.
    EXPECT_EQ(panelText(34, "Fiyat"), "15.000 TL");
    EXPECT_EQ(panelText(62, "Fiyat"), "750 TL") << "Tunceli, among the smallest";
}

TEST_F(Terminals, OpeningOnePanelClosesTheOtherAndCloseButtonsCloseAll) {
    ASSERT_TRUE(d.press("6"));
    EXPECT_TRUE(d.findAnywhere("6")->child(0).activeInHierarchy());
    EXPECT_EQ(d.label(city_screen::SehirAdi), "Ankara");
    // Later siblings are drawn on top, so the opened city has to be moved to the end of its
    // parent's children.
    EXPECT_EQ(d.findAnywhere("6")->parent()->children().back().get(), d.findAnywhere("6"))
        << "the open city is drawn over the other markers";
    ASSERT_TRUE(d.press("35"));
    EXPECT_FALSE(d.findAnywhere("6")->child(0).activeSelf());
    EXPECT_TRUE(d.findAnywhere("35")->child(0).activeInHierarchy());
    EXPECT_EQ(d.label(city_screen::SehirAdi), "İzmir");

    // With no money the purchase is refused for certain, whatever İzmir's price.
    d.setPref("Para", "0");
    ASSERT_TRUE(d.press(menu_screen::SatinAlButonu)); // a refused purchase leaves a message to clear
    ASSERT_NE(d.label("SatinAlmaUyari"), "");
    ASSERT_TRUE(d.press("SehirPanelKapat"));
    EXPECT_FALSE(d.findAnywhere("35")->child(0).activeSelf());
    EXPECT_EQ(d.label("SatinAlmaUyari"), "");

    ASSERT_TRUE(d.press("41"));
    // The second close button is tried on a fresh panel, as the first one has already closed
    // İzmir's.
    ASSERT_TRUE(d.press("PanelleriKapat"));
    EXPECT_FALSE(d.isActive("SehirPanel"));
    EXPECT_FALSE(d.findAnywhere("41")->child(0).activeSelf());
}

TEST_F(Terminals, ABalanceEqualToThePriceIsEnoughAndOneLiraLessIsNot) {
    // Takes the price from the city itself, so the boundary stays exact if the price formula
    // changes.
    const int price = city(6).fiyat;
    d.setPref("Para", std::to_string(price - 1));
    ASSERT_TRUE(d.press("6"));
    ASSERT_TRUE(d.press(menu_screen::SatinAlButonu));
    const auto tl = [](int n) { return engine::ui::formatN0(n, engine::ui::Locale::turkish()) + " TL"; };
    EXPECT_EQ(d.label("SatinAlmaUyari"), "Terminal satın alma <b><color=red>başarısız</color></b> oldu!\n"
                                         "<size=30>Yetersiz bakiye: " +
                                             tl(price) + " gerekli, kasanda " + tl(price - 1) + "</size>");
    // The dimmed button and the balance text are read after a frame, once they have had a chance
    // to follow the new balance.
    d.frames(1);
    EXPECT_TRUE(buyLook(6)->dimmed()) << "a price above the balance looks disabled";
    EXPECT_EQ(d.label("TerminalKasa"), "Kasanda " + tl(price - 1));
    // A refusal must leave the balance, the stored key, the colour and the button text as they
    // were.
    EXPECT_EQ(d.prefInt("Para"), price - 1);
    EXPECT_EQ(d.prefInt("6"), 0);
    EXPECT_EQ(colorOf("6"), kYellow);
    EXPECT_EQ(panelText(6, "SatinAlButonu/Yazi"), "Satın Al");

    // The panel is still open from the refused attempt, so raising the balance by one lira and
    // pressing again is the only difference.
    d.setPref("Para", std::to_string(price));
    d.frames(1);
    EXPECT_FALSE(buyLook(6)->dimmed());
    ASSERT_TRUE(d.press(menu_screen::SatinAlButonu));
    EXPECT_EQ(d.label("SatinAlmaUyari"), "Terminal satın alma <b><color=green>başarılı</color></b> oldu!");
    EXPECT_EQ(d.prefInt("Para"), 0);
    EXPECT_EQ(d.prefInt("6"), 1) << "the key is the plate code without a leading zero";
    // Object names may carry a leading zero but preference keys do not; a value under "06" would
    // be a second, separate key.
    EXPECT_EQ(d.prefInt("06"), 0);
    EXPECT_EQ(colorOf("6"), kGreen);
    EXPECT_EQ(panelText(6, "SatinAlButonu/Yazi"), "Satın Alınmış");
}

TEST_F(Terminals, BuyingAnOwnedTerminalChangesNothing) {
    // The balance covers any terminal, the dearest being 15,000 TL, so the unchanged balance is
    // due to ownership and not to lack of money.
    d.setPref("Para", "100000");
    ASSERT_TRUE(d.press("34"));
    ASSERT_TRUE(d.press(menu_screen::SatinAlButonu));
    EXPECT_EQ(d.prefInt("Para"), 100000);
    // No message appears either, so pressing the button on an owned city counts neither as a
    // success nor as a failure.
    EXPECT_EQ(d.label("SatinAlmaUyari"), "");
    EXPECT_EQ(panelText(34, "SatinAlButonu/Yazi"), "Satın Alınmış");
}

TEST_F(Terminals, ABoughtTerminalIsOfferedByTheRouteMap) {
    d.setPref("Para", "50000");
    ASSERT_TRUE(d.press("1"));
    ASSERT_TRUE(d.press(menu_screen::SatinAlButonu));
    // Asserted before changing screens, so a failed purchase is not mistaken for a fault of the
    // route map.
    ASSERT_EQ(d.prefInt("1"), 1);
    show(scenes::RotaSecimi);
    EXPECT_TRUE(d.isActive("1"));
    EXPECT_TRUE(d.press("1"));
    EXPECT_EQ(d.label("BaslangicYazi"), "Adana");
}

TEST_F(Terminals, TheMenuShowsOwnershipAgainAfterARestart) {
    d.setPref("Para", "50000");
    ASSERT_TRUE(d.press("81"));
    ASSERT_TRUE(d.press(menu_screen::SatinAlButonu));
    // Only what was stored survives the restart, so the green marker and the reduced balance below
    // must come from the preferences.
    s.restart();
    s.bootToMenu();
    // The tutorial is not answered this time; the terminals button can be pressed straight after
    // booting.
    ASSERT_TRUE(s.driver().press(menu_screen::Terminaller));
    EXPECT_EQ(colorOf("81"), kGreen);
    // Plate 81 is entry 80 of the province list; the balance must have been charged exactly once.
    EXPECT_EQ(s.driver().prefInt("Para"), 50000 - terminalFiyati(provinces()[80].population));
}

} // namespace
} // namespace sefer::test
