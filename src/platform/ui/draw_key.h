#pragma once
// A running 64-bit hash of what a graphic's triangles are made from, so that the UI system can tell a
// graphic that would emit the same triangles as last frame without emitting them. Values go in by their
// bytes, eight at a time (FNV-1a's step on whole words): a change gives another key but for a chance of
// one in 2^64 (−0 and +0 count as different, which only costs a needless rebuild). Any thread.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine::ui {

class DrawKey {
public:
    template <class T> DrawKey& add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        // A pointer goes in by its own bytes, as any value does: the size of a pointer is meant.
        // NOLINTBEGIN(bugprone-sizeof-expression)
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        // NOLINTEND(bugprone-sizeof-expression)
        constexpr std::size_t kWords = sizeof(bytes) / 8;
        if constexpr (kWords > 0)
            for (std::size_t w = 0; w < kWords; ++w) {
                std::uint64_t word;
                std::memcpy(&word, bytes + w * 8, 8);
                mix(word);
            }
        for (std::size_t i = kWords * 8; i < sizeof(bytes); ++i)
            mix(bytes[i]);
        return *this;
    }
    std::uint64_t value() const { return m_hash; }

private:
    void mix(std::uint64_t v) {
        m_hash ^= v;
        m_hash *= 0x100000001b3ull;
        m_hash ^= m_hash >> 32; // the next multiply carries only upwards: bring the high bits down
    }
    std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

} // namespace engine::ui
