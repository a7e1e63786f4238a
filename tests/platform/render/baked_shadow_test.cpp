// The two shadow maps' layout: the baked map's tiles in their wrapping slots, read back through the one
// lookup matrix at the texel they were drawn at, and the moving casters' map fitted round them. A sun at
// 60° down towards +z over a town 2 km across.

#include "platform/render/baked_shadow.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

class BakedShadowTest : public ::testing::Test {
protected:
    static constexpr int kMap = 2048;
    const glm::vec3 sun =
        glm::normalize(glm::vec3(0, -std::sin(glm::radians(60.0f)), std::cos(glm::radians(60.0f))));
    const Bounds town{{0, 20, 0}, {1000, 20, 1000}};
    BakedShadowLayout layout = bakedShadowLayout(sun, town, kMap, 120);

    glm::vec2 lightXy(glm::vec3 world) const { return glm::vec2(layout.orientation * glm::vec4(world, 1)); }
    glm::ivec2 tileOf(glm::vec3 world) const {
        return glm::ivec2(glm::floor(lightXy(world) / layout.tileWorld));
    }
};

TEST_F(BakedShadowTest, ALookupReadsTheTexelItsTileWasDrawnAt) {
    const glm::vec3 points[] = {{0, 0, 0}, {37.5f, 2, -410}, {-900, 35, 880}, {512, 0, 512}, {-3, 1, -3}};
    for (const glm::vec3 p : points) {
        const glm::ivec2 tile = tileOf(p);
        // Where drawing the tile puts the point: its clip position through the slot's viewport.
        const glm::vec4 clip = layout.tileProjection(tile) * glm::vec4(p, 1);
        const glm::ivec4 slot = layout.slotTexels(tile);
        const glm::vec2 drawn = glm::vec2(slot) + (glm::vec2(clip) * 0.5f + 0.5f) * glm::vec2(slot.z, slot.w);
        // Where the lookup reads it: map units that wrap once per map.
        const glm::vec3 look = glm::vec3(layout.lookup() * glm::vec4(p, 1)) * 0.5f + 0.5f;
        const glm::vec2 read = glm::mod(glm::vec2(look) * float(kMap), float(kMap));
        EXPECT_NEAR(read.x, drawn.x, 0.02f) << p.x << " " << p.z;
        EXPECT_NEAR(read.y, drawn.y, 0.02f) << p.x << " " << p.z;
        EXPECT_NEAR(look.z, clip.z * 0.5f + 0.5f, 1e-4f) << "the same depth";
        EXPECT_GT(look.z, 0.0f);
        EXPECT_LT(look.z, 1.0f) << "every static depth fits";
    }
}

TEST_F(BakedShadowTest, NeighbouringTilesKeepSlotsApartAndWrapRound) {
    EXPECT_EQ(BakedShadowLayout::slot({0, 0}), 0);
    EXPECT_EQ(BakedShadowLayout::slot({3, 0}), 3);
    EXPECT_EQ(BakedShadowLayout::slot({4, 0}), 0) << "four tiles on, the same slot";
    EXPECT_EQ(BakedShadowLayout::slot({-1, 0}), 3) << "left of 0, the last column";
    EXPECT_EQ(BakedShadowLayout::slot({0, -1}), 12);
    // Four by four tiles all have slots of their own.
    std::vector<int> seen;
    for (int y = -2; y < 2; ++y)
        for (int x = -2; x < 2; ++x)
            seen.push_back(BakedShadowLayout::slot({x, y}));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
}

TEST_F(BakedShadowTest, TheTilesOverAViewAreAtMostFourAcrossRoundTheEye) {
    const float t = layout.tileWorld;
    const struct {
        const char* what;
        glm::vec2 low, high, eye;
        glm::ivec2 first, last;
    } cases[] = {
        {"within one tile", {0.2f * t, 0.2f * t}, {0.8f * t, 0.7f * t}, {0.5f * t, 0.5f * t}, {0, 0}, {0, 0}},
        {"across a corner", {-0.5f * t, -0.5f * t}, {0.5f * t, 0.5f * t}, {0, 0}, {-1, -1}, {0, 0}},
        {"six wide, the eye at the low end",
         {0, 0},
         {5.5f * t, 0.5f * t},
         {0.1f * t, 0.1f * t},
         {0, 0},
         {3, 0}},
        {"six wide, the eye at the high end",
         {0, 0},
         {5.5f * t, 0.5f * t},
         {5.4f * t, 0.1f * t},
         {2, 0},
         {5, 0}},
        {"six wide, the eye in the middle",
         {0, 0},
         {5.5f * t, 0.5f * t},
         {2.5f * t, 0.1f * t},
         {1, 0},
         {4, 0}},
    };
    for (const auto& c : cases) {
        const TileRange r = layout.tilesOver(c.low, c.high, c.eye);
        EXPECT_EQ(r.first, c.first) << c.what;
        EXPECT_EQ(r.last, c.last) << c.what;
    }
    // The window lookups may use lies inside the tiles, a texel in from their edges.
    const glm::vec4 window = layout.lookupWindow({{-1, -1}, {0, 0}});
    const float lap = float(kMap) * layout.texelWorld;
    EXPECT_NEAR(window.x * lap, -t + layout.texelWorld, 1e-3f);
    EXPECT_NEAR(window.z * lap, t - layout.texelWorld, 1e-3f);
}

TEST_F(BakedShadowTest, TheMovingMapHoldsItsCastersAtAPowerOfTwoTexel) {
    const Bounds coach = layout.lightBounds({{10, 2, 30}, {1.3f, 1.8f, 6}});
    const glm::vec2 view(-500, 500);
    const MovingShadowFit fit =
        fitMovingShadow(layout.orientation, coach, glm::vec2(view.x), glm::vec2(view.y), 1024, 0.05f);
    const float power = std::log2(fit.texelWorld);
    EXPECT_FLOAT_EQ(power, std::round(power));
    EXPECT_LE(fit.texelWorld * 1022, 2 * 12.1f) << "no coarser than the coach needs";
    EXPECT_LE(fit.low.x, coach.min().x);
    EXPECT_LE(fit.low.y, coach.min().y);
    EXPECT_GE(fit.high.x, coach.max().x);
    EXPECT_GE(fit.high.y, coach.max().y);
    EXPECT_TRUE(fit.mayBeShadowed(layout.lightBounds({{10, 0, 34}, {20, 0.1f, 20}}))) << "the road under it";
    EXPECT_FALSE(fit.mayBeShadowed(layout.lightBounds({{80, 0, 30}, {5, 5, 5}})))
        << "a house far to the side";
    // Moved a little, the texel and its grid stay: the shadow's edges do not swim.
    const Bounds moved = layout.lightBounds({{10.3f, 2, 30.2f}, {1.3f, 1.8f, 6}});
    const MovingShadowFit next =
        fitMovingShadow(layout.orientation, moved, glm::vec2(view.x), glm::vec2(view.y), 1024, 0.05f);
    EXPECT_EQ(next.texelWorld, fit.texelWorld);
    const glm::vec2 shift = (next.low - fit.low) / fit.texelWorld;
    EXPECT_NEAR(shift.x, std::round(shift.x), 1e-3f);
    EXPECT_NEAR(shift.y, std::round(shift.y), 1e-3f);
}

} // namespace
} // namespace engine
