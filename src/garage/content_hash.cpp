#include "garage/content_hash.h"

#include <cstring>

namespace sefer {
namespace {

std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

} // namespace

std::uint64_t contentHash(std::span<const std::uint8_t> bytes) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h ^= mix(word);
        h = (h << 27 | h >> 37) * 0x9FB21C651E98DF25ull;
    }
    std::uint64_t tail = 0;
    // An empty file's bytes may have no address at all: memcpy must not be handed it, even for 0 bytes.
    if (i < bytes.size())
        std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    return mix(h ^ mix(tail ^ 0xA5A5A5A5A5A5A5A5ull));
}

} // namespace sefer
