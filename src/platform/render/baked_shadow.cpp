#include "platform/render/baked_shadow.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace engine {
namespace {

/// A tile's side as a share of the shadow distance: three tiles across (the most a view's slice can need
/// with four slots) then hold 2.4 shadow distances, the width of a wide view's slice with room to spare.
constexpr float kTileShare = 0.8f;
/// Depths kept in front of the nearest static caster and behind the farthest: coaches and traffic stand
/// among the static shapes and are looked up in the same map.
constexpr float kDepthMargin = 20.0f;
/// Depths the moving map keeps behind its farthest caster: as far as a shadow is followed from its caster.
constexpr float kMovingDepthReach = 300.0f;
/// Texels a lookup of the moving map reads on each side of its point (one bilinear tap), with room for
/// rounding.
constexpr float kMovingFilterTexels = 2.0f;

int floorDiv(float value, float size) {
    return int(std::floor(value / size));
}

} // namespace

int BakedShadowLayout::slot(glm::ivec2 tile) {
    const auto wrap = [](int v) { return ((v % kTiles) + kTiles) % kTiles; };
    return wrap(tile.x) + kTiles * wrap(tile.y);
}

glm::ivec4 BakedShadowLayout::slotTexels(glm::ivec2 tile) const {
    const int s = slot(tile);
    return {(s % kTiles) * tileTexels(), (s / kTiles) * tileTexels(), tileTexels(), tileTexels()};
}

glm::vec4 BakedShadowLayout::tileRect(glm::ivec2 tile) const {
    return {float(tile.x) * tileWorld, float(tile.y) * tileWorld, float(tile.x + 1) * tileWorld,
            float(tile.y + 1) * tileWorld};
}

glm::mat4 BakedShadowLayout::tileProjection(glm::ivec2 tile) const {
    const glm::vec4 r = tileRect(tile);
    return glm::orthoLH_NO(r.x, r.z, r.y, r.w, depthNear, depthFar) * orientation;
}

glm::mat4 BakedShadowLayout::lookup() const {
    // x ÷ (map size × texel) runs over the map once per lap; the shader halves and lifts clip space.
    const float world = float(mapSize) * texelWorld;
    glm::mat4 m(1);
    m = glm::translate(m, glm::vec3(-1, -1, -1 - 2 * depthNear / (depthFar - depthNear)));
    m = glm::scale(m, glm::vec3(2 / world, 2 / world, 2 / (depthFar - depthNear)));
    return m * orientation;
}

glm::vec4 BakedShadowLayout::lookupWindow(const TileRange& range) const {
    const float world = float(mapSize) * texelWorld;
    const glm::vec2 low = glm::vec2(range.first) * tileWorld + texelWorld;
    const glm::vec2 high = glm::vec2(range.last + 1) * tileWorld - texelWorld;
    return glm::vec4(low, high) / world;
}

TileRange BakedShadowLayout::tilesOver(glm::vec2 low, glm::vec2 high, glm::vec2 nearest) const {
    TileRange range;
    for (int axis = 0; axis < 2; ++axis) {
        int first = floorDiv(low[axis], tileWorld);
        int last = floorDiv(high[axis], tileWorld);
        if (last - first + 1 > kTiles) {
            const int eye = floorDiv(nearest[axis], tileWorld);
            const int from = std::max(first, std::min(eye - 1, last - (kTiles - 1)));
            last = std::min(last, from + kTiles - 1);
            first = from;
        }
        range.first[axis] = first;
        range.last[axis] = last;
    }
    return range;
}

Bounds BakedShadowLayout::lightBounds(const Bounds& world) const {
    return world.transformed(orientation);
}

glm::mat4 sunOrientation(glm::vec3 sunDirection) {
    const glm::vec3 up = std::abs(sunDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::lookAtLH(glm::vec3(0), sunDirection, up);
}

BakedShadowLayout bakedShadowLayout(glm::vec3 sunDirection, const Bounds& staticWorld, int mapSize,
                                    float shadowDistance) {
    BakedShadowLayout layout;
    layout.orientation = sunOrientation(sunDirection);
    const Bounds seen = staticWorld.transformed(layout.orientation);
    layout.depthNear = seen.min().z - kDepthMargin;
    layout.depthFar = seen.max().z + kDepthMargin;
    layout.mapSize = mapSize;
    layout.tileWorld = std::max(kTileShare * shadowDistance, 1.0f);
    layout.texelWorld = layout.tileWorld / float(std::max(layout.tileTexels(), 1));
    return layout;
}

bool MovingShadowFit::mayBeShadowed(const Bounds& receiverLight) const {
    const glm::vec2 low = glm::vec2(receiverLight.min()) - normalOffset;
    const glm::vec2 high = glm::vec2(receiverLight.max()) + normalOffset;
    return !(high.x < castersLow.x || low.x > castersHigh.x || high.y < castersLow.y ||
             low.y > castersHigh.y);
}

MovingShadowFit fitMovingShadow(const glm::mat4& orientation, const Bounds& casters, glm::vec2 viewLow,
                                glm::vec2 viewHigh, int mapSize, float shadowBias) {
    MovingShadowFit fit;
    const glm::vec2 low = glm::max(glm::vec2(casters.min()), viewLow);
    const glm::vec2 high = glm::max(glm::min(glm::vec2(casters.max()), viewHigh), low);
    const float extent = std::max({high.x - low.x, high.y - low.y, 1.0f});
    // Two texels of room: the corner is moved down onto the texel grid.
    fit.texelWorld = std::exp2(std::ceil(std::log2(extent / float(std::max(mapSize - 2, 1)))));
    const glm::vec2 origin = glm::floor(low / fit.texelWorld) * fit.texelWorld;
    const float side = float(mapSize) * fit.texelWorld;
    fit.low = origin;
    fit.high = origin + side;
    const float nearZ = casters.min().z - 1.0f;
    const float farZ = casters.max().z + kMovingDepthReach;
    fit.viewProjection =
        glm::orthoLH_NO(origin.x, origin.x + side, origin.y, origin.y + side, nearZ, farZ) * orientation;
    fit.normalOffset = std::max(shadowBias, fit.texelWorld * 1.5f);
    fit.reach = fit.normalOffset + kMovingFilterTexels * fit.texelWorld;
    fit.castersLow = low - fit.reach;
    fit.castersHigh = high + fit.reach;
    return fit;
}

} // namespace engine
