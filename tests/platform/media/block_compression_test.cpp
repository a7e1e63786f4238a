#include "platform/media/block_compression.h"

#include "platform/media/test_images.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

int channelError(Rgba a, Rgba b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

// Far from the 5/6-bit endpoint grid: only the single-colour table brings it back within one step.
constexpr Rgba kOlive{128, 130, 28, 255};

int largestErrorOf(const Image& a, const Image& b) {
    int worst = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            worst = std::max(worst, channelError(a.pixel(x, y), b.pixel(x, y)));
    return worst;
}

Image roundTrip(const Image& image) {
    return decompressBc1(compressBc1(image), image.width, image.height);
}

TEST(Bc1, SmoothAndLiveryPicturesKeepTheirDetail) {
    const Image smooth = test::makeSmoothImage(64, 64);
    const std::vector<std::uint8_t> blocks = compressBc1(smooth);
    EXPECT_EQ(blocks.size(), 64u * 64u / 2u) << "BC1 is half a byte per pixel";
    EXPECT_GT(test::psnr(smooth, decompressBc1(blocks, 64, 64)), 30.0);
    // Hard edges and lettering: every block of the four-colour mode, and the picture well kept.
    const Image livery = test::makeLiveryImage(256, 128);
    const Image decoded = roundTrip(livery);
    EXPECT_GT(test::psnr(livery, decoded), 35.0);
    for (std::size_t i = 3; i < decoded.rgba.size(); i += 4)
        ASSERT_EQ(decoded.rgba[i], 255) << "pixel " << i / 4 << " decodes transparent: a three-colour block";
}

TEST(Bc1, SolidColoursOnThe565GridComeBackExactly) {
    // Channel values that 5/6-bit endpoints widen to exactly; a company colour chosen from them survives.
    const Rgba colours[] = {
        {0, 0, 0, 255},       // black
        {255, 255, 255, 255}, // white
        {255, 0, 0, 255},     // pure red
        {0, 255, 0, 255},     // pure green
        {0, 0, 255, 255},     // pure blue
        {206, 32, 41, 255},   // a deep red: 25<<3|25>>2, 8<<2|8>>4, 5<<3|5>>2
        {132, 130, 132, 255}, // mid grey
    };
    for (const Rgba colour : colours) {
        const Image decoded = roundTrip(Image::filled(8, 8, colour));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(decoded.pixel(x, y), colour)
                    << int(colour.r) << "," << int(colour.g) << "," << int(colour.b);
    }
}

TEST(Bc1, AnySolidColourComesBackWithinOneStep) {
    // The single-colour tables reach every 8-bit value through the 1/3 point to within one step; a block
    // of faint noise around a colour (a flat panel out of a JPEG file) is written as its mean the same way.
    for (int value = 0; value < 256; ++value) {
        const auto v = std::uint8_t(value);
        for (const Rgba colour :
             {Rgba{v, 0, 0, 255}, Rgba{0, v, 0, 255}, Rgba{0, 0, v, 255}, Rgba{v, v, v, 255}})
            ASSERT_LE(channelError(roundTrip(Image::filled(4, 4, colour)).pixel(1, 2), colour), 1)
                << "value " << value;
    }
    Image noisy = Image::filled(4, 4, kOlive);
    for (int i = 0; i < 16; i += 3)
        noisy.setPixel(i % 4, i / 4, Rgba{129, 131, 30, 255});
    noisy.setPixel(3, 3, Rgba{126, 128, 27, 255});
    EXPECT_LE(largestErrorOf(roundTrip(noisy), noisy), 3);
}

TEST(Bc1, OddSizesPadFromTheLastRowAndColumn) {
    // The olive survives a flat block to within one step, but not a block that padding has mixed with
    // another colour: so a wrong padding shows in the edge blocks.
    Image picture = Image::filled(5, 3, Rgba{255, 0, 0, 255});
    for (int y = 0; y < 3; ++y)
        picture.setPixel(4, y, kOlive);
    const std::vector<std::uint8_t> blocks = compressBc1(picture);
    ASSERT_EQ(blocks.size(), 2 * kBc1BlockBytes);
    const Image decoded = decompressBc1(blocks, 5, 3);
    ASSERT_EQ(decoded.width, 5);
    ASSERT_EQ(decoded.height, 3);
    EXPECT_LE(largestErrorOf(decoded, picture), 1);

    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{3, 7}, std::pair{9, 5}, std::pair{6, 2}}) {
        const Image solid = Image::filled(width, height, kOlive);
        EXPECT_EQ(compressBc1(solid).size(), bc1Size(width, height));
        EXPECT_LE(largestErrorOf(roundTrip(solid), solid), 1) << width << " x " << height;
    }
}

