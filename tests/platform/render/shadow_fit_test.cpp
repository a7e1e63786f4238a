// The sun's shadow map for one view: which casters can darken a pixel in view, which surfaces can find a
// shadow at all, and which texels the lookups can read. A camera 2 m above the ground looking along +z
// under a sun straight overhead, so the view's outline from the sun is the ground it looks over.

#include "platform/render/render_view.h"
#include "platform/render/shadow_fit.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace engine {
namespace {

class ShadowFitTest : public ::testing::Test {
protected:
    static constexpr int kMap = 2048;
    RenderView view;
    ShadowFit fit;

    void SetUp() override {
        view.eye = {0, 2, 0};
        view.view = glm::translate(glm::mat4(1), -view.eye);
        view.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f);
        view.shadowDistance = 120;
        view.sun.direction = {0, -1, 0};
        view.sun.shadowBias = 0.05f;
        fit = fitShadow(view, kMap);
    }
    static Bounds box(glm::vec3 centre, float half = 0.5f) { return {centre, glm::vec3(half)}; }
    glm::vec2 texelOf(glm::vec3 world) const {
        const glm::vec4 clip = fit.viewProjection * glm::vec4(world, 1);
        return (glm::vec2(clip) * 0.5f + 0.5f) * float(kMap);
    }
    bool inTexels(glm::vec2 t) const {
        return t.x >= float(fit.texels.x) && t.x <= float(fit.texels.x + fit.texels.z) &&
               t.y >= float(fit.texels.y) && t.y <= float(fit.texels.y + fit.texels.w);
    }
};

TEST_F(ShadowFitTest, CastersCountWhereTheirShadowCanReachALookupInView) {
    // The near plane's edge of the outline lies 0.3 m ahead of the eye, across the line of sight.
    const float edge = 0.3f - 0.5f;
    const struct {
        const char* what = nullptr;
        Bounds caster;
        bool counts = false;
    } cases[] = {
        {"in view", box({0, 5, 30}), true},
        {"far ahead on the line of sight", box({0, 5, 600}), true},
        {"behind the eye", box({0, 5, -60}), false},
        {"behind the eye, within the lookups' reach of the view", box({0, 5, edge - 0.5f * fit.reach}), true},
        {"behind the eye, past the reach", box({0, 5, edge - 2.0f * fit.reach}), false},
        {"far to the side of the view", box({900, 5, 30}), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fit.mayShadow(c.caster), c.counts) << c.what;
}

TEST_F(ShadowFitTest, SurfacesBeyondTheMapFindNoShadow) {
    EXPECT_TRUE(fit.mayBeShadowed(box({0, 0, 20})));
    EXPECT_TRUE(fit.mayBeShadowed(box({0, 0, 100}, 60))) << "reaching into the map";
    EXPECT_FALSE(fit.mayBeShadowed(box({0, 0, 900})));
    EXPECT_FALSE(fit.mayBeShadowed(box({-900, 0, 20})));
}

TEST_F(ShadowFitTest, TheTexelsDrawnHoldEveryLookupInViewAndLeaveOutWhatIsBehind) {
    EXPECT_GE(fit.texels.x, 0);
    EXPECT_GE(fit.texels.y, 0);
    EXPECT_LE(fit.texels.x + fit.texels.z, kMap);
    EXPECT_LE(fit.texels.y + fit.texels.w, kMap);
    for (const glm::vec3 seen : {glm::vec3(0, 0, 1), glm::vec3(0, 0, 60), glm::vec3(-60, 0, 110)})
        EXPECT_TRUE(inTexels(texelOf(seen))) << seen.x << ", " << seen.z;
    EXPECT_FALSE(inTexels(texelOf({0, 0, -40}))) << "behind the eye";
    EXPECT_LT(double(fit.texels.z) * fit.texels.w, 0.8 * kMap * kMap) << "the map's part behind is left out";
}

} // namespace
} // namespace engine
