#include "platform/media/image_decoder.h"

#include "platform/media/png_writer.h"
#include "platform/media/test_images.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

using test::PngColour;
using test::PngLayout;

struct ColourCase {
    const char* name;
    PngLayout layout;
    std::vector<Rgba> expected; ///< row by row
    int tolerance = 0;          ///< 16-bit channels are rounded down to 8 bits
};

std::vector<ColourCase> colourCases() {
    return {
        // Palette with tRNS: entries past the tRNS list stay opaque.
        {"palette8_trns",
         {3,
          1,
          PngColour::Palette,
          8,
          false,
          {0, 1, 2},
          {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
          {255, 128},
          {}},
         {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}}},
        // Two-bit palette indices packed four to a byte, first pixel in the high bits.
        {"palette2",
         {4,
          1,
          PngColour::Palette,
          2,
          false,
          {0b00011011},
          {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}},
          {},
          {}},
         {{0, 0, 0, 255}, {255, 255, 255, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}}},
        // One-bit grey widens 1 to 255.
        {"grey1",
         {8, 1, PngColour::Grey, 1, false, {0b10100001}, {}, {}, {}},
         {{255, 255, 255, 255},
          {0, 0, 0, 255},
          {255, 255, 255, 255},
          {0, 0, 0, 255},
          {0, 0, 0, 255},
          {0, 0, 0, 255},
          {0, 0, 0, 255},
          {255, 255, 255, 255}}},
        // Four-bit grey widens by 17.
        {"grey4",
         {2, 1, PngColour::Grey, 4, false, {0xF3}, {}, {}, {}},
         {{255, 255, 255, 255}, {51, 51, 51, 255}}},
        // Grey with a tRNS key: only the key value turns transparent.
        {"grey8_trns",
         {2, 1, PngColour::Grey, 8, false, {0x40, 0x41}, {}, {}, std::array<std::uint16_t, 3>{0x40, 0, 0}},
         {{64, 64, 64, 0}, {65, 65, 65, 255}}},
        {"grey_alpha8", {1, 1, PngColour::GreyAlpha, 8, false, {100, 50}, {}, {}, {}}, {{100, 100, 100, 50}}},
        {"grey_alpha16",
         {1, 1, PngColour::GreyAlpha, 16, false, {0x12, 0x34, 0xFF, 0xFF}, {}, {}, {}},
         {{18, 18, 18, 255}},
         1},
        {"rgb16",
         {2,
          1,
          PngColour::Rgb,
          16,
          false,
          {0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x12, 0x34, 0xFE, 0xDC},
          {},
          {},
          {}},
         {{255, 128, 0, 255}, {0, 18, 254, 255}},
         1},
        // RGB with a tRNS key colour.
        {"rgb8_trns",
         {2,
          1,
          PngColour::Rgb,
          8,
          false,
          {10, 20, 30, 40, 50, 60},
          {},
          {},
          std::array<std::uint16_t, 3>{40, 50, 60}},
         {{10, 20, 30, 255}, {40, 50, 60, 0}}},
        {"rgba16",
         {1, 1, PngColour::Rgba, 16, false, {0x00, 0x00, 0xFF, 0xFF, 0x80, 0x80, 0x40, 0x40}, {}, {}, {}},
         {{0, 255, 128, 64}},
         1},
        // Adam7 on a palette picture: the seven passes are put back together.
        {"palette8_adam7",
         {3,
          3,
          PngColour::Palette,
          8,
          true,
          {0, 1, 2, 1, 2, 0, 2, 0, 1},
          {{9, 8, 7}, {6, 5, 4}, {3, 2, 1}},
          {},
          {}},
         {{9, 8, 7, 255},
          {6, 5, 4, 255},
          {3, 2, 1, 255},
          {6, 5, 4, 255},
          {3, 2, 1, 255},
          {9, 8, 7, 255},
          {3, 2, 1, 255},
          {9, 8, 7, 255},
          {6, 5, 4, 255}}},
    };
}

