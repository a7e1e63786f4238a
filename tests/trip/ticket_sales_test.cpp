// Ticket sales through the real ticket screen: the price slider and its label, the tickets sold per
// price band, coach model and refreshment package, the stored revenue, and the refund on the way back.

#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "trip_screens.h"

#include <algorithm>
#include <cstdio>

namespace sefer::test {
namespace {

const char* const kIkram = "\u0130kram";

struct Sale {
    int sold = -1;
    int revenue = -1;
};

struct TicketSales : TripScreens {
    engine::ui::Slider& slider() { return *find<engine::ui::Slider>("FiyatSlider"); }

    /// One press of the sell button, read back from the result label; checks it against "KAZANC".
    Sale sell() {
        Sale sale;
        EXPECT_TRUE(d.press("SatisButonu"));
        const std::string text = d.label("SonMesaj").value_or("");
        EXPECT_EQ(
            std::sscanf(text.c_str(), "SATILAN BİLET: %d\nTOPLAM KAZANÇ: %d TL", &sale.sold, &sale.revenue),
            2)
            << text;
        EXPECT_EQ(text, "SATILAN BİLET: " + std::to_string(sale.sold) +
                            "\nTOPLAM KAZANÇ: " + std::to_string(sale.revenue) + " TL");
        EXPECT_EQ(d.prefInt("KAZANC"), sale.revenue);
        return sale;
    }

    /// The smallest and largest number sold over many sales at one price.
    std::pair<int, int> soldRange(float price, int sales = 150) {
        slider().setValue(price);
        int lo = 1 << 30, hi = -1;
        for (int i = 0; i < sales; ++i) {
            const Sale sale = sell();
            EXPECT_EQ(sale.revenue, sale.sold * static_cast<int>(price));
            lo = std::min(lo, sale.sold);
            hi = std::max(hi, sale.sold);
        }
        return {lo, hi};
    }
};

TEST_F(TicketSales, OpeningTheScreenClearsTheRevenue) {
    d.setPref("KAZANC", "4321");
    show(scenes::BiletSatisi);
    EXPECT_EQ(d.prefInt("KAZANC"), 0);
    ASSERT_TRUE(d.press("GeriButonu"));
    EXPECT_EQ(d.prefInt("KAZANC"), 0) << "leaving without a sale earns nothing";
}

TEST_F(TicketSales, TheSliderRunsFromThirtyToOneHundredFiftyInWholeLira) {
    show(scenes::BiletSatisi);
    engine::ui::Slider& s = slider();
    const struct {
        float set;
        float value;
    } cases[] = {{10, 30}, {30, 30}, {75.4f, 75}, {75.6f, 76}, {150, 150}, {999, 150}};
    for (const auto& c : cases) {
        s.setValue(c.set);
        EXPECT_EQ(s.value(), c.value) << c.set;
    }
    s.setValue(95);
    d.frames(1);
    EXPECT_EQ(d.label("Gosterim"), "BİLET FİYATI: <b><color=green>95 TL</color></b> ");
}

TEST_F(TicketSales, TicketsSoldFollowThePriceBandSeatsAndPackage) {
    const struct {
        const char* model;
        bool ikram;
        float price;
        int lo, hi; // inclusive
    } cases[] = {
        {"Serta", false, 95, 20, 25},      // 91 and above: 20 up to 46 − 20
        {"Serta", false, 60, 35, 45},      // 51 to 70: 35 up to the seats, never all of them
        {"Serta", true, 95, 25, 30},       // the package: 25 up to 46 − 15
        {"Serta", true, 60, 40, 45},       //
        {"Travel", false, 85, 25, 30},     // 81 to 90
        {"Starcity", false, 75, 30, 39},   // 71 to 80: 30 up to 50 − 10
        {"Starcity", true, 75, 35, 44},    //
        {"Fortliner", false, 100, 20, 34}, // 55 seats
        {"Fortliner", true, 51, 40, 54},   // the lowest price of a band
    };
    for (const auto& c : cases) {
        d.setPref("Otobus", c.model);
        d.setPref(kIkram, c.ikram ? "1" : "0");
        show(scenes::BiletSatisi);
        const auto [lo, hi] = soldRange(c.price);
        EXPECT_EQ(lo, c.lo) << c.model << " " << c.price << (c.ikram ? " with package" : "");
        EXPECT_EQ(hi, c.hi) << c.model << " " << c.price << (c.ikram ? " with package" : "");
    }
}

TEST_F(TicketSales, AFractionOfALiraIsCutOff) {
    show(scenes::BiletSatisi);
    slider().wholeNumbers = false; // a slider wired without whole numbers
    slider().setValue(90.9f);
    d.frames(1);
    EXPECT_EQ(d.label("Gosterim"), "BİLET FİYATI: <b><color=green>90.9 TL</color></b> ");
    for (int i = 0; i < 40; ++i) {
        const Sale sale = sell();
        EXPECT_GE(sale.sold, 25) << "the 81-to-90 band";
        EXPECT_LT(sale.sold, 46 - 15);
        EXPECT_EQ(sale.revenue, sale.sold * 90);
    }
}

TEST_F(TicketSales, AtFiftyAndBelowNothingNewIsDrawn) {
    show(scenes::BiletSatisi);
    slider().setValue(50);
    Sale first = sell();
    EXPECT_EQ(first.sold, 0);
    EXPECT_EQ(first.revenue, 0);
    EXPECT_EQ(d.prefInt("KAZANC"), 0);

    slider().setValue(60);
    const Sale at60 = sell();
    slider().setValue(40);
    const Sale at40 = sell();
    EXPECT_EQ(at40.sold, at60.sold) << "the last sale's count stays";
    EXPECT_EQ(at40.revenue, at60.sold * 40);
}

TEST_F(TicketSales, ACoachOutsideTheTableHasNoSeatsAndSellsNothing) {
    d.setPref("Otobus", "Bozuk");
    show(scenes::BiletSatisi);
    for (float price : {60.0f, 95.0f}) {
        slider().setValue(price);
        const Sale sale = sell();
        EXPECT_EQ(sale.sold, 0) << price;
        EXPECT_EQ(sale.revenue, 0) << price;
    }
}

TEST_F(TicketSales, TheBackButtonRefundsAHeldPackageOnce) {
    d.setPref("Para", "1000");
    d.setPref(kIkram, "1");
    show(scenes::BiletSatisi);
    auto* back = find<engine::ui::Button>("GeriButonu");
    ASSERT_NE(back, nullptr);
    // Two taps in the same frame: only one refund, then one step back.
    ASSERT_TRUE(back->click());
    ASSERT_TRUE(back->click());
    d.frames(1);
    EXPECT_EQ(d.prefInt("Para"), 1500);
    EXPECT_EQ(d.prefInt(kIkram), 0);
    EXPECT_EQ(d.sceneIndex(), scenes::FirmaSecimi);
    // The company screen's back button then has nothing left to refund.
    ASSERT_TRUE(d.press("GeriButonu"));
    EXPECT_EQ(d.prefInt("Para"), 1500);
}

TEST_F(TicketSales, TheBackButtonWithoutAPackageChangesNoMoney) {
    d.setPref("Para", "1000");
    show(scenes::BiletSatisi);
    ASSERT_TRUE(d.press("GeriButonu"));
    EXPECT_EQ(d.prefInt("Para"), 1000);
    EXPECT_EQ(d.prefInt(kIkram), 0);
    EXPECT_EQ(d.sceneIndex(), scenes::FirmaSecimi);
}

} // namespace
} // namespace sefer::test
