// The same blits on the GPU and on the CPU (the null backend): the livery painter's colour key must
// not depend on whether a window is open.
#include "gl_fixture.h"

#include "platform/render/material.h"
#include "platform/render/null_backend.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"

#include <cstdlib>

namespace engine::test {
namespace {

// A linear congruential generator, so a seed gives the same picture on every run and a failure can
// be repeated. The unsigned arithmetic wraps around, which is well defined. The byte is taken from
// the top of the state because the low bits of such a generator repeat after short periods. Alpha
// is noise as well.
Image noise(int w, int h, std::uint32_t seed) {
    Image image = Image::filled(w, h, Rgba{});
    for (auto& byte : image.rgba) {
        seed = seed * 1664525u + 1013904223u;
        byte = std::uint8_t(seed >> 24);
    }
    return image;
}

/// Largest difference of any channel between the two pictures, in 8-bit steps.
int largestDifference(const Image& a, const Image& b) {
    // The loop runs over the size of `a`, so `b` must hold at least as many bytes.
    int worst = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        worst = std::max(worst, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return worst;
}

class GlBlit : public GlFixture {
protected:
    NullBackend cpu;

    Image onGpu(const Texture& source, glm::ivec2 size, const Material* material) {
        auto target = renderer->getTemporary(size.x, size.y);
        renderer->blit(source, *target, material);
        // The pixels are read before the target goes back to the pool, which may hand it out
        // again.
        auto read = renderer->backend().readPixels(*target, {0, 0, size.x, size.y});
        renderer->releaseTemporary(target);
        return read;
    }
    Image onCpu(const Texture& source, glm::ivec2 size, const Material* material) {
        RenderTexture target(size.x, size.y, 0);
        cpu.blit(BlitSource{&source, nullptr}, target, material);
        return cpu.readPixels(target, {0, 0, size.x, size.y});
    }
};

TEST_F(GlBlit, GpuAndCpuGiveTheSameTexels) {
    Material tint(ShaderKind::Unlit);
    tint.setColor({0.5f, 0.25f, 1, 0.75f});
    struct Case {
        const char* what;
        glm::ivec2 size;
        bool compressed;
        const Material* material;
        int tolerance; ///< 8-bit steps
    };
    const Case cases[] = {
        {"same size", {61, 47}, false, nullptr, 1},
        {"same size, tinted by a material", {61, 47}, false, &tint, 1},
        {"BC1, uploaded as blocks", {64, 48}, true, nullptr, 1},
        {"BC1 with a height that is no multiple of 4", {62, 46}, true, nullptr, 1},
    };
    for (const auto& c : cases) {
        auto source = Texture::fromImage(noise(c.size.x, c.size.y, 7));
        // Texels at the border are clamped, so no sample there can mix in the opposite edge.
        source->setWrapMode(WrapMode::Clamp);
        if (c.compressed) {
            ASSERT_TRUE(source->compress());
        }
        const Image gpu = onGpu(*source, c.size, c.material);
        const Image cpuImage = onCpu(*source, c.size, c.material);
        ASSERT_EQ(gpu.width, c.size.x) << c.what;
        EXPECT_LE(largestDifference(gpu, cpuImage), c.tolerance) << c.what;
        // The colour key: the bottom-left texel of the read-back.
        auto key = Texture::create(c.size.x, c.size.y);
        key->writePixels(0, 0, gpu);
        for (int ch = 0; ch < 3; ++ch) {
            // The expectation is read from the source after compression, so what BC1 loses is
            // already in it. A red of 100/255 under the 0.5 tint must come back as about 50/255,
            // give or take one step.
            const float expected = source->getPixel(0, 0)[ch] * (c.material ? tint.color()[ch] : 1);
            EXPECT_NEAR(key->getPixel(0, 0)[ch], expected, 1.0f / 255) << c.what;
        }
    }
}

TEST_F(GlBlit, ScaledBlitsFilterAlikeWithinTwoSteps) {
    auto source = Texture::fromImage(noise(40, 30, 11));
    source->setWrapMode(WrapMode::Clamp);
    // One size enlarges 40 × 30 and the other shrinks it, neither by a whole factor, so samples
    // fall between texels.
    for (const glm::ivec2 size : {glm::ivec2(97, 61), glm::ivec2(17, 13)}) {
        const int worst = largestDifference(onGpu(*source, size, nullptr), onCpu(*source, size, nullptr));
        EXPECT_LE(worst, 2) << size.x << "x" << size.y;
        // The difference goes into the test report even when the test passes.
        RecordProperty("worst_" + std::to_string(size.x), worst);
    }
}

} // namespace
} // namespace engine::test
