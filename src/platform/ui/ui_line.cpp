/*
 * Turns a list of points into a flat band of triangles. When drawn, the line compares its fields
 * with those its stored mesh was built from and rebuilds only on a difference or after being
 * marked dirty. A rebuild subdivides the points, drops near-duplicates, offsets each remaining
 * point to both sides and joins neighbouring pairs into quads. The mesh stays in local space, so
 * moving the rectangle needs no rebuild.
 */
#include "platform/ui/ui_line.h"

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::ui {
namespace {

constexpr int kMaxPiecesPerSegment = 256;
constexpr float kMiterLimit = 2.0f; ///< a joint reaches at most this many half-widths out

glm::vec2 catmullRom(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// Unit normal, a quarter turn counter-clockwise from a to b: direction (1, 0) gives (0, 1). The
// points must differ, since a zero vector cannot be normalised.
glm::vec2 normalOf(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = glm::normalize(b - a);
    return {-d.y, d.x};
}

} // namespace

std::vector<glm::vec2> LineRenderer2D::tessellate() const {
    std::vector<glm::vec2> out;
    if (points.size() < 2)
        return points;
    // Rounded to a whole count: 2.5 gives 3, while 0 or a non-finite value gives 1.
    const int pieces =
        std::clamp(int(std::lround(std::isfinite(resolution) ? resolution : 1.0f)), 1, kMaxPiecesPerSegment);
    out.push_back(points.front());
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec2 p1 = points[i];
        const glm::vec2 p2 = points[i + 1];
        // The curve needs a neighbour on each side; at the ends of the line the end point stands
        // in for the missing one.
        const glm::vec2 p0 = i > 0 ? points[i - 1] : p1;
        const glm::vec2 p3 = i + 2 < points.size() ? points[i + 2] : p2;
        // Starts at 1 because the segment before already added this start point: 3 points at 4
        // pieces give 1 + 2 * 4 = 9.
        for (int k = 1; k <= pieces; ++k) {
            const float t = float(k) / float(pieces);
            out.push_back(smooth ? catmullRom(p0, p1, p2, p3, t) : p1 + (p2 - p1) * t);
        }
    }
    return out;
}

void LineRenderer2D::populate(UiMeshSink& sink, const UiDrawContext&) {
    const glm::vec4 colour = drawColor();
    const bool same = !m_dirty && points == m_meshPoints && lineThickness == m_meshThickness &&
                      resolution == m_meshResolution && smooth == m_meshSmooth && colour == m_meshColor;
    if (!same) {
        m_mesh.clear();
        m_meshPoints = points;
        m_meshThickness = lineThickness;
        m_meshResolution = resolution;
        m_meshSmooth = smooth;
        m_meshColor = colour;
        m_dirty = false;

        // Consecutive equal points have no direction: drop them.
        std::vector<glm::vec2> path;
        // Measured from the last point kept, so a run of tiny steps still adds a point once it has
        // gone far enough.
        for (const glm::vec2& p : tessellate())
            if (path.empty() || glm::distance(path.back(), p) > 1e-4f)
                path.push_back(p);
        const float half = lineThickness * 0.5f;
        if (path.size() >= 2 && half > 0) {
            const glm::u8vec4 c = packColor(colour);
            std::vector<glm::vec2> left(path.size()), right(path.size());
            for (std::size_t i = 0; i < path.size(); ++i) {
                glm::vec2 offset;
                if (i == 0) {
                    offset = normalOf(path[0], path[1]) * half;
                } else if (i + 1 == path.size()) {
                    offset = normalOf(path[i - 1], path[i]) * half;
                } else {
                    const glm::vec2 n0 = normalOf(path[i - 1], path[i]);
                    const glm::vec2 n1 = normalOf(path[i], path[i + 1]);
                    glm::vec2 miter = n0 + n1;
                    const float len = glm::length(miter);
                    // On an exact reversal the normals cancel out, so the incoming one is used.
                    miter = len > 1e-4f ? miter / len : n0;
                    // Dividing by the cosine of half the turn keeps the band's width: a 90 degree
                    // turn reaches about 1.41 half-widths. From 120 degrees on, the limit holds.
                    const float reach =
                        std::min(half / std::max(glm::dot(miter, n0), 1e-4f), half * kMiterLimit);
                    offset = miter * reach;
                }
                left[i] = path[i] + offset;
                right[i] = path[i] - offset;
            }
            for (std::size_t i = 0; i + 1 < path.size(); ++i) {
                const UiVertex a{right[i], {0.0f, 0.0f}, c};
                const UiVertex b{left[i], {0.0f, 1.0f}, c};
                const UiVertex d{left[i + 1], {1.0f, 1.0f}, c};
                const UiVertex e{right[i + 1], {1.0f, 0.0f}, c};
                m_mesh.insert(m_mesh.end(), {a, b, d, a, d, e});
            }
        }
    }
    if (!m_mesh.empty())
        sink.addTriangles(UiMaterial{}, m_mesh);
}

} // namespace engine::ui
