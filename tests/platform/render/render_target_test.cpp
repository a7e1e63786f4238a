/*
 * Tests copying textures through render targets on the null backend, so no window or GPU is
 * needed. A texture is blitted into a target, the target is made active, and readPixels brings its
 * texels back into a texture the test can inspect. The order matters, since readPixels works only
 * on the active target. Misuse is expected to leave a message in the log. The pool test runs a
 * whole engine instead, because idle targets are freed by the passing of frames.
 */
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class RenderTargets : public ::testing::Test {
protected:
    Log log;
    // Declared after the log it is created with, so it is destroyed first and the log outlives it.
    std::unique_ptr<Renderer> renderer = Renderer::createNull(log);

    /// Copies `texture` through a temporary target and reads it back, the way the livery painter
    /// takes the colour key of a livery.
    std::shared_ptr<Texture> roundTrip(const Texture& texture, const Material* material = nullptr) {
        auto target = renderer->getTemporary(texture.width(), texture.height());
        renderer->blit(texture, *target, material);
        const auto previous = renderer->activeTarget();
        renderer->setActiveTarget(target);
        auto copy = Texture::create(texture.width(), texture.height());
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which this
        // function cannot do.
        EXPECT_TRUE(renderer->readPixels(*copy, {0, 0, texture.width(), texture.height()}));
        copy->apply();
        // The earlier target becomes active again before the temporary one is released, so the
        // renderer is not left pointing at a target the pool may give to someone else.
        renderer->setActiveTarget(previous);
        renderer->releaseTemporary(target);
        return copy;
    }
};

TEST_F(RenderTargets, SameSizeBlitAndReadBackKeepEveryTexel) {
    auto livery = Texture::create(5, 3);
    // Alpha varies from 0.2 to 1 along with the colours, so a blit that blended with the target
    // instead of copying would show. The test compares stored bytes, so the rounding of values
    // such as 0.25 does not matter.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            livery->setPixel(x, y, {x / 4.0f, y / 2.0f, (x * y % 3) / 2.0f, (x + 1) / 5.0f});
    // Set after the loop, which would leave black at this corner.
    livery->setPixel(0, 0, {1, 0, 0, 1});
    const auto copy = roundTrip(*livery);
    EXPECT_EQ(copy->pixels().rgba, livery->pixels().rgba);
    EXPECT_EQ(copy->getPixel(0, 0), glm::vec4(1, 0, 0, 1)) << "the colour key is the bottom-left texel";
    EXPECT_EQ(renderer->activeTarget(), nullptr) << "the previous (no) target is active again";
}

TEST_F(RenderTargets, CompressedLiveryGivesTheColourKeyOfItsDecodedTexels) {
    // A picture of one colour gives each BC1 block a single colour to store, and pure red fits its
    // 5-6-5 endpoints without loss.
    auto livery = Texture::fromImage(Image::filled(16, 16, Rgba{255, 0, 0, 255}));
    ASSERT_TRUE(livery->compress());
    const auto copy = roundTrip(*livery);
    EXPECT_EQ(copy->getPixel(0, 0), glm::vec4(1, 0, 0, 1)) << "pure red survives BC1 exactly";
}

TEST_F(RenderTargets, ScaledBlitFiltersLikeTheGpu) {
    // Two texels, black and white, drawn over four: texel centres of the target fall at a quarter and
    // three quarters between the source's centres, and clamp at the edges.
    auto source = Texture::create(2, 1);
    source->setPixel(0, 0, {0, 0, 0, 1});
    source->setPixel(1, 0, {1, 1, 1, 1});
    // Under repeat, the first bilinear sample would take a quarter of its value from the white
    // texel at the other end and give 64 instead of 0.
    source->setWrapMode(WrapMode::Clamp);
    struct Case {
        const char* what;
        FilterMode filter;
        std::uint8_t expected[4];
    };
    // Target centres fall at source positions -0.25, 0.25, 0.75 and 1.25, counted from the first
    // texel's centre. Clamped and mixed, that is 0, 63.75, 191.25 and 255, rounded to the bytes
    // below. Point filtering takes the nearest texel: two black, then two white.
    const Case cases[] = {
        {"bilinear", FilterMode::Bilinear, {0, 64, 191, 255}},
        {"point", FilterMode::Point, {0, 0, 255, 255}},
    };
    for (const auto& c : cases) {
        source->setFilterMode(c.filter);
        auto target = renderer->getTemporary(4, 1);
        renderer->blit(*source, *target);
        renderer->setActiveTarget(target);
        auto read = Texture::create(4, 1);
        ASSERT_TRUE(renderer->readPixels(*read, {0, 0, 4, 1}));
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(read->pixels().pixel(x, 0).r, c.expected[x]) << c.what << ", texel " << x;
        renderer->releaseTemporary(target);
    }
}

