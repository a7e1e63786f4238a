#pragma once
// The engine's random source: uniform whole numbers in a half-open range and floats, seedable so that
// tests and headless runs repeat exactly.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5EFE2u) : m_generator(seed) {}
    void seed(std::uint64_t seed) { m_generator.seed(seed); }

    /// A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    float value01() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 m_generator;
};

} // namespace engine
