// The fixed tables of trip planning: the city table, the terminal prices, the seats and price bands of
// ticket sales, and the balance arithmetic of refunds.

#include "state/provinces.h"
#include "trip/ikram.h"
#include "trip/satis_araligi.h"
#include "trip/sehir_tablosu.h"
#include "trip/terminal_fiyati.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace sefer::test {
namespace {

// Checks the lookup and arithmetic functions of trip planning directly, with no screen or stored
// preferences. Each test runs a table of inputs chosen around the edges: plates just outside 1 to
// 81, populations beyond both price limits, ticket prices on either side of each band and balances
// near the largest 32-bit value. An input outside a table gives an empty name, zero seats or no
// sales range, and callers have to handle these results.
TEST(CityTable, NamesPlateCodeOneToEightyOneAndNothingOutside) {
    const SehirTablosu t = sehirTablosu();
    const struct {
        int plate;
        const char* name;
    } cases[] = {
        {1, "Adana"},
        {34, "İstanbul"},
        {81, "Düzce"},
        {0, ""},
        {-1, ""},
        {82, ""},
        {std::numeric_limits<int>::min(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sehirAdi(t, c.plate), c.name) << c.plate;
}

TEST(TerminalPrice, RisesWithPopulationFromSevenHundredFiftyToFifteenThousand) {
    int previous = 0;
    for (int population = 50'000; population <= 20'000'000; population += 25'000) {
        const int price = terminalFiyati(population);
        // Equal prices are allowed between steps, because prices are multiples of 50 and held at
        // both ends; only a fall is an error.
        ASSERT_GE(price, previous) << population;
        ASSERT_EQ(price % 50, 0) << population;
        ASSERT_GE(price, kEnUcuzTerminal);
        ASSERT_LE(price, kEnPahaliTerminal);
        previous = price;
    }
    const struct {
        int population;
        int price;
    } ends[] = {
        {90'000, 750},       // the smallest provinces: Tunceli, Bayburt, Ardahan
        {0, 750},            // nobody there: still the cheapest price, never free
        {15'660'000, 15000}, // İstanbul
        {40'000'000, 15000}, // bigger than any province: held at the top
    };
    for (const auto& e : ends)
        EXPECT_EQ(terminalFiyati(e.population), e.price) << e.population;
}

TEST(TerminalPrice, MidSizedCitiesLieBetweenTheEnds) {
    // Entries are indexed by plate minus one: 5 is Ankara, 24 Erzurum and 61 Tunceli.
    const auto& p = provinces();
    const int ankara = terminalFiyati(p[5].population);
    const int erzurum = terminalFiyati(p[24].population);
    const int tunceli = terminalFiyati(p[61].population);
    EXPECT_GT(ankara, erzurum);
    EXPECT_GT(erzurum, tunceli);
    // Keeps a large city well away from both limits of 750 and 15000, so the curve cannot simply
    // jump to the top price.
    EXPECT_GT(ankara, 5000);
    EXPECT_LT(ankara, 12000);
}

TEST(SalesTable, SeatsPerCoachModel) {
    // Names must match exactly, including case: "serta" gives 0 seats just like an empty name.
    const struct {
        const char* model;
        int seats;
    } cases[] = {{"Serta", 46}, {"Travel", 46}, {"Fortliner", 55}, {"Starcity", 50}, {"", 0}, {"serta", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(koltukSayisi(c.model), c.seats) << c.model;
}

TEST(SalesTable, PriceBandsOnBothSidesOfEveryBoundary) {
    // With 46 seats the top band is 20 and 26. The second number is one past the most that can be
    // sold, so 20 to 25 seats go, 22.5 on average.
    const int c = 46;
    // The boundary price belongs to the cheaper band: 91 gives 20 and 26, but 90 gives 25 and 31.
    // A package raises the lower number by 5 in each band, and at 50 or less there is no range
    // with or without it.
    const struct {
        int price = 0;
        bool ikram = false;
        std::optional<SatisAraligi> range;
    } cases[] = {
        {150, false, SatisAraligi{20, c - 20}},
        {91, false, SatisAraligi{20, c - 20}},
        {90, false, SatisAraligi{25, c - 15}},
        {81, false, SatisAraligi{25, c - 15}},
        {80, false, SatisAraligi{30, c - 10}},
        {71, false, SatisAraligi{30, c - 10}},
        {70, false, SatisAraligi{35, c}},
        {51, false, SatisAraligi{35, c}},
        {50, false, std::nullopt},
        {30, false, std::nullopt},
        {91, true, SatisAraligi{25, c - 15}},
        {90, true, SatisAraligi{30, c - 10}},
        {80, true, SatisAraligi{35, c - 5}},
        {70, true, SatisAraligi{40, c}},
        {51, true, SatisAraligi{40, c}},
        {50, true, std::nullopt},
    };
    for (const auto& k : cases)
        EXPECT_EQ(satisAraligi(k.price, c, k.ikram), k.range) << k.price << (k.ikram ? " with" : " without");
}

TEST(Balance, RefundsStopAtTheLargestBalanceInsteadOfWrapping) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(paraEkle(1000, 500), 1500);
    // The plain sum would pass the 32-bit limit by 400, so the result is held at the limit. A
    // negative balance is added to normally, as the last case shows.
    EXPECT_EQ(paraEkle(kMax - 100, 500), kMax);
    EXPECT_EQ(paraEkle(kMax, kMax), kMax);
    EXPECT_EQ(paraEkle(-200, 500), 300);
}

} // namespace
} // namespace sefer::test
