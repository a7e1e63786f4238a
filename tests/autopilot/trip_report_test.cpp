/*
 * Pins the JSON line of a trip and the checks of its money to figures worked out by hand. One paid
 * trip whose balance adds up is the base; the tests change only the fields they are about, so the
 * amounts in that base decide what the tables of cases expect.
 */
#include "autopilot/trip_report.h"

#include <gtest/gtest.h>

#include <limits>

namespace sefer::autopilot::test {
namespace {

TripRecord paidTrip() {
    TripRecord r;
    r.trip = 1;
    r.from = 34;
    r.to = 6;
    r.coach = "Serta";
    // Holds a quote, a backslash and a control character, so that one name goes through three
    // kinds of JSON escape.
    r.company = "Kara \"Kartal\" Turizm\\A\x01";
    r.tickets = 40;
    r.revenue = 3000;
    r.moneyBefore = 1000;
    r.spent = 500;
    // 1000 before + 3000 revenue − 500 spent. Changing one of these four amounts upsets the tables
    // below.
    r.moneyAfter = 3500;
    r.simSeconds = 612.5;
    r.wallSeconds = 0.4321;
    r.km = 1.5;
    r.fuelLeft = 0.75;
    r.assists = 2;
    r.result = TripResult::Paid;
    return r;
}

TEST(TripReport, OneLineOfJsonWithTheKeysInOrderAndTextsEscaped) {
    // Compared as a whole, so another order of keys or number of decimals fails: 612.5 is written
    // as 612.50, 0.4321 as 0.432. The amount spent is not among the keys.
    EXPECT_EQ(
        toJsonLine(paidTrip()),
        "{\"trip\":1,\"from\":34,\"to\":6,\"coach\":\"Serta\",\"company\":\"Kara \\\"Kartal\\\" "
        "Turizm\\\\A\\u0001\",\"tickets\":40,\"revenue\":3000,\"money_before\":1000,\"money_after\":3500,"
        "\"sim_seconds\":612.50,\"wall_seconds\":0.432,\"km\":1.500,\"fuel_left\":0.750,\"assists\":2,"
        "\"result\":\"paid\"}");
    TripRecord odd = paidTrip();
    odd.company = "Şahin Ölmez";
    odd.wallSeconds = std::numeric_limits<double>::quiet_NaN();
    const std::string line = toJsonLine(odd);
    EXPECT_NE(line.find("\"company\":\"Şahin Ölmez\""), std::string::npos) << "UTF-8 passes unescaped";
    EXPECT_NE(line.find("\"wall_seconds\":0.000"), std::string::npos) << "never nan in JSON";
}

TEST(TripReport, TheBalanceAddsUpOnlyWithTheRevenueOnceOrTwiceLessWhatWasSpent) {
    struct Case {
        const char* what;
        TripResult result;
        std::int64_t after;
        bool addsUp;
    };
    // Twice the revenue gives 1000 + 6000 − 500 = 6500, none gives 1000 − 500 = 500. The 3500 that
    // is right for a paid trip is wrong for the other two results.
    const Case cases[] = {
        {"paid: before + revenue − spent", TripResult::Paid, 3500, true},
        {"paid, one lira short", TripResult::Paid, 3499, false},
        {"bonus: twice the revenue", TripResult::Bonus, 6500, true},
        {"bonus paid only once", TripResult::Bonus, 3500, false},
        {"cancelled: only what was spent is gone", TripResult::Cancelled, 500, true},
        {"cancelled but paid", TripResult::Cancelled, 3500, false},
    };
    for (const Case& c : cases) {
        TripRecord r = paidTrip();
        r.result = c.result;
        r.moneyAfter = c.after;
        EXPECT_EQ(balanceAddsUp(r), c.addsUp) << c.what;
        const bool paid = c.result == TripResult::Paid || c.result == TripResult::Bonus;
        // A cancelled trip whose balance adds up has still not succeeded.
        EXPECT_EQ(tripSucceeded(r), paid && c.addsUp) << c.what;
    }
}

TEST(TripReport, MoneyHoldsWhenItAddsUpIsNeverNegativeAndCarriesOver) {
    struct Case {
        const char* what = nullptr;
        std::int64_t before = 0, after = 0;
        // Balance the trip before ended with, which has to equal this trip's starting balance;
        // empty for the first trip.
        std::optional<std::int64_t> lastTrip;
        bool holds = false;
    };
    // Every case is a cancelled trip that spent 500 on the way.
    const Case cases[] = {
        {"the first trip of a run", 1000, 500, std::nullopt, true},
        {"carried over from the trip before", 1000, 500, 1000, true},
        {"moved between two trips", 1000, 500, 900, false},
        {"does not add up", 1000, 600, 1000, false},
        {"negative, though it adds up", 300, -200, 300, false},
    };
    for (const Case& c : cases) {
        TripRecord r = paidTrip();
        // The record keeps its revenue of 3000, which must not count here: 1000 − 500 = 500.
        r.result = TripResult::Cancelled;
        r.moneyBefore = c.before;
        r.moneyAfter = c.after;
        EXPECT_EQ(moneyHolds(r, c.lastTrip), c.holds) << c.what;
    }
}

} // namespace
} // namespace sefer::autopilot::test
