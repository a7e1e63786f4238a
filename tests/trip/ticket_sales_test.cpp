// Ticket sales through the real ticket screen: the price slider and its label, what the price would bring
// (passengers, income, the seats filling) as it moves, the tickets sold per price band, coach model and
// refreshment package, the stored revenue, and the refund on the way back.

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "state/menu_contract.h"
#include "state/scene_contract.h"
#include "trip/bilet_satis.h"
#include "trip_screens.h"

#include <algorithm>
#include <string>

namespace sefer::test {
namespace {

const char* const kIkram = "\u0130kram";

/// Whole lira as every money label writes them: "2.700 TL".
std::string lira(int value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(std::size_t(at), ".");
    return (value < 0 ? "-" : "") + digits + " TL";
}

/// The number in a money label ("2.700 TL" is 2700), or -1 when it is not one.
int liraIn(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c != '.')
            break;
    }
    return digits.empty() || text.substr(text.size() - 3) != " TL" ? -1 : std::stoi(digits);
}

struct Sale {
    int sold = -1;
    int revenue = -1;
};

struct TicketSales : TripScreens {
    engine::ui::Slider& slider() { return *find<engine::ui::Slider>("FiyatSlider"); }

    /// One press of the sell button, read back from the result label; checks it against "KAZANC".
    Sale sell() {
        Sale sale;
        EXPECT_TRUE(d.press(menu_screen::SatisButonu));
        const std::string text = d.label("SonMesaj").value_or("");
        const std::string soldAt = "SATILAN BİLET: ", revenueAt = "\nTOPLAM KAZANÇ: ";
        const std::size_t split = text.find(revenueAt);
        EXPECT_EQ(text.rfind(soldAt, 0), 0u) << text;
        EXPECT_NE(split, std::string::npos) << text;
        if (text.rfind(soldAt, 0) != 0 || split == std::string::npos)
            return sale;
        sale.sold = std::stoi(text.substr(soldAt.size(), split - soldAt.size()));
        sale.revenue = liraIn(text.substr(split + revenueAt.size()));
        EXPECT_EQ(text, soldAt + std::to_string(sale.sold) + revenueAt + lira(sale.revenue));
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
    ASSERT_TRUE(d.press(controls::GeriButonu));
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

// Before any sale, the screen shows what the price would bring, from the same band the sale draws from:
// every seat the band always sells, the seats it may sell, the rest empty; a smaller coach hides seats.
TEST_F(TicketSales, ThePriceShowsThePassengersAndIncomeItWouldBringAndTheSeatsItFills) {
    const struct {
        const char* model;
        bool ikram;
        float price;
        const char* expected;
        int sure, maybe, empty; // seats shown; the largest coach has 55
    } cases[] = {
        {"Serta", false, 60,
         "Beklenen yolcu: <b>35–45</b>   Beklenen gelir: <b><color=#FFD75C>2.100 TL – 2.700 TL</color></b>",
         35, 10, 1},
        {"Serta", true, 95,
         "Beklenen yolcu: <b>25–30</b>   Beklenen gelir: <b><color=#FFD75C>2.375 TL – 2.850 TL</color></b>",
         25, 5, 16},
        {"Fortliner", true, 51,
         "Beklenen yolcu: <b>40–54</b>   Beklenen gelir: <b><color=#FFD75C>2.040 TL – 2.754 TL</color></b>",
         40, 14, 1},
        {"Starcity", false, 150,
         "Beklenen yolcu: <b>20–29</b>   Beklenen gelir: <b><color=#FFD75C>3.000 TL – 4.350 TL</color></b>",
         20, 9, 21},
        {"Serta", false, 50, "Bu fiyata bilet satılmaz: en az <b>51 TL</b>.", 0, 0, 46},
        {"Bozuk", false, 60, "Bu otobüste satılacak koltuk yok.", 0, 0, 0},
    };
    for (const auto& c : cases) {
        d.setPref("Otobus", c.model);
        d.setPref(kIkram, c.ikram ? "1" : "0");
        show(scenes::BiletSatisi);
        const BiletSatış* sale = find<BiletSatış>("BiletKarti");
        ASSERT_NE(sale, nullptr);
        slider().setValue(c.price);
        d.frames(1);
        EXPECT_EQ(d.label("Beklenti"), c.expected) << c.model << " " << c.price;
        int sure = 0, maybe = 0, empty = 0, hidden = 0;
        for (int i = 0; i < 55; ++i) {
            const auto* seat = find<engine::ui::Image>("Koltuk" + std::to_string(i));
            ASSERT_NE(seat, nullptr) << i;
            if (!seat->gameObject().activeSelf())
                ++hidden;
            else if (seat->color == sale->kesinRenk)
                ++sure;
            else if (seat->color == sale->belkiRenk)
                ++maybe;
            else if (seat->color == sale->bosRenk)
                ++empty;
        }
        EXPECT_EQ(sure, c.sure) << c.model << " " << c.price;
        EXPECT_EQ(maybe, c.maybe) << c.model << " " << c.price;
        EXPECT_EQ(empty, c.empty) << c.model << " " << c.price;
        EXPECT_EQ(hidden, 55 - c.sure - c.maybe - c.empty) << c.model << " " << c.price;
    }

    // Moving the price changes the promise at once, and a sale then lands inside it.
    d.setPref("Otobus", "Serta");
    d.setPref(kIkram, "0");
    show(scenes::BiletSatisi);
    slider().setValue(85);
    d.frames(1);
    EXPECT_EQ(
        d.label("Beklenti"),
        "Beklenen yolcu: <b>25–30</b>   Beklenen gelir: <b><color=#FFD75C>2.125 TL – 2.550 TL</color></b>");
    const Sale sale = sell();
    EXPECT_GE(sale.sold, 25);
    EXPECT_LE(sale.sold, 30);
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
    auto* back = find<engine::ui::Button>(controls::GeriButonu);
    ASSERT_NE(back, nullptr);
    // Two taps in the same frame: only one refund, then one step back.
    ASSERT_TRUE(back->click());
    ASSERT_TRUE(back->click());
    d.frames(1);
    EXPECT_EQ(d.prefInt("Para"), 1500);
    EXPECT_EQ(d.prefInt(kIkram), 0);
    EXPECT_EQ(d.sceneIndex(), scenes::FirmaSecimi);
    // The company screen's back button then has nothing left to refund.
    ASSERT_TRUE(d.press(controls::GeriButonu));
    EXPECT_EQ(d.prefInt("Para"), 1500);
}

TEST_F(TicketSales, TheBackButtonWithoutAPackageChangesNoMoney) {
    d.setPref("Para", "1000");
    show(scenes::BiletSatisi);
    ASSERT_TRUE(d.press(controls::GeriButonu));
    EXPECT_EQ(d.prefInt("Para"), 1000);
    EXPECT_EQ(d.prefInt(kIkram), 0);
    EXPECT_EQ(d.sceneIndex(), scenes::FirmaSecimi);
}

} // namespace
} // namespace sefer::test
