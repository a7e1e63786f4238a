/*
 * Checks the texture's copy of its pixels in main memory: addressing, rounding, versions, block
 * compression and sampling. Two row orders meet here, since texture coordinates count from the
 * bottom and image rows from the top, so texel (x, y) is image pixel (x, height - 1 - y). Many
 * tests write through one of the two and read through the other to pin that flip down. No GPU is
 * involved, so what would be uploaded is judged by comparing version numbers.
 */
#include "platform/render/texture.h"

#include "platform/media/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::test {
namespace {

// One step of an eight-bit channel, on the scale from 0 to 1.
constexpr float kStep = 1.0f / 255.0f;

// A tolerance of 0 asks for exact equality. That works for channels stored as 0 or 255, which read
// back as exactly 0 and 1.
void expectColour(glm::vec4 actual, glm::vec4 expected, float tolerance, const char* what) {
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(actual[c], expected[c], tolerance) << what << ", component " << c;
}

/// A picture with a smooth gradient and a hard edge, so that block compression has real work to do.
Image gradient(int w, int h) {
    // Both sides must be at least 2, because the ramps divide by w - 1 and h - 1. Red climbs from
    // 0 to 255 along x, green along y, and blue jumps from 40 to 200 at half the width.
    Image image = Image::filled(w, h, Rgba{});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                           Rgba{std::uint8_t(x * 255 / (w - 1)), std::uint8_t(y * 255 / (h - 1)),
                                std::uint8_t(x < w / 2 ? 40 : 200), 255});
    return image;
}

