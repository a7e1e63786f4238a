// The 3D view's scale following the frame's work: down when frames run over their budget, as far as the
// overshoot asks but no further than a fifth in one look, up a step at a time when they run well under it,
// and never out of its bounds. Budget 1/60 s; a look every kFramesPerLook frames.

#include "platform/render/dynamic_resolution.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kBudget = 1.0f / 60.0f;

/// One look's worth of frames, each of `work` seconds; the scale after them.
float look(DynamicResolution& d, float work) {
    float scale = d.scale();
    for (int i = 0; i < DynamicResolution::kFramesPerLook; ++i)
        scale = d.frame(work);
    return scale;
}

TEST(DynamicResolution, TheScaleFollowsTheWorkWithinItsBounds) {
    DynamicResolution d;
    d.setBounds(0.35f, 0.5f);
    d.setBudget(kBudget);
    d.reset();
    ASSERT_FLOAT_EQ(d.scale(), 0.5f) << "it starts at the highest";
    // clang-format off
    const struct { const char* what; float work; float after; } looks[] = {
        {"on budget: it stays",                         kBudget,          0.5f},
        {"just over the margin: down a step",           kBudget * 1.1f,   0.45f},
        {"twice the budget: down to the lowest bound",  kBudget * 2,      0.35f},
        {"still over: the lowest bound holds",          kBudget * 2,      0.35f},
        {"well under: up a step",                       kBudget * 0.5f,   0.4f},
        {"under, but within the margin: it stays",      kBudget * 0.9f,   0.4f},
        {"well under again",                            kBudget * 0.5f,   0.45f},
        {"and again",                                   kBudget * 0.5f,   0.5f},
        {"the highest bound holds",                     kBudget * 0.5f,   0.5f},
    };
    // clang-format on
    for (const auto& l : looks)
        EXPECT_NEAR(look(d, l.work), l.after, 1e-4f) << l.what;
}

TEST(DynamicResolution, OneLookDropsAFifthAtMostAndFramesInBetweenChangeNothing) {
    DynamicResolution d;
    d.setBounds(0.25f, 1);
    d.setBudget(kBudget);
    d.reset();
    for (int i = 0; i + 1 < DynamicResolution::kFramesPerLook; ++i)
        EXPECT_FLOAT_EQ(d.frame(kBudget * 10), 1) << "no look before the frames are in";
    EXPECT_NEAR(d.frame(kBudget * 10), 0.8f, 1e-4f) << "ten times the budget, a fifth down";
    EXPECT_FLOAT_EQ(d.frame(0), 0.8f) << "a frame of no work is not counted";
    d.setBounds(0.25f, 0.6f);
    EXPECT_FLOAT_EQ(d.scale(), 0.6f) << "bounds lowered below the scale pull it in";
}

} // namespace
} // namespace engine
