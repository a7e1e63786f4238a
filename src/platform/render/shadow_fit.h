#pragma once
// Where the sun's shadow map lies for one camera's view, and what can matter to it: the casters whose
// shadow can reach a lookup of a pixel the camera shows, the receivers whose lookups can land inside the
// map at all, and the texels those lookups can read. Everything left out here would have changed no pixel,
// so the map is drawn with fewer casters and texels and the shading of far surfaces skips the lookups. A
// plain value, made once per view; the maths is the GL backend's, kept apart so it can be tested alone.

#include "platform/render/bounds.h"

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct RenderView;

struct ShadowFit {
    glm::mat4 lightView{1};      ///< world to the light's space, in metres, looking along the light
    glm::mat4 viewProjection{1}; ///< world to the map's clip space
    int mapSize = 0;             ///< texels on a side
    float texelWorld = 0;        ///< metres a texel covers
    float normalOffset = 0;      ///< how far a lookup point is pushed off its surface along the normal
    /// Texels of the map any lookup of a pixel in view can read: x, y, width, height.
    glm::ivec4 texels{0};

    /// Whether a caster in these world bounds can darken a lookup of a pixel the camera shows: its
    /// outline seen from the sun meets the outline of the camera's view, grown by the lookup's reach.
    bool mayShadow(const Bounds& caster) const;
    /// Whether a lookup from a surface in these world bounds can land inside the map; one that cannot
    /// finds full light, so it can be shaded without the lookup.
    bool mayBeShadowed(const Bounds& receiver) const;

    /// The outline of the camera's view seen from the sun (light-space x, y), convex, anticlockwise.
    std::vector<glm::vec2> viewOutline;
    /// Metres a lookup can read past the point it is made from: the normal offset and the filter.
    float reach = 0;
};

/// The corners of the part of the view within its shadow distance: the near plane's four, then the four
/// where the corner rays reach the shadow distance (or the far plane, if nearer).
std::array<glm::vec3, 8> shadowSlice(const RenderView& view);

/// The sun's map for `view`: a square around the part of the view within its shadow distance, in whole
/// texels so that it does not swim as the camera moves.
ShadowFit fitShadow(const RenderView& view, int mapSize);

} // namespace engine
