#include "content/map_texture.h"

#include "content/map_geography.h"
#include "content/map_projection.h"
#include "platform/media/image.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sefer::content {

namespace {

constexpr int kSubRows = 4; ///< samples per pixel row: vertical smoothing; spans are cut exactly across

struct Edge {
    glm::vec2 a;
    glm::vec2 b;
};

struct Crossing {
    float x;
    int winding; ///< +1 for an edge going down the picture, -1 going up
};

/// Adds the coverage of [x0, x1) to the pixels it touches, `weight` per fully covered pixel.
void addSpan(std::vector<float>& coverage, float x0, float x1, float weight) {
    const int width = static_cast<int>(coverage.size());
    x0 = std::clamp(x0, 0.0f, static_cast<float>(width));
    x1 = std::clamp(x1, 0.0f, static_cast<float>(width));
    if (x1 <= x0)
        return;
    const int first = static_cast<int>(x0);
    const int last = std::min(static_cast<int>(x1), width - 1);
    if (first == last) {
        coverage[first] += (x1 - x0) * weight;
        return;
    }
    coverage[first] += (static_cast<float>(first + 1) - x0) * weight;
    for (int x = first + 1; x < last; ++x)
        coverage[x] += weight;
    coverage[last] += (x1 - static_cast<float>(last)) * weight;
}

} // namespace

std::shared_ptr<engine::Texture> makeLandTexture(const MapFrame& frame, int width, glm::vec4 land) {
    auto texture = makeRingsTexture(frame, width, turkeyLand(), land);
    texture->name = "Turkiye";
    return texture;
}

std::shared_ptr<engine::Texture> makeRingsTexture(const MapFrame& frame, int width,
                                                  const std::vector<GeoRing>& rings, glm::vec4 land) {
    const glm::vec2 extent = frame.max - frame.min;
    width = std::max(width, 8);
    const int height = std::max(8, static_cast<int>(std::lround(width * extent.y / extent.x)));

    // The outline in pixel coordinates, y down as the image's rows go.
    std::vector<Edge> edges;
    auto toPixel = [&](glm::vec2 latLon) {
        const glm::vec2 u = (mapProjection(latLon.x, latLon.y) - frame.min) / extent;
        return glm::vec2(u.x * width, (1.0f - u.y) * height);
    };
    for (const GeoRing& ring : rings)
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const glm::vec2 a = toPixel(ring[i]);
            const glm::vec2 b = toPixel(ring[(i + 1) % ring.size()]);
            if (a.y != b.y)
                edges.push_back({a, b});
        }

    // Each pixel row tests only the edges that reach into it, in the outline's order.
    std::vector<std::vector<const Edge*>> rowEdges(static_cast<std::size_t>(height));
    for (const Edge& e : edges) {
        const float top = std::max(0.0f, std::floor(std::min(e.a.y, e.b.y)));
        const float bottom = std::min(static_cast<float>(height - 1), std::floor(std::max(e.a.y, e.b.y)));
        for (float row = top; row <= bottom; ++row)
            rowEdges[static_cast<std::size_t>(row)].push_back(&e);
    }

    // Every texel has the land's colour; coverage only sets how opaque it is.
    const engine::Rgba rgb{static_cast<std::uint8_t>(std::lround(land.r * 255)),
                           static_cast<std::uint8_t>(std::lround(land.g * 255)),
                           static_cast<std::uint8_t>(std::lround(land.b * 255)), 0};
    engine::Image image = engine::Image::filled(width, height, rgb);
    const auto solid = static_cast<std::uint8_t>(std::lround(land.a * 255));
    std::vector<float> coverage(static_cast<std::size_t>(width));
    std::vector<Crossing> crossings;
    for (int row = 0; row < height; ++row) {
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        for (int s = 0; s < kSubRows; ++s) {
            const float y = static_cast<float>(row) + (static_cast<float>(s) + 0.5f) / kSubRows;
            crossings.clear();
            for (const Edge* edge : rowEdges[static_cast<std::size_t>(row)]) {
                const Edge& e = *edge;
                // Half-open in y, so that a vertex shared by two edges is counted once.
                const bool down = e.a.y < e.b.y;
                const float y0 = down ? e.a.y : e.b.y;
                const float y1 = down ? e.b.y : e.a.y;
                if (y < y0 || y >= y1)
                    continue;
                const float t = (y - e.a.y) / (e.b.y - e.a.y);
                crossings.push_back({e.a.x + t * (e.b.x - e.a.x), down ? 1 : -1});
            }
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            // Non-zero winding: inside wherever the edges crossed so far do not cancel out.
            int winding = 0;
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].winding;
                if (winding != 0)
                    addSpan(coverage, crossings[i].x, crossings[i + 1].x, 1.0f / kSubRows);
            }
        }
        std::uint8_t* texel =
            image.rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4;
        for (int x = 0; x < width; ++x, texel += 4) {
            // Sea stays clear as filled; inland is covered fully.
            const float c = coverage[static_cast<std::size_t>(x)];
            if (c <= 0)
                continue;
            const float alpha = std::min(c, 1.0f) * land.a;
            texel[3] = c >= 1 ? solid : static_cast<std::uint8_t>(std::lround(alpha * 255));
        }
    }
    auto texture = engine::Texture::fromImage(std::move(image));
    texture->name = "HaritaKarasi";
    texture->setWrapMode(engine::WrapMode::Clamp);
    return texture;
}

} // namespace sefer::content
