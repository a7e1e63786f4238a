#pragma once
// A running 64-bit hash (FNV-1a) of what a graphic's triangles are made from, so that the UI system can
// tell a graphic that would emit the same triangles as last frame without emitting them. Values go in
// by their bytes: a changed bit always changes the key (−0 and +0 count as different, which only costs
// a needless rebuild). Stateless helpers, any thread.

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
        for (const unsigned char b : bytes) {
            m_hash ^= b;
            m_hash *= 0x100000001b3ull;
        }
        return *this;
    }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

} // namespace engine::ui
