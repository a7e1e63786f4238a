#pragma once
// The BC1 block encoder: a range fit along each block's principal colour axis, refined once by least
// squares, and an exact table for blocks of one colour. It works on four blocks side by side at once, one
// block in each vector lane, so that the long chain of dependent steps a block needs runs for four blocks
// in the time of one. Alpha is ignored and every block is written in the opaque four-colour mode.
// Stateless; safe from any thread.

#include <cstddef>
#include <cstdint>

namespace engine {

inline constexpr int kBc1StripBlocks = 4; ///< blocks side by side in one strip

/// Encodes the strip of four 4 × 4 blocks whose pixel rows start at `rows[0..3]` (16 RGBA pixels, 64
/// bytes each) into 32 bytes at `out`, the blocks left to right.
void encodeBc1Strip(const std::uint8_t* const rows[4], std::uint8_t* out);

} // namespace engine
