#include "platform/render/shadow_fit.h"

#include "platform/render/render_view.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

/// Casters up to this far beyond the shadowed area towards the sun still throw their shadow into it.
constexpr float kShadowCasterReach = 150.0f;
/// Texels a lookup reads on each side of its point: four bilinear taps half a texel out reach one and a
/// half; the rest is room for rounding.
constexpr float kFilterTexels = 2.0f;
/// Room for rounding when a box's corners are held against the map's edge.
constexpr float kClipSlack = 1e-4f;

float cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// The convex hull of a few points, anticlockwise (Andrew's monotone chain).
std::vector<glm::vec2> convexHull(std::vector<glm::vec2> points) {
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    std::vector<glm::vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

} // namespace

std::array<glm::vec3, 8> shadowSlice(const RenderView& view) {
    const glm::mat4 inverse = glm::inverse(view.projection * view.view);
    const glm::vec3 forward(view.view[0][2], view.view[1][2], view.view[2][2]);
    std::array<glm::vec3, 8> slice{};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 ndc(i & 1 ? 1 : -1, i & 2 ? 1 : -1);
        glm::vec4 n = inverse * glm::vec4(ndc, -1, 1);
        glm::vec4 f = inverse * glm::vec4(ndc, 1, 1);
        const glm::vec3 nearPoint = glm::vec3(n) / n.w;
        const glm::vec3 farPoint = glm::vec3(f) / f.w;
        // Shadows reach only the shadow distance: cut each corner ray there.
        const float nearZ = glm::dot(nearPoint - view.eye, forward);
        const float farZ = glm::dot(farPoint - view.eye, forward);
        const float sliceFar = std::min(view.shadowDistance, farZ);
        const float t = farZ > nearZ ? std::clamp((sliceFar - nearZ) / (farZ - nearZ), 0.0f, 1.0f) : 1.0f;
        slice[std::size_t(i)] = nearPoint;
        slice[std::size_t(i) + 4] = glm::mix(nearPoint, farPoint, t);
    }
    return slice;
}

ShadowFit fitShadow(const RenderView& view, int mapSize) {
    ShadowFit fit;
    fit.mapSize = mapSize;
    const glm::mat4 inverse = glm::inverse(view.projection * view.view);
    const std::array<glm::vec3, 8> slice = shadowSlice(view);
    std::array<glm::vec3, 8> whole{};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 ndc(i & 1 ? 1 : -1, i & 2 ? 1 : -1);
        glm::vec4 f = inverse * glm::vec4(ndc, 1, 1);
        whole[std::size_t(i)] = slice[std::size_t(i)];
        whole[std::size_t(i) + 4] = glm::vec3(f) / f.w;
    }
    glm::vec3 centre(0);
    for (const auto& c : slice)
        centre += c / 8.0f;
    float radius = 0;
    for (const auto& c : slice)
        radius = std::max(radius, glm::length(c - centre));
    // Whole metres and whole texels: the map does not swim as the camera moves or turns.
    radius = std::ceil(radius);
    const glm::vec3 dir = view.sun.direction;
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 orientation = glm::lookAtLH(glm::vec3(0), dir, up);
    fit.texelWorld = 2.0f * radius / float(mapSize);
    glm::vec3 lightSpace = glm::vec3(orientation * glm::vec4(centre, 1));
    lightSpace.x = std::floor(lightSpace.x / fit.texelWorld) * fit.texelWorld;
    lightSpace.y = std::floor(lightSpace.y / fit.texelWorld) * fit.texelWorld;
    centre = glm::vec3(glm::inverse(orientation) * glm::vec4(lightSpace, 1));
    const float back = radius + kShadowCasterReach;
    fit.lightView = glm::lookAtLH(centre - dir * back, centre, up);
    fit.viewProjection =
        glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, back + radius) * fit.lightView;
    fit.normalOffset = std::max(view.sun.shadowBias, fit.texelWorld * 1.5f);
    fit.reach = fit.normalOffset + kFilterTexels * fit.texelWorld;

    // Every pixel in view lies in the camera's frustum, so every lookup lies within the frustum's outline
    // from the sun grown by the reach.
    std::vector<glm::vec2> outline;
    outline.reserve(whole.size());
    for (const glm::vec3& corner : whole)
        outline.emplace_back(fit.lightView * glm::vec4(corner, 1));
    fit.viewOutline = convexHull(std::move(outline));
    glm::vec2 low(INFINITY), high(-INFINITY);
    for (const glm::vec2 p : fit.viewOutline) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Light-space x and y run from −radius to radius over the map's texels.
    const auto texel = [&](glm::vec2 p) { return (p + radius) / fit.texelWorld; };
    const glm::vec2 first = glm::floor(texel(low - fit.reach)) - 1.0f;
    const glm::vec2 last = glm::ceil(texel(high + fit.reach)) + 1.0f;
    const glm::ivec2 from = glm::clamp(glm::ivec2(first), glm::ivec2(0), glm::ivec2(mapSize));
    const glm::ivec2 to = glm::clamp(glm::ivec2(last), glm::ivec2(0), glm::ivec2(mapSize));
    fit.texels = fit.viewOutline.size() < 3 ? glm::ivec4(0, 0, mapSize, mapSize)
                                            : glm::ivec4(from, glm::max(to - from, glm::ivec2(0)));
    return fit;
}

bool ShadowFit::mayShadow(const Bounds& caster) const {
    if (viewOutline.size() < 3)
        return true;
    const Bounds seen = caster.transformed(lightView);
    const glm::vec2 centre(seen.center);
    // Growing the caster's box by the reach on each axis covers at least the outline grown by it.
    const glm::vec2 half = glm::vec2(seen.extents) + reach;
    // Separating axes: the box's two and each edge's normal of the outline.
    const auto apart = [&](glm::vec2 axis) {
        const float c = glm::dot(centre, axis);
        const float r = half.x * std::abs(axis.x) + half.y * std::abs(axis.y);
        float lo = INFINITY, hi = -INFINITY;
        for (const glm::vec2 p : viewOutline) {
            const float d = glm::dot(p, axis);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        return c + r < lo || c - r > hi;
    };
    if (apart({1, 0}) || apart({0, 1}))
        return false;
    for (std::size_t i = 0; i < viewOutline.size(); ++i) {
        const glm::vec2 edge = viewOutline[(i + 1) % viewOutline.size()] - viewOutline[i];
        if (apart({-edge.y, edge.x}))
            return false;
    }
    return true;
}

bool ShadowFit::mayBeShadowed(const Bounds& receiver) const {
    // A lookup is made from a point of the surface pushed along its normal, so within the grown box.
    const Bounds grown{receiver.center, receiver.extents + normalOffset};
    const Bounds clip = grown.transformed(viewProjection);
    const glm::vec3 lo = clip.min();
    const glm::vec3 hi = clip.max();
    // Past an edge of the map, or beyond its far end, the lookup finds full light.
    const float edge = 1.0f + kClipSlack;
    return !(hi.x < -edge || lo.x > edge || hi.y < -edge || lo.y > edge || lo.z > edge);
}

} // namespace engine