TEST(Texture, PixelZeroZeroIsTheBottomLeftOfTheImage) {
    auto texture = Texture::create(4, 3);
    texture->setPixel(0, 0, {1, 0, 0, 1});
    // With a height of 3 this is image row 3 - 1 - 2 = 0, the top one.
    texture->setPixel(3, 2, {0, 0, 1, 1});
    // Image rows run from the top, so the bottom-left texel is the last row's first pixel.
    EXPECT_EQ(texture->pixels().pixel(0, 2), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(texture->pixels().pixel(3, 0), (Rgba{0, 0, 255, 255}));
    expectColour(texture->getPixel(0, 0), {1, 0, 0, 1}, 0, "bottom-left");
    expectColour(texture->getPixel(1, 1), {1, 1, 1, 1}, 0, "a new texture is opaque white");

    Image picture = Image::filled(2, 2, Rgba{0, 0, 0, 255});
    picture.setPixel(0, 1, Rgba{0, 255, 0, 255}); // bottom row of the picture
    auto loaded = Texture::fromImage(picture);
    expectColour(loaded->getPixel(0, 0), {0, 1, 0, 1}, 0, "decoded picture, bottom-left");
}

TEST(Texture, SetPixelRoundsAndClampsToEightBits) {
    struct Case {
        const char* what;
        float in;
        std::uint8_t stored;
    };
    // Worked out: 0.5 × 255 = 127.5 is stored as 128, and 0.998 × 255 = 254.49 as 254. Cutting off
    // the fraction would give 127 for the first.
    const Case cases[] = {
        {"half rounds to nearest", 0.5f, 128}, {"above one clamps", 1.5f, 255}, {"negative clamps", -0.2f, 0},
        {"just under a step", 0.998f, 254},    {"exact step", 3 * kStep, 3},
    };
    auto texture = Texture::create(1, 1);
    for (const auto& c : cases) {
        texture->setPixel(0, 0, {c.in, c.in, c.in, 1});
        EXPECT_EQ(texture->pixels().pixel(0, 0).r, c.stored) << c.what;
        // Reading gives the stored step, not the float that was written: 0.5 comes back as 128 /
        // 255, about 0.502.
        EXPECT_NEAR(texture->getPixel(0, 0).r, c.stored / 255.0f, 1e-6) << c.what;
    }
}

TEST(Texture, CoordinatesOutsideWrapOrClamp) {
    auto texture = Texture::create(4, 1);
    // Reds of 0, 0.25, 0.5 and 0.75 are far enough apart after rounding to show which texel a read
    // found.
    for (int x = 0; x < 4; ++x)
        texture->setPixel(x, 0, {x / 4.0f, 0, 0, 1});
    // Writes do not wrap the way reads do; wrapped, this one would land on x = 3.
    texture->setPixel(7, 0, {1, 1, 1, 1}); // outside: ignored
    EXPECT_NEAR(texture->getPixel(5, 0).r, texture->getPixel(1, 0).r, 1e-6) << "repeat wraps";
    EXPECT_NEAR(texture->getPixel(-1, 0).r, texture->getPixel(3, 0).r, 1e-6) << "repeat wraps negatives";
    texture->setWrapMode(WrapMode::Clamp);
    EXPECT_NEAR(texture->getPixel(9, 0).r, texture->getPixel(3, 0).r, 1e-6) << "clamp holds the edge";
    // Clamping finds x = 0 with a red of 0, where wrapping would find x = 1 with 0.25.
    EXPECT_NEAR(texture->getPixel(-3, 0).r, 0, 1e-6);
}

TEST(Texture, BadPicturesAreRefusedAndSizesClamped) {
    Image broken;
    broken.width = 4;
    broken.height = 4;
    // A picture of this size needs 4 × 4 × 4 = 64 bytes.
    broken.rgba.resize(10); // too short for 4 × 4
    // A picture that cannot be used still gives a texture of one texel, so the result can be used
    // without a null check.
    auto fallback = Texture::fromImage(broken);
    EXPECT_EQ(fallback->width(), 1);
    EXPECT_EQ(fallback->height(), 1);

    auto texture = Texture::create(8, 8);
    texture->setPixel(0, 0, {1, 0, 0, 1});
    EXPECT_FALSE(texture->setPixels(broken));
    EXPECT_EQ(texture->width(), 8) << "a refused picture leaves the texture as it was";
    expectColour(texture->getPixel(0, 0), {1, 0, 0, 1}, 0, "kept texel");

    // Sizes below 1 are raised to 1, and the next line shows sizes above the limit lowered to
    // kMaxSize.
    EXPECT_EQ(Texture::create(0, -5)->width(), 1);
    EXPECT_EQ(Texture::create(1 << 20, 2)->width(), Texture::kMaxSize);
}

TEST(Texture, ChangesBumpTheVersionAndApplyMarksThemForUpload) {
    auto texture = Texture::create(2, 2);
    const auto applied = texture->appliedVersion();
    const auto before = texture->version();
    texture->setPixel(1, 1, {0, 0, 0, 1});
    EXPECT_GT(texture->version(), before);
    EXPECT_EQ(texture->appliedVersion(), applied) << "painting alone does not reach the GPU";
    texture->apply();
    EXPECT_EQ(texture->appliedVersion(), texture->version());
    // The new picture has another size than the texture and is still accepted.
    EXPECT_TRUE(texture->setPixels(Image::filled(3, 3, Rgba{})));
    EXPECT_EQ(texture->appliedVersion(), texture->version()) << "a new picture is applied at once";
}

TEST(Texture, CompressedTextureReadsBackCloseToTheOriginal) {
    const Image original = gradient(64, 64);
    auto texture = Texture::fromImage(original);
    ASSERT_TRUE(texture->compress());
    EXPECT_TRUE(texture->isCompressed());
    // BC1 stores each block of 4 × 4 texels in 8 bytes: 16 × 16 blocks × 8 = 2048 bytes, half a
    // byte per texel.
    EXPECT_EQ(texture->byteSize(), 64u * 64u / 2u) << "only the BC1 blocks stay resident";

    // Single texel reads decode one block; they must agree with the full decode made later.
    double worst = 0;
    // Filled before the first call to pixels(), which decodes the whole picture; after that call
    // the reads could no longer show what decoding a single block gives.
    std::vector<glm::vec4> single;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const glm::vec4 c = texture->getPixel(x, y);
            single.push_back(c);
            // Row 63 - y, because the original counts its rows from the top.
            const Rgba o = original.pixel(x, 63 - y);
            worst = std::max({worst, double(std::abs(c.r * 255 - o.r)), double(std::abs(c.g * 255 - o.g)),
                              double(std::abs(c.b * 255 - o.b))});
        }
    EXPECT_LE(worst, 24.0) << "BC1 keeps every channel of a gradient within a tenth";
    EXPECT_EQ(texture->pixels().width, 64);
    EXPECT_GT(texture->byteSize(), 64u * 64u / 2u) << "the decoded copy now counts too";
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(single[std::size_t(y * 64 + x)], texture->getPixel(x, y)) << x << "," << y;
}

