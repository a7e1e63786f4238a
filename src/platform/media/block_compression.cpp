/*
 * Converts RGBA pictures to BC1 data and back, both directions sharing one layout: 8-byte blocks
 * from left to right, then row by row downwards. Compression cuts each row of blocks into strips
 * of four and hands encodeBc1Strip four row pointers, which lead straight into the picture or into
 * a padded copy at its edges. Decompression sizes the image first, then unpacks block by block,
 * dropping the pixels that fall outside the picture.
 */
#include "platform/media/block_compression.h"

#include "platform/media/bc1_block_encoder.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {

namespace {

constexpr int kBlockSide = 4;

// Rounds up, so a partly filled block counts whole: 8 pixels give 2 blocks, 9 give 3.
int blocksAcross(int pixels) {
    return (pixels + kBlockSide - 1) / kBlockSide;
}

// 5- and 6-bit endpoint channels widened to 8 bits by bit replication, the way the encoder evaluates them
// while choosing indices, so a decoded block gives the colours the encoder aimed at.
std::array<int, 3> expand565(unsigned value) {
    const int r = int((value >> 11) & 0x1F);
    const int g = int((value >> 5) & 0x3F);
    const int b = int(value & 0x1F);
    // Copying the top bits into the freed low bits keeps both ends of the range exact: a 5-bit 31
    // becomes 248 | 7 = 255, and 0 stays 0.
    return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

void decodeBlock(const std::uint8_t* block, Image& image, int blockX, int blockY) {
    const unsigned c0 = unsigned(block[0]) | unsigned(block[1]) << 8;
    const unsigned c1 = unsigned(block[2]) | unsigned(block[3]) << 8;
    const std::array<int, 3> e0 = expand565(c0);
    const std::array<int, 3> e1 = expand565(c1);

    std::array<Rgba, 4> palette;
    auto make = [](int r, int g, int b, std::uint8_t a) {
        return Rgba{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), a};
    };
    palette[0] = make(e0[0], e0[1], e0[2], 255);
    palette[1] = make(e1[0], e1[1], e1[2], 255);
    // The order of the endpoints selects the mode. With c0 above c1, channel values 255 and 0 give
    // 170 and 85 in between; otherwise, equal endpoints included, there is one midpoint and index
    // 3 is transparent black.
    if (c0 > c1) {
        palette[2] = make((2 * e0[0] + e1[0]) / 3, (2 * e0[1] + e1[1]) / 3, (2 * e0[2] + e1[2]) / 3, 255);
        palette[3] = make((e0[0] + 2 * e1[0]) / 3, (e0[1] + 2 * e1[1]) / 3, (e0[2] + 2 * e1[2]) / 3, 255);
    } else {
        palette[2] = make((e0[0] + e1[0]) / 2, (e0[1] + e1[1]) / 2, (e0[2] + e1[2]) / 2, 255);
        palette[3] = make(0, 0, 0, 0);
    }

    // Two bits per pixel, the top left pixel lowest: x = 1, y = 2 is read by shifting 2 * (2 * 4 +
    // 1) = 18 bits.
    const std::uint32_t indices = std::uint32_t(block[4]) | std::uint32_t(block[5]) << 8 |
                                  std::uint32_t(block[6]) << 16 | std::uint32_t(block[7]) << 24;
    for (int y = 0; y < kBlockSide; ++y) {
        const int py = blockY * kBlockSide + y;
        if (py >= image.height)
            break;
        for (int x = 0; x < kBlockSide; ++x) {
            const int px = blockX * kBlockSide + x;
            if (px >= image.width)
                break;
            const Rgba colour = palette[(indices >> (2 * (y * kBlockSide + x))) & 3];
            std::uint8_t* to =
                &image.rgba[(std::size_t(py) * std::size_t(image.width) + std::size_t(px)) * 4];
            to[0] = colour.r;
            to[1] = colour.g;
            to[2] = colour.b;
            to[3] = colour.a;
        }
    }
}

} // namespace

