/*
 * Checks two pieces of wheel arithmetic on plain numbers, with no scene to simulate: how a body's
 * mass is shared among its wheels, and how a friction curve answers to slip. The mass tests pass
 * wheel offsets and a result vector already sized to match, then check the shares by their balance
 * or against values worked out by hand.
 */
#include "platform/physics/sprung_mass.h"
#include "platform/physics/wheel_settings.h"

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace engine::test {
namespace {

struct SprungCase {
    const char* what;
    std::vector<glm::vec2> offsets; ///< x right, y forward, from the centre of mass
};

TEST(SprungMass, SharesAddUpToTheMassAndBalanceAboutTheCentreOfMass) {
    const SprungCase cases[] = {
        {"four wheels around the centre", {{-1, 3}, {1, 3}, {-1, -3}, {1, -3}}},
        {"centre of mass towards the rear", {{-1, 4}, {1, 4}, {-1, -2}, {1, -2}}},
        {"three axles, the rear pair close together",
         {{-1, 4}, {1, 4}, {-1, -1.5f}, {1, -1.5f}, {-1, -2.9f}, {1, -2.9f}}},
        {"a wider rear track", {{-1, 3}, {1, 3}, {-1.3f, -3}, {1.3f, -3}}},
        {"three wheels", {{0, 2}, {-1, -1}, {1, -1}}},
    };
    for (const SprungCase& c : cases) {
        std::vector<float> shares(c.offsets.size());
        distributeSprungMass(15000, c.offsets, shares);
        // Balance about both axes means the shares' weighted centre falls on the centre of mass.
        // With four or more wheels these three sums do not fix the shares uniquely, so no exact
        // values are compared here.
        float sum = 0, momentX = 0, momentZ = 0;
        for (std::size_t i = 0; i < shares.size(); ++i) {
            EXPECT_GE(shares[i], 0) << c.what;
            sum += shares[i];
            momentX += shares[i] * c.offsets[i].x;
            momentZ += shares[i] * c.offsets[i].y;
        }
        EXPECT_NEAR(sum, 15000, 0.5f) << c.what;
        EXPECT_NEAR(momentX, 0, 1) << c.what;
        EXPECT_NEAR(momentZ, 0, 1) << c.what;
    }
}

TEST(SprungMass, MirrorWheelsGetEqualSharesAndTheNearerAxleMore) {
    std::vector<glm::vec2> offsets{{-1, 4}, {1, 4}, {-1, -2}, {1, -2}};
    std::vector<float> shares(4);
    // Balance needs front × 4 = rear × 2 with a sum of 6000: 2000 in front and 4000 behind, each
    // halved between left and right.
    distributeSprungMass(6000, offsets, shares);
    EXPECT_NEAR(shares[0], shares[1], 1e-2f);
    EXPECT_NEAR(shares[0], 1000, 0.5f) << "a third on the front axle, twice as far from the centre";
    EXPECT_NEAR(shares[2], 2000, 0.5f);
}

TEST(SprungMass, DegenerateLayoutsStillCarryTheMass) {
    struct Row {
        const char* what;
        std::vector<glm::vec2> offsets;
        std::vector<float> expected;
    };
    // In these layouts the wheels cannot balance about both axes independently. Along the line,
    // 750 × 1 matches 250 × 3; the coinciding pair sits off the centre and cannot balance at all,
    // so an equal split is expected.
    const Row rows[] = {
        {"one wheel", {{0, 0}}, {1000}},
        {"wheels in a line, balanced along it", {{0, 1}, {0, -3}}, {750, 250}},
        {"coinciding wheels share equally", {{0.5f, 0.5f}, {0.5f, 0.5f}}, {500, 500}},
    };
    for (const Row& r : rows) {
        std::vector<float> shares(r.offsets.size());
        distributeSprungMass(1000, r.offsets, shares);
        for (std::size_t i = 0; i < shares.size(); ++i)
            EXPECT_NEAR(shares[i], r.expected[i], 0.5f) << r.what;
    }
}

TEST(WheelFrictionCurve, RisesToTheExtremumFallsToTheAsymptoteAndStays) {
    // The peak of 1 is at slip 0.4 and the tail of 0.5 starts at slip 0.8, so the initial slope is
    // 1 / 0.4 = 2.5.
    const WheelFrictionCurve forward{0.4f, 1, 0.8f, 0.5f, 1};
    EXPECT_FLOAT_EQ(forward.evaluate(0), 0);
    EXPECT_FLOAT_EQ(forward.evaluate(0.2f), 0.5f) << "linear rise";
    EXPECT_FLOAT_EQ(forward.evaluate(-0.2f), 0.5f) << "sign ignored";
    EXPECT_FLOAT_EQ(forward.evaluate(0.4f), 1);
    EXPECT_FLOAT_EQ(forward.evaluate(0.6f), 0.75f) << "halfway down the smooth fall";
    EXPECT_FLOAT_EQ(forward.evaluate(0.8f), 0.5f);
    EXPECT_FLOAT_EQ(forward.evaluate(5), 0.5f);
    EXPECT_FLOAT_EQ(forward.slope(), 2.5f);
    EXPECT_FLOAT_EQ(forward.grip(0.1f), 1) << "before the extremum the tyre can give the peak";
    EXPECT_FLOAT_EQ(forward.grip(0.8f), 0.5f);

    WheelFrictionCurve icy = forward;
    // Stiffness scales the whole curve: the peak becomes 1 × 0.2 and the tail 0.5 × 0.2.
    icy.stiffness = 0.2f;
    EXPECT_FLOAT_EQ(icy.evaluate(0.4f), 0.2f);
    EXPECT_FLOAT_EQ(icy.grip(2), 0.1f);
}

} // namespace
} // namespace engine::test