TEST_F(RenderTargets, BlitWithAMaterialTintsByItsColour) {
    auto white = Texture::fromImage(Image::filled(2, 2, Rgba{255, 255, 255, 255}));
    Material tint(ShaderKind::Unlit);
    tint.setColor({0.5f, 1, 0, 1});
    const auto copy = roundTrip(*white, &tint);
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(copy->pixels().pixel(1, 1), (Rgba{128, 255, 0, 255}));
}

TEST_F(RenderTargets, BlitBetweenTargetsCarriesTheTexels) {
    auto source = Texture::fromImage(Image::filled(3, 3, Rgba{10, 20, 30, 255}));
    auto first = RenderTexture::create(3, 3, 0);
    auto second = RenderTexture::create(3, 3, 0);
    renderer->blit(*source, *first);
    renderer->blit(*first, *second);
    // Blitting a target onto itself is refused with a message. The read below also shows that its
    // texels are left intact.
    renderer->blit(*second, *second);
    EXPECT_TRUE(log.contains("same render target"));
    renderer->setActiveTarget(second);
    auto read = Texture::create(3, 3);
    ASSERT_TRUE(renderer->readPixels(*read, {0, 0, 3, 3}));
    EXPECT_EQ(read->pixels().pixel(2, 2), (Rgba{10, 20, 30, 255}));
}

TEST_F(RenderTargets, ReadPixelsNeedsAnActiveTargetAndCutsTheRectangleToIt) {
    auto read = Texture::create(4, 4);
    // Nothing has been made active yet, so the read fails and leaves `read` as it was created.
    EXPECT_FALSE(renderer->readPixels(*read, {0, 0, 4, 4}));
    EXPECT_TRUE(log.contains("no active render target"));

    auto source = Texture::create(2, 2);
    source->setPixel(0, 0, {1, 0, 0, 1});
    source->setPixel(1, 1, {0, 0, 1, 1});
    auto target = renderer->getTemporary(2, 2);
    renderer->blit(*source, *target);
    renderer->setActiveTarget(target);
    // Asking for (-1, -1, 4, 4) reads the 2 × 2 that exists and puts it where it would be: at (1, 1).
    ASSERT_TRUE(renderer->readPixels(*read, {-1, -1, 4, 4}, {0, 0}));
    // The target's texel (0, 0) is one step in from the requested corner at -1, hence (1, 1); its
    // (1, 1) lands on (2, 2) in the same way.
    EXPECT_EQ(read->getPixel(1, 1), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(read->getPixel(2, 2), glm::vec4(0, 0, 1, 1));
    // A new texture starts out white, so a texel that still reads 1 was not touched.
    EXPECT_EQ(read->getPixel(0, 0), glm::vec4(1)) << "texels outside the target are not written";
    EXPECT_EQ(read->getPixel(3, 3), glm::vec4(1));
}

TEST(RenderTargetPool, ReusesFreeTargetsOfTheSameSizeAndFreesIdleOnes) {
    Engine engine;
    auto& renderer = engine.provide(Renderer::createNull(engine.log()));
    auto a = renderer.getTemporary(64, 32);
    auto b = renderer.getTemporary(64, 32);
    EXPECT_NE(a, b) << "a target in use is never handed out twice";
    renderer.releaseTemporary(a);
    EXPECT_EQ(renderer.getTemporary(64, 32), a);
    // The returned pointers are dropped here and on the next line, yet both targets still count as
    // in use: only releaseTemporary gives one back.
    EXPECT_NE(renderer.getTemporary(32, 64), a) << "another size gets another target";
    EXPECT_EQ(renderer.getTemporary(64, 32, 24)->depthBits(), 24);
    // The four are a, b, the 32 × 64 one and the one with 24 depth bits. Handing out a again added
    // none.
    EXPECT_EQ(renderer.temporaryCount(), 4u);

    renderer.releaseTemporary(b);
    // The engine's frames age the free targets. b must survive 299 of them and be gone after 304,
    // so the limit lies between the two.
    engine.runFrames(299);
    EXPECT_EQ(renderer.temporaryCount(), 4u) << "kept for a while after release";
    engine.runFrames(5);
    EXPECT_EQ(renderer.temporaryCount(), 3u) << "the idle one is freed, the ones in use stay";

    // A target from elsewhere is reported in the log.
    renderer.releaseTemporary(RenderTexture::create(4, 4));
    EXPECT_TRUE(engine.log().contains("did not come from getTemporary"));
}

} // namespace
} // namespace engine::test
