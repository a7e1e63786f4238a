#include "content/map_frame.h"

#include "content/map_geography.h"
#include "content/map_projection.h"

#include <glm/common.hpp>

namespace sefer::content {

namespace {
// Degrees of sea and neighbouring land around the country: more to the south for the tip of Cyprus and
// the Mediterranean's name, more to the east for a glimpse of Iran.
constexpr glm::vec2 kMarginLow{0.35f, 0.75f};
constexpr glm::vec2 kMarginHigh{0.55f, 0.40f};
constexpr float kUnitsPerDegree = 112.0f; ///< about 1 740 × 840 units: the width of a 1920 canvas
} // namespace

glm::vec2 MapFrame::toLocal(float latitude, float longitude) const {
    // Subtracting the corners' midpoint puts the origin at the centre, so max lands at size() / 2.
    return (mapProjection(latitude, longitude) - (min + max) * 0.5f) * unitsPerDegree;
}

glm::vec2 MapFrame::toUnit(float latitude, float longitude) const {
    return (mapProjection(latitude, longitude) - min) / (max - min);
}

MapFrame turkeyMapFrame() {
    const GeoRing& first = turkeyLand().front();
    glm::vec2 lo = mapProjection(first.front().x, first.front().y);
    glm::vec2 hi = lo;
    for (const GeoRing& ring : turkeyLand())
        for (const glm::vec2& p : ring) {
            const glm::vec2 q = mapProjection(p.x, p.y);
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
        }
    return {lo - kMarginLow, hi + kMarginHigh, kUnitsPerDegree};
}

} // namespace sefer::content
