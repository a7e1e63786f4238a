// Any bytes through the livery cache's content hash: the same bytes hash the same at any alignment and
// whatever follows them in memory, the empty span (which has no address) hashes like any empty input,
// and a trailing zero byte is never lost in the tail's padding. Traps on a broken promise; the
// sanitizers catch a read outside the bytes.

#include "garage/content_hash.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

void check(bool holds) {
    if (!holds)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::uint64_t hash = sefer::contentHash(bytes);

    // A copy one byte off the first one's alignment, with other bytes after it.
    std::vector<std::uint8_t> shifted(size + 9, 0xEE);
    std::copy(bytes.begin(), bytes.end(), shifted.begin() + 1);
    check(sefer::contentHash(std::span(shifted).subspan(1, size)) == hash);

    // The bytes and the same bytes with a zero after them are different files.
    std::vector<std::uint8_t> longer(bytes.begin(), bytes.end());
    longer.push_back(0);
    check(sefer::contentHash(longer) != hash);

    const std::vector<std::uint8_t> none;
    check(sefer::contentHash(none) == sefer::contentHash(std::span<const std::uint8_t>()));
    return 0;
}
