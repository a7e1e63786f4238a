#pragma once
// BC1 (DXT1) block compression of textures, the desktop form of "compress in high-quality mode", and the
// matching decoder that headless runs use to read compressed texels back. Stateless; safe from any thread.
// The encoder is the game's own range fit (bc1_block_encoder.h), several times faster than stb_dxt's
// high-quality mode at the same quality on coach liveries.
//
// BC1 keeps colour only: alpha is dropped on compression (every block is written in its opaque
// four-colour mode) and the decoder gives alpha 255 except in the three-colour blocks other encoders make.

#include "platform/media/image.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

inline constexpr std::size_t kBc1BlockBytes = 8; ///< one 4 × 4 block

/// Bytes of BC1 data for a picture of this size: whole 4 × 4 blocks, rows of blocks top to bottom.
std::size_t bc1Size(int width, int height);

/// Compresses the picture. Edge blocks of sizes that are not multiples of 4 are padded by repeating the
/// last column and row, so padding never pulls the block's colours. Empty for an inconsistent image.
std::vector<std::uint8_t> compressBc1(const Image& image);

/// Decodes BC1 data of a `width` × `height` picture. Gives an empty image when `blocks` is shorter than
/// bc1Size(width, height) or the size is not positive.
Image decompressBc1(std::span<const std::uint8_t> blocks, int width, int height);

} // namespace engine
