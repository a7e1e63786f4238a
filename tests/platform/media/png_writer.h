#pragma once
// Writes PNG files byte for byte as the tests describe them (any colour type, bit depth, palette, tRNS,
// Adam7), so the decoder is checked against files made by libpng itself rather than by our own code.

#include "platform/media/image.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine::test {

enum class PngColour { Grey, GreyAlpha, Rgb, Rgba, Palette };

struct PngLayout {
    int width = 1;
    int height = 1;
    PngColour colour = PngColour::Rgb;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::uint8_t> rows;                   ///< packed rows as PNG stores them (16-bit big-endian)
    std::vector<std::array<std::uint8_t, 3>> palette; ///< for PngColour::Palette
    std::vector<std::uint8_t> paletteAlpha;           ///< tRNS of a palette: alpha per entry
    std::optional<std::array<std::uint16_t, 3>> keyColour; ///< tRNS of grey (first value) or RGB pictures
};

/// The file for `layout`; fails the running test and gives nothing if libpng refuses the description.
std::vector<std::uint8_t> writePng(const PngLayout& layout);

/// A lossless 8-bit RGBA or RGB file of `image` (alpha dropped for RGB).
std::vector<std::uint8_t> writePng(const Image& image, bool withAlpha, bool interlaced);

/// Signature, an IHDR claiming `width` × `height` RGB pixels (CRC by libpng), a token IDAT and IEND:
/// what a hostile file looks like up to the point where a decoder must decide on the size.
std::vector<std::uint8_t> pngClaimingSize(std::uint32_t width, std::uint32_t height);

} // namespace engine::test
