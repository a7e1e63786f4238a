// The autopilot's trip preparation through the real screens, from the first-run state and from a game
// with one terminal and money to spare, and the same seed giving the same trip.

#include "autopilot/hand.h"
#include "autopilot/trip_planner.h"
#include "state/keys.h"
#include "state/provinces.h"
#include "state/scene_indices.h"
#include "support/scenario.h"
#include "trip/ikram.h"
#include "trip/terminal_fiyati.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace sefer::autopilot::test {
namespace {

// The plan's result beside the balance read from the saved game afterwards, so a test can hold the
// planner's own figures against what was really paid.
struct Planned {
    PlanResult result;
    int money = 0;
};

// Boots a fresh game for each call, so no purchase or preference carries over from one plan to the
// next.
Planned planOnce(std::uint64_t seed, const std::function<void(scenario::ScenarioDriver&)>& prepare = {},
                 PlannerSettings settings = {}) {
    sefer::test::Scenario s;
    s.bootToMenu();
    // Runs before the planner exists, so the planner meets the changed preferences. An empty
    // function must be skipped, because calling it would throw.
    if (prepare)
        prepare(s.driver());
    Hand hand(s.driver());
    engine::Random random(seed);
    TripPlanner planner(s.driver(), hand, random, std::move(settings));
    Planned p{planner.plan(), 0};
    // Read after plan() has returned and while the scenario still lives, since the game ends with
    // this function.
    p.money = s.driver().prefInt(keys::Para);
    // A failed plan has no route to compare; it goes back to the caller with its error.
    if (p.result.plan) {
        EXPECT_EQ(s.driver().sceneIndex(), scenes::cityIndex(p.result.plan->from)) << "in the start city";
        EXPECT_EQ(s.driver().prefInt(keys::Baslangic), p.result.plan->from);
        EXPECT_EQ(s.driver().prefInt(keys::Bitis), p.result.plan->to);
    }
    return p;
}

TEST(TripPlanner, FromTheFirstRunStateItPlansBetweenTheTwoStarterTerminals) {
    const Planned p = planOnce(1);
    ASSERT_TRUE(p.result.plan) << p.result.error;
    const TripPlan& plan = *p.result.plan;
    EXPECT_TRUE((plan.from == 34 && plan.to == 25) || (plan.from == 25 && plan.to == 34))
        << plan.from << " → " << plan.to;
    EXPECT_EQ(plan.coach, "Serta");
    EXPECT_FALSE(plan.refreshment) << "100 TL does not buy a 500 TL package";
    EXPECT_EQ(plan.spent, 0);
    EXPECT_EQ(plan.moneyBefore, 100);
    EXPECT_EQ(p.money, 100) << "nothing is paid before the trip ends";
    EXPECT_FALSE(plan.company.empty()) << "a starter company's livery was chosen";
    EXPECT_GE(plan.ticketPrice, 51) << "a price that sells";
    EXPECT_LE(plan.ticketPrice, 103);
    EXPECT_GT(plan.tickets, 0);
    // The cast makes the multiplication itself 64 bits wide: 40 tickets at 60 give 2400.
    EXPECT_EQ(plan.revenue, std::int64_t(plan.tickets) * plan.ticketPrice);
}

TEST(TripPlanner, WithOneTerminalAndMoneyItBuysASecondAndARefreshment) {
    const Planned p = planOnce(7, [](scenario::ScenarioDriver& d) {
        // Leaves 34 as the one terminal owned, so no route exists until another is bought.
        d.setPref("25", "0");
        d.setPref(std::string(keys::Para), "40000");
    });
    ASSERT_TRUE(p.result.plan) << p.result.error;
    const TripPlan& plan = *p.result.plan;
    // The end of the route that is not 34, which holds only if one end is 34, as the next line
    // checks.
    const int bought = plan.from == 34 ? plan.to : plan.from;
    EXPECT_TRUE(plan.from == 34 || plan.to == 34);
    EXPECT_NE(bought, 25) << "the terminal given up stays given up";
    EXPECT_TRUE(plan.refreshment);
    // Province numbers start at 1 and the list at 0, so province 6 is read at index 5.
    const int terminal = terminalFiyati(provinces()[std::size_t(bought - 1)].population);
    EXPECT_EQ(plan.spent, terminal + kIkramFiyati);
    // Purchases leave the balance at once, unlike the revenue, which is not in it yet: 9500 spent
    // would leave 30500.
    EXPECT_EQ(p.money, 40000 - plan.spent);
}

TEST(TripPlanner, AGivenRouteIsTakenWhenBothTerminalsAreOwned) {
    // The seed is the same for both directions, so a planner that ignored the given route would
    // fail one of them.
    for (const auto& [from, to] : {std::pair(34, 25), std::pair(25, 34)}) {
        const Planned p = planOnce(1, {}, {.route = std::pair(from, to)});
        ASSERT_TRUE(p.result.plan) << p.result.error;
        EXPECT_EQ(p.result.plan->from, from);
        EXPECT_EQ(p.result.plan->to, to);
    }
    // A new game does not own 6, and a given route is refused with an error instead of the missing
    // terminal being bought.
    const Planned unowned = planOnce(1, {}, {.route = std::pair(34, 6)});
    EXPECT_FALSE(unowned.result.plan);
    EXPECT_NE(unowned.result.error.find("not between two owned terminals"), std::string::npos)
        << unowned.result.error;
}

TEST(TripPlanner, TheSameSeedPlansTheSameTrip) {
    // Starting with one terminal makes the planner choose which to buy, so the comparison covers
    // that choice too.
    const auto withMoney = [](scenario::ScenarioDriver& d) {
        d.setPref("25", "0");
        d.setPref(std::string(keys::Para), "40000");
    };
    const Planned a = planOnce(3, withMoney), b = planOnce(3, withMoney);
    ASSERT_TRUE(a.result.plan && b.result.plan);
    EXPECT_EQ(a.result.plan->from, b.result.plan->from);
    EXPECT_EQ(a.result.plan->to, b.result.plan->to);
    EXPECT_EQ(a.result.plan->ticketPrice, b.result.plan->ticketPrice);
    EXPECT_EQ(a.result.plan->tickets, b.result.plan->tickets);
    EXPECT_EQ(a.result.plan->company, b.result.plan->company);
}

} // namespace
} // namespace sefer::autopilot::test
