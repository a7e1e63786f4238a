#include "content/map_frame.h"

#include "content/turkey_outline.h"

#include <glm/common.hpp>

namespace sefer::content {

namespace {
constexpr float kSeaMargin = 0.28f;       ///< degrees of sea around the outline
constexpr float kUnitsPerDegree = 112.0f; ///< about 1 700 × 760 units: the width of a 1920 canvas
} // namespace

glm::vec2 MapFrame::toLocal(float latitude, float longitude) const {
    return (mapProjection(latitude, longitude) - (min + max) * 0.5f) * unitsPerDegree;
}

glm::vec2 MapFrame::toUnit(float latitude, float longitude) const {
    return (mapProjection(latitude, longitude) - min) / (max - min);
}

MapFrame turkeyMapFrame() {
    const auto& outline = turkeyOutline();
    glm::vec2 lo = mapProjection(outline.front().x, outline.front().y);
    glm::vec2 hi = lo;
    for (const glm::vec2& p : outline) {
        const glm::vec2 q = mapProjection(p.x, p.y);
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    return {lo - kSeaMargin, hi + kSeaMargin, kUnitsPerDegree};
}

} // namespace sefer::content
