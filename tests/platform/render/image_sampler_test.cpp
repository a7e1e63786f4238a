/*
 * Checks blitImage against two references: the source image itself and a separate sample call at
 * each destination texel. A generated pattern goes in through a SampleSource, which holds a
 * pointer to the image along with the filter and wrap mode, so the image has to outlive it.
 * Untinted blits at the source size must match byte for byte, while tinted and enlarged ones are
 * checked at a few chosen texels.
 */
#include "platform/render/image_sampler.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {
namespace {

/// Texels that differ from each neighbour, so that any weight given to the wrong one shows.
Image stripes(int width, int height) {
    // Red flips between 0 and 255 with each column and blue with each row, so even a small wrong
    // weight moves a byte. Texel (1, 0), for example, is {255, 37, 255, 254}.
    Image image = Image::filled(width, height, Rgba{0, 0, 0, 0});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           Rgba{std::uint8_t(x % 2 ? 255 : 0), std::uint8_t((x * 37 + y * 11) % 256),
                                std::uint8_t(y % 2 ? 0 : 255), std::uint8_t(255 - x % 256)});
    return image;
}

TEST(ImageSampler, ABlitAtTheSourceSizeIsTheSourceTexelForTexel) {
    struct Case {
        int width, height;
        FilterMode filter;
        WrapMode wrap;
    };
    const Case cases[] = {
        {1, 1, FilterMode::Bilinear, WrapMode::Clamp},
        {7, 3, FilterMode::Bilinear, WrapMode::Repeat},
        {7, 3, FilterMode::Point, WrapMode::Clamp},
        {8192, 2, FilterMode::Bilinear, WrapMode::Repeat}, // the largest side a picture may have
        {4099, 1, FilterMode::Bilinear, WrapMode::Clamp},
        {3, 8191, FilterMode::Point, WrapMode::Repeat},
    };
    for (const Case& c : cases) {
        const Image source = stripes(c.width, c.height);
        const SampleSource from{&source, c.filter, c.wrap};
        const Image blit = blitImage(from, c.width, c.height, glm::vec4(1.0f));
        // What the sampler gives at every destination texel's centre, written as the blit writes it.
        Image sampled = Image::filled(c.width, c.height, Rgba{0, 0, 0, 0});
        // The sampler's vertical coordinate starts at the image's last row, hence the flipped row:
        // with height 3, y = 0 is stored in row 2.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                sampled.setPixel(x, c.height - 1 - y,
                                 toRgba(sample(from, (float(x) + 0.5f) / float(c.width),
                                               (float(y) + 0.5f) / float(c.height))));
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(blit.rgba, sampled.rgba) << what;
        EXPECT_EQ(blit.rgba, source.rgba) << what;
    }
}

TEST(ImageSampler, ATintedOrResizedBlitStillSamples) {
    const Image source = stripes(4, 2);
    const SampleSource from{&source, FilterMode::Point, WrapMode::Clamp};
    const Image half = blitImage(from, 4, 2, glm::vec4(0.5f, 1, 1, 1));
    // 255 × 0.5 is 127.5, so 128 also pins rounding rather than truncation.
    EXPECT_EQ(half.pixel(1, 0).r, 128) << "the red of a 255 texel halved";
    const Image wide = blitImage(from, 8, 2, glm::vec4(1.0f));
    // Destination x = 2 has its centre at 2.5 / 8 × 4 = 1.25 in source texels, which is texel 1; x
    // = 1 falls at 0.75, still texel 0.
    EXPECT_EQ(wide.pixel(2, 0).r, 255) << "each source texel twice across";
    EXPECT_EQ(wide.pixel(1, 0).r, 0);
}

} // namespace
} // namespace engine::test
