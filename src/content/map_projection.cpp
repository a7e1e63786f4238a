#include "content/map_projection.h"

namespace sefer::content {

glm::vec2 mapProjection(float latitude, float longitude) {
    // Longitude degrees shrink with the cosine of the latitude; 39° is the middle of the country.
    constexpr float kCos39 = 0.77714596f;
    return {(longitude - 35.5f) * kCos39, latitude - 39.0f};
}

} // namespace sefer::content
