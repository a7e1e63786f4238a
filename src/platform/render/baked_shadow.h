#pragma once
// Where the sun's shadows lie in the two maps the GL backend keeps. The sun stands still within a scene
// and merged static meshes never move, so their depths are baked: drawn once into a square map, a tile at a
// time as the camera comes near, and kept. The map wraps round (toroidal addressing): the sun's view is cut
// into square tiles and each tile has the slot of a 4 × 4 grid that its position modulo 4 names, so a tile
// coming into reach takes the place of the one on the far side and every other stays as it was drawn. One
// fixed matrix reads the whole map. What moves (coaches, traffic, passengers, barrier arms) goes into a
// small second map drawn every frame, fitted round those casters alone. Plain maths, kept apart from GL
// so it can be tested alone.

#include "platform/render/bounds.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// Light-space tiles from `first` to `last`, both included.
struct TileRange {
    glm::ivec2 first{0};
    glm::ivec2 last{-1};
    bool empty() const { return last.x < first.x || last.y < first.y; }
};

struct BakedShadowLayout {
    static constexpr int kTiles = 4; ///< slots on a side of the map

    glm::mat4 orientation{1}; ///< world to light space: metres, z along the light
    float depthNear = 0;      ///< the light-space depths the map holds
    float depthFar = 1;
    int mapSize = 0;      ///< texels on a side of the whole map
    float texelWorld = 0; ///< metres a texel covers
    float tileWorld = 0;  ///< metres on a side of a tile

    int tileTexels() const { return mapSize / kTiles; }
    /// The slot (0 … 15) a tile is kept in.
    static int slot(glm::ivec2 tile);
    /// The texels of the tile's slot: x, y, width, height.
    glm::ivec4 slotTexels(glm::ivec2 tile) const;
    /// World to clip space for drawing `tile` into its slot's texels.
    glm::mat4 tileProjection(glm::ivec2 tile) const;
    /// World to lookup space: halved and moved up by a half, x and y are map units that wrap (texel
    /// coordinate ÷ map size, past 1 on the next lap), z is the depth 0 … 1 the tiles were drawn with.
    glm::mat4 lookup() const;
    /// The part of lookup space (low x, y, high x, y) whose texels the tiles of `range` hold, a texel in
    /// from each edge so that a filtered read stays inside them.
    glm::vec4 lookupWindow(const TileRange& range) const;
    /// The light-space rectangle (x, y) a tile covers.
    glm::vec4 tileRect(glm::ivec2 tile) const;
    /// The tiles over a light-space rectangle, at most kTiles on a side: where it is wider, the ones round
    /// `nearest` (the light-space point that matters most, the eye's).
    TileRange tilesOver(glm::vec2 low, glm::vec2 high, glm::vec2 nearest) const;
    /// A world box as seen from the sun: its light-space bounds.
    Bounds lightBounds(const Bounds& world) const;
};

/// World to the sun's light space (metres; x and y across the light, z along it), the frame both maps use.
glm::mat4 sunOrientation(glm::vec3 sunDirection);

/// The baked map of a scene: tiles of a quarter of `mapSize` (texels on a side), sized so that the four
/// slots across hold the view out to `shadowDistance` whichever way the camera looks, and depths that take
/// in all of `staticWorld`, the static casters' bounds.
BakedShadowLayout bakedShadowLayout(glm::vec3 sunDirection, const Bounds& staticWorld, int mapSize,
                                    float shadowDistance);

/// The map of what moves for one view, seen from the same sun as the baked one.
struct MovingShadowFit {
    glm::mat4 viewProjection{1}; ///< world to the map's clip space
    glm::vec2 low{0}, high{0};   ///< the light-space rectangle the map covers
    float texelWorld = 0;
    float normalOffset = 0; ///< how far a lookup point is pushed off its surface along the normal
    float reach = 0;        ///< metres a lookup reads past its point: the normal offset and the filter

    /// Whether a lookup from a surface in this light-space box can land on a caster's texels.
    bool mayBeShadowed(const Bounds& receiverLight) const;
    glm::vec2 castersLow{0}, castersHigh{0}; ///< the light-space rectangle the casters were drawn in
};

/// A square map of `mapSize` texels over the casters' light-space box `casters` (its x and y clipped to
/// `viewLow` … `viewHigh`, where lookups in view can land), its texel a power of two of metres so that the
/// shadows' edges hold still as the casters move within it. `orientation` is the baked layout's.
MovingShadowFit fitMovingShadow(const glm::mat4& orientation, const Bounds& casters, glm::vec2 viewLow,
                                glm::vec2 viewHigh, int mapSize, float shadowBias);

} // namespace engine
