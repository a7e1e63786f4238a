/*
 * Packs RGBA pixels into 8-byte BC1 blocks and unpacks them again. compressBc1 copies each 4 × 4
 * tile into a small buffer and hands it to stb_dxt; decompressBc1 sizes the image first and lets
 * decodeBlock write straight into it. Both directions go through the blocks left to right, top to
 * bottom, and take their block counts from blocksAcross, so the size from bc1Size, the moving
 * write pointer and the read offset have to keep the same layout.
 */
#include "platform/media/block_compression.h"

#include <algorithm>
#include <array>

#include <stb/stb_dxt.h>

namespace engine {

namespace {

constexpr int kBlockSide = 4;

// Rounds up so that a partly covered edge block counts as a whole one: 5 pixels give (5 + 3) / 4 =
// 2 blocks, 4 pixels give 1.
int blocksAcross(int pixels) {
    return (pixels + kBlockSide - 1) / kBlockSide;
}

// 5- and 6-bit endpoint channels widened to 8 bits by bit replication, the way stb_dxt evaluates them
// while choosing indices, so a decoded block gives the colours the encoder aimed at.
std::array<int, 3> expand565(unsigned value) {
    const int r = int((value >> 11) & 0x1F);
    const int g = int((value >> 5) & 0x3F);
    const int b = int(value & 0x1F);
    // The top bits fill the freed low bits, so both ends of the range are reached: red 31 gives
    // 248 | 7 = 255, red 16 gives 128 | 4 = 132, and 0 stays 0.
    return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

// Needs 8 readable bytes at `block` and an image whose buffer is already sized.
void decodeBlock(const std::uint8_t* block, Image& image, int blockX, int blockY) {
    // Put together low byte first by hand, so the result does not depend on the byte order of the
    // machine.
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
    // The raw 16-bit endpoints choose the mode, not the widened colours. Red ends 255 and 0 give
    // 510 / 3 = 170 and 255 / 3 = 85 here. Equal endpoints fall into the other branch, where index
    // 2 is the midpoint and index 3 is transparent black.
    if (c0 > c1) {
        palette[2] = make((2 * e0[0] + e1[0]) / 3, (2 * e0[1] + e1[1]) / 3, (2 * e0[2] + e1[2]) / 3, 255);
        palette[3] = make((e0[0] + 2 * e1[0]) / 3, (e0[1] + 2 * e1[1]) / 3, (e0[2] + 2 * e1[2]) / 3, 255);
    } else {
        palette[2] = make((e0[0] + e1[0]) / 2, (e0[1] + e1[1]) / 2, (e0[2] + e1[2]) / 2, 255);
        palette[3] = make(0, 0, 0, 0);
    }

    const std::uint32_t indices = std::uint32_t(block[4]) | std::uint32_t(block[5]) << 8 |
                                  std::uint32_t(block[6]) << 16 | std::uint32_t(block[7]) << 24;
    for (int y = 0; y < kBlockSide; ++y) {
        const int py = blockY * kBlockSide + y;
        // Edge blocks can reach past the picture. Their extra rows would land beyond the buffer,
        // and their extra columns in the next row.
        if (py >= image.height)
            break;
        for (int x = 0; x < kBlockSide; ++x) {
            const int px = blockX * kBlockSide + x;
            if (px >= image.width)
                break;
            // Two bits per pixel, lowest bits first, in row order: x = 1, y = 2 reads bits 18 and
            // 19.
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
    // Tested before the casts below, where a negative block count would turn into a huge one.
    if (width <= 0 || height <= 0)
        return 0;
    return std::size_t(blocksAcross(width)) * std::size_t(blocksAcross(height)) * kBc1BlockBytes;
}

std::vector<std::uint8_t> compressBc1(const Image& image, bool highQuality) {
    if (!image.consistent())
        return {};
    const int across = blocksAcross(image.width);
    const int down = blocksAcross(image.height);
    const int mode = highQuality ? STB_DXT_HIGHQUAL : STB_DXT_NORMAL;
    // Holds exactly down × across blocks, which is why `dest` can advance without a bounds check.
    std::vector<std::uint8_t> out(bc1Size(image.width, image.height));

    // Alpha is not stored, and stb_dxt then asks for a constant alpha, so it is set to opaque. The block is
    // word-aligned because stb_dxt reads it as 32-bit pixels.
    alignas(4) std::array<std::uint8_t, std::size_t(kBlockSide) * kBlockSide * 4> block{};
    std::uint8_t* dest = out.data();
    for (int by = 0; by < down; ++by) {
        for (int bx = 0; bx < across; ++bx) {
            for (int y = 0; y < kBlockSide; ++y) {
                const int sy = std::min(by * kBlockSide + y, image.height - 1);
                for (int x = 0; x < kBlockSide; ++x) {
                    // For a width of 5, the second block reads column 4 four times.
                    const int sx = std::min(bx * kBlockSide + x, image.width - 1);
                    const std::uint8_t* src =
                        &image.rgba[(std::size_t(sy) * std::size_t(image.width) + std::size_t(sx)) * 4];
                    std::uint8_t* to = &block[std::size_t(y * kBlockSide + x) * 4];
                    to[0] = src[0];
                    to[1] = src[1];
                    to[2] = src[2];
                    to[3] = 255;
                }
            }
            // The 0 asks for colour without an alpha block, so 8 bytes are written, the same step
            // `dest` takes next.
            stb_compress_dxt_block(dest, block.data(), 0, mode);
            dest += kBc1BlockBytes;
        }
    }
    return out;
}

Image decompressBc1(std::span<const std::uint8_t> blocks, int width, int height) {
    const std::size_t needed = bc1Size(width, height);
    // Bytes beyond the needed blocks are accepted and ignored.
    if (needed == 0 || blocks.size() < needed)
        return {};
    Image image;
    image.width = width;
    image.height = height;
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