std::size_t bc1Size(int width, int height) {
    if (width <= 0 || height <= 0)
        return 0;
    // Each factor is widened before multiplying, so the product is not computed in int. A 10 × 6
    // picture takes 3 * 2 * 8 = 48 bytes.
    return std::size_t(blocksAcross(width)) * std::size_t(blocksAcross(height)) * kBc1BlockBytes;
}

std::vector<std::uint8_t> compressBc1(const Image& image) {
    // This also turns away empty pictures, so the clamps to width - 1 and height - 1 below cannot
    // go negative.
    if (!image.consistent())
        return {};
    const int across = blocksAcross(image.width);
    const int down = blocksAcross(image.height);
    constexpr int kStripPixels = kBc1StripBlocks * kBlockSide;
    std::vector<std::uint8_t> out(bc1Size(image.width, image.height));

    const auto row = [&image](int y) { return &image.rgba[std::size_t(y) * std::size_t(image.width) * 4]; };
    // A strip that reaches past the picture's right or bottom edge is copied out first, the last column
    // and row repeated into the padding; only its blocks inside the picture are kept.
    std::array<std::uint8_t, std::size_t(kStripPixels) * kBlockSide * 4> padded{};
    // The encoder writes 32 bytes whatever the strip holds. Written directly, a short last strip
    // would spill into the next row of blocks or past the end of `out`.
    std::array<std::uint8_t, kBc1BlockBytes * kBc1StripBlocks> edgeBlocks{};
    for (int by = 0; by < down; ++by) {
        std::uint8_t* dest = &out[std::size_t(by) * std::size_t(across) * kBc1BlockBytes];
        for (int bx = 0; bx < across; bx += kBc1StripBlocks) {
            const int x0 = bx * kBlockSide, y0 = by * kBlockSide;
            const std::uint8_t* rows[kBlockSide];
            const bool inside = x0 + kStripPixels <= image.width && y0 + kBlockSide <= image.height;
            if (inside) {
                for (int y = 0; y < kBlockSide; ++y)
                    rows[y] = row(y0 + y) + std::size_t(x0) * 4;
            } else {
                for (int y = 0; y < kBlockSide; ++y) {
                    // With a height of 6, the second row of blocks reads picture rows 4, 5, 5, 5.
                    const std::uint8_t* source = row(std::min(y0 + y, image.height - 1));
                    std::uint8_t* to = &padded[std::size_t(y) * kStripPixels * 4];
                    for (int x = 0; x < kStripPixels; ++x)
                        std::memcpy(to + std::size_t(x) * 4,
                                    source + std::size_t(std::min(x0 + x, image.width - 1)) * 4, 4);
                    rows[y] = to;
                }
            }
            const int blocks = std::min(kBc1StripBlocks, across - bx);
            // Separate from `inside`: a picture 14 pixels wide needs padding yet fills four
            // blocks, so its strip goes straight to `dest`.
            if (blocks == kBc1StripBlocks) {
                encodeBc1Strip(rows, dest);
            } else {
                encodeBc1Strip(rows, edgeBlocks.data());
                std::memcpy(dest, edgeBlocks.data(), std::size_t(blocks) * kBc1BlockBytes);
            }
            dest += std::size_t(blocks) * kBc1BlockBytes;
        }
    }
    return out;
}

Image decompressBc1(std::span<const std::uint8_t> blocks, int width, int height) {
    const std::size_t needed = bc1Size(width, height);
    // Bytes beyond `needed` are accepted and ignored.
    if (needed == 0 || blocks.size() < needed)
        return {};
    Image image;
    image.width = width;
    image.height = height;
    // Must come before the loop, since decodeBlock writes into `rgba` by index and never grows it.
    image.rgba.resize(image.byteSize());
    const int across = blocksAcross(width);
    const int down = blocksAcross(height);
    for (int by = 0; by < down; ++by)
        for (int bx = 0; bx < across; ++bx)
            decodeBlock(&blocks[(std::size_t(by) * std::size_t(across) + std::size_t(bx)) * kBc1BlockBytes],
                        image, bx, by);
    return image;
}

} // namespace engine