TEST(Texture, PaintingACompressedTextureUncompressesIt) {
    auto texture = Texture::fromImage(gradient(8, 8));
    ASSERT_TRUE(texture->compress());
    // Read before painting and in the same 4 × 4 block as the painted texel, so it would show
    // damage done to the rest of the block.
    const glm::vec4 neighbour = texture->getPixel(1, 0);
    texture->setPixel(0, 0, {1, 0, 1, 1});
    EXPECT_FALSE(texture->isCompressed());
    // Four bytes per texel again, 256 in all, against 32 as blocks.
    EXPECT_EQ(texture->byteSize(), 8u * 8u * 4u);
    expectColour(texture->getPixel(0, 0), {1, 0, 1, 1}, 0, "painted texel");
    expectColour(texture->getPixel(1, 0), neighbour, 0, "other texels keep their decoded values");
}

TEST(Texture, WritePixelsPlacesABlockByItsBottomLeftCornerAndCutsOffTheRest) {
    auto texture = Texture::create(4, 4);
    Image block = Image::filled(2, 2, Rgba{0, 0, 0, 255});
    block.setPixel(0, 1, Rgba{255, 0, 0, 255}); // the block's bottom-left
    block.setPixel(1, 0, Rgba{0, 255, 0, 255}); // its top-right
    // The block's second column would fall on x = 4, outside the texture, so only its left column
    // is written.
    texture->writePixels(3, 1, block);
    expectColour(texture->getPixel(3, 1), {1, 0, 0, 1}, 0, "bottom-left lands at (3, 1)");
    expectColour(texture->getPixel(3, 2), {0, 0, 0, 1}, 0, "top-left of the block");
    expectColour(texture->getPixel(0, 1), {1, 1, 1, 1}, 0, "the cut-off column does not wrap around");
    // The block covers -1 to 0 both ways, so a single texel of it meets the texture, at (0, 0).
    texture->writePixels(-1, -1, block);
    expectColour(texture->getPixel(0, 0), {0, 1, 0, 1}, 0, "only the block's top-right is inside");
}

// With a width of 2 the texel centres lie at u = 0.25 and 0.75. A u of 0.375 is a quarter of the
// way between them, hence a red of 0.25.
TEST(Texture, BilinearSamplesBetweenTexelCentres) {
    auto texture = Texture::create(2, 1);
    texture->setPixel(0, 0, {0, 0, 0, 1});
    texture->setPixel(1, 0, {1, 1, 1, 1});
    texture->setWrapMode(WrapMode::Clamp);
    EXPECT_NEAR(texture->getPixelBilinear(0.25f, 0.5f).r, 0, 1e-6) << "texel centre";
    EXPECT_NEAR(texture->getPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-6) << "half way between centres";
    EXPECT_NEAR(texture->getPixelBilinear(0.375f, 0.5f).r, 0.25f, 1e-6);
    texture->setWrapMode(WrapMode::Repeat);
    // A u of 0 lies half a texel left of the first centre. Repeat mixes the black texel there
    // equally with the white one from the far edge; clamp would give 0.
    EXPECT_NEAR(texture->getPixelBilinear(0.0f, 0.5f).r, 0.5f, 1e-6) << "repeat blends with the far edge";
}

} // namespace
} // namespace engine::test