int channelError(Rgba a, Rgba b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

TEST(PngDecode, EveryColourTypeEndsAsRgba8) {
    for (const ColourCase& c : colourCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> file = test::writePng(c.layout);
        ASSERT_FALSE(file.empty());
        const DecodeResult result = decodeImage(file);
        ASSERT_TRUE(result.ok()) << result.error;
        const Image& image = *result.image;
        ASSERT_EQ(image.width, c.layout.width);
        ASSERT_EQ(image.height, c.layout.height);
        ASSERT_TRUE(image.consistent());
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const Rgba want = c.expected[std::size_t(y) * std::size_t(image.width) + std::size_t(x)];
                const Rgba got = image.pixel(x, y);
                EXPECT_LE(channelError(got, want), c.tolerance)
                    << "pixel " << x << "," << y << " got " << int(got.r) << " " << int(got.g) << " "
                    << int(got.b) << " " << int(got.a);
            }
    }
}

TEST(PngDecode, RoundTripIsLossless) {
    // Odd sizes so that every Adam7 pass has a ragged edge; alpha varies so that it is really carried.
    Image picture = test::makeLiveryImage(37, 23);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            Rgba p = picture.pixel(x, y);
            p.a = std::uint8_t((x * 7 + y * 11) % 256);
            picture.setPixel(x, y, p);
        }
    for (const bool interlaced : {false, true}) {
        const DecodeResult withAlpha = decodeImage(test::writePng(picture, true, interlaced));
        ASSERT_TRUE(withAlpha.ok()) << withAlpha.error;
        EXPECT_EQ(withAlpha.image->rgba, picture.rgba) << "interlaced=" << interlaced;

        const DecodeResult opaque = decodeImage(test::writePng(picture, false, interlaced));
        ASSERT_TRUE(opaque.ok()) << opaque.error;
        EXPECT_EQ(test::psnr(*opaque.image, picture), std::numeric_limits<double>::infinity());
        EXPECT_EQ(opaque.image->pixel(5, 5).a, 255) << "RGB files decode opaque";
    }
}

TEST(PngDecode, SizeLimitHoldsOnBothSides) {
    // Real one-row and one-column pictures at the limit decode; one pixel more is refused by the header.
    const auto line = [](int width, int height) {
        PngLayout layout;
        layout.width = width;
        layout.height = height;
        layout.colour = PngColour::Grey;
        layout.rows.assign(std::size_t(width) * std::size_t(height), 0x7F);
        return test::writePng(layout);
    };
    EXPECT_TRUE(decodeImage(line(kMaxImageDimension, 1)).ok());
    EXPECT_TRUE(decodeImage(line(1, kMaxImageDimension)).ok());
    EXPECT_EQ(decodeImage(line(kMaxImageDimension + 1, 1)).error, "image too large: 8193 x 1");
    EXPECT_EQ(decodeImage(line(1, kMaxImageDimension + 1)).error, "image too large: 1 x 8193");
    EXPECT_EQ(decodeImage(test::pngClaimingSize(30000, 30000)).error, "image too large: 30000 x 30000");
}

TEST(PngDecode, DamagedFilesAreRefused) {
    const std::vector<std::uint8_t> file = test::writePng(test::makeSmoothImage(16, 16), true, false);
    ASSERT_TRUE(decodeImage(file).ok());

    // Every cut-off version, from the bare signature to a file missing the last byte of IEND.
    for (std::size_t length = 8; length < file.size(); ++length) {
        const DecodeResult result = decodeImage(std::span(file).first(length));
        ASSERT_FALSE(result.ok()) << "a PNG cut at " << length << " of " << file.size()
                                  << " bytes was accepted";
        ASSERT_EQ(result.error.rfind("damaged PNG: ", 0), 0u) << result.error;
    }

    // A flipped bit in the picture data breaks the IDAT checksum (the IDAT follows the 33-byte header).
    std::vector<std::uint8_t> flipped = file;
    flipped[33 + 8 + 4] ^= 0x10;
    EXPECT_EQ(decodeImage(flipped).error.rfind("damaged PNG: ", 0), 0u);
}

} // namespace
} // namespace engine