// Blocks are encoded four side by side at once: each must land in its own place whatever the width (a
// strip cut short by the right edge, a last row cut short by the bottom), and a block must come out the
// same whichever neighbours share its strip.
TEST(Bc1, EveryBlockKeepsItsPlaceAndItsCodeInsideAStrip) {
    // Colours on the 5:6:5 grid, one per block, so each block comes back exactly.
    const auto colourOf = [](int bx, int by) {
        const int n = bx * 7 + by * 13;
        return Rgba{std::uint8_t(((n * 5) % 32) << 3 | ((n * 5) % 32) >> 2),
                    std::uint8_t(((n * 11) % 64) << 2 | ((n * 11) % 64) >> 4),
                    std::uint8_t(((n * 3) % 32) << 3 | ((n * 3) % 32) >> 2), 255};
    };
    for (const auto& [width, height] :
         {std::pair{4, 4}, std::pair{12, 4}, std::pair{16, 8}, std::pair{20, 6}, std::pair{36, 9}}) {
        Image picture = Image::filled(width, height, Rgba{});
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, colourOf(x / 4, y / 4));
        EXPECT_EQ(roundTrip(picture).rgba, picture.rgba) << width << " x " << height;
    }

    // A two-colour edge, put in each of the four places of a strip among different neighbours.
    Image block = Image::filled(4, 4, Rgba{});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            block.setPixel(x, y, x + y < 3 ? Rgba{200, 30, 40, 255} : Rgba{20, 90, 220, 255});
    std::vector<std::uint8_t> expected;
    for (int place = 0; place < 4; ++place) {
        Image strip = test::makeSmoothImage(16, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                strip.setPixel(place * 4 + x, y, block.pixel(x, y));
        const std::vector<std::uint8_t> blocks = compressBc1(strip);
        const std::vector<std::uint8_t> code(blocks.begin() + place * 8, blocks.begin() + place * 8 + 8);
        if (expected.empty())
            expected = code;
        EXPECT_EQ(code, expected) << "place " << place;
    }
    EXPECT_LE(largestErrorOf(decompressBc1(expected, 4, 4), block), 4)
        << "each colour within the grid's rounding";
}

TEST(Bc1, TexelsKeepTheirPlaceInsideTheBlock) {
    // Four greys that black and white endpoints give exactly (0, 85, 170, 255), laid out so that every
    // row and column holds each index once: a mixed-up bit order or row order shows at once.
    const std::uint8_t greys[] = {0, 85, 170, 255};
    Image picture = Image::filled(4, 4, Rgba{});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const std::uint8_t g = greys[(x + 2 * y + y / 2) % 4];
            picture.setPixel(x, y, Rgba{g, g, g, 255});
        }
    EXPECT_EQ(roundTrip(picture).rgba, picture.rgba);
}

TEST(Bc1, AlphaIsDroppedWithoutHurtingTheColour) {
    // Alpha is not kept: the olive under changing alpha keeps its colour and decodes opaque.
    Image picture = Image::filled(4, 4, kOlive);
    for (int i = 0; i < 16; ++i)
        picture.rgba[std::size_t(i) * 4 + 3] = std::uint8_t(i * 16);
    EXPECT_LE(largestErrorOf(roundTrip(picture), Image::filled(4, 4, kOlive)), 1);
}

TEST(Bc1Decode, FollowsBothBlockModes) {
    // Block 0: c0 = red > c1 = blue, four-colour mode; indices 0,1,2,3 along the first row, then 1s.
    // Block 1: c0 = blue <= c1 = red, three-colour mode; index 2 is the midpoint, index 3 transparent.
    const std::uint8_t blocks[] = {
        0x00, 0xF8, 0x1F, 0x00, 0b11100100, 0x55, 0x55, 0x55, //
        0x1F, 0x00, 0x00, 0xF8, 0b11100100, 0xFF, 0xFF, 0xFF, //
    };
    const Image decoded = decompressBc1(blocks, 8, 4);
    ASSERT_FALSE(decoded.empty());
    EXPECT_EQ(decoded.pixel(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(decoded.pixel(1, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(decoded.pixel(2, 0), (Rgba{170, 0, 85, 255}));
    EXPECT_EQ(decoded.pixel(3, 0), (Rgba{85, 0, 170, 255}));
    EXPECT_EQ(decoded.pixel(2, 3), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(decoded.pixel(4, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(decoded.pixel(5, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(decoded.pixel(6, 0), (Rgba{127, 0, 127, 255}));
    EXPECT_EQ(decoded.pixel(7, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(decoded.pixel(4, 1), (Rgba{0, 0, 0, 0}));
}

TEST(Bc1Decode, RefusesDataShorterThanThePicture) {
    const std::vector<std::uint8_t> oneBlock(kBc1BlockBytes, 0);
    EXPECT_TRUE(decompressBc1(oneBlock, 5, 4).empty()) << "5 x 4 needs two blocks";
    EXPECT_FALSE(decompressBc1(oneBlock, 4, 4).empty());
    EXPECT_TRUE(decompressBc1(oneBlock, 0, 4).empty());
    EXPECT_TRUE(decompressBc1(oneBlock, 4, -1).empty());
}

TEST(Bc1, InconsistentPictureGivesNoBlocks) {
    Image broken = Image::filled(8, 8, Rgba{});
    broken.rgba.resize(10);
    EXPECT_TRUE(compressBc1(broken).empty());
    EXPECT_TRUE(compressBc1(Image{}).empty());
}

} // namespace
} // namespace engine
