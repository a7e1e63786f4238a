#pragma once
// The hash the livery cache keys its entries by: of a livery file's bytes, of an entry's blocks and of a
// livery's path.

#include <cstdint>
#include <span>

namespace sefer {

/// A fast 64-bit hash of `bytes` (any length, 0 included, at any alignment), to tell a changed file from
/// an unchanged one (not a defence against someone forging a cache file: such a file still has to
/// decode as a whole BC1 picture of its size).
std::uint64_t contentHash(std::span<const std::uint8_t> bytes);

} // namespace sefer
