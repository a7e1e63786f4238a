/*
 * Draws uniform numbers from the one seeded generator.
 */
#include "platform/core/random.h"

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
    // An empty range draws nothing, so the sequence does not advance.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The distribution includes both ends: range(0, 3) draws from 0 to 2.
    std::uniform_int_distribution<std::int64_t> dist(minInclusive, std::int64_t(maxExclusive) - 1);
    return int(dist(m_generator));
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive)
        return minInclusive;
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(m_generator);
}

} // namespace engine
