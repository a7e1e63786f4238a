#include "content/guide_marks.h"

#include "content/guide_plan.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace sefer::content {

namespace {

constexpr float kHeight = 0.05f;      ///< just above the paint of the road and the apron
constexpr float kDenseStep = 6;       ///< metres between chevrons where the way turns or crosses the apron
constexpr float kSparseStep = 30;     ///< and along a straight lane
constexpr float kHalfWidth = 0.9f;    ///< of a chevron, across the lane
constexpr float kReach = 1.2f;        ///< from its back corners to its tip
constexpr float kStroke = 0.45f;      ///< thickness of its arms, along the way
constexpr float kStraightLane = 0.1f; ///< metres off a lane's line that still count as on the lane

struct Sample {
    glm::vec2 at;
    glm::vec2 forward;
};

Sample sampleAt(const GuidePlan& plan, float distance, std::size_t& segment) {
    while (segment + 2 < plan.points.size() && plan.along[segment + 1] < distance)
        ++segment;
    const glm::vec2 a = plan.points[segment], b = plan.points[segment + 1];
    const float span = plan.along[segment + 1] - plan.along[segment];
    const float t = span > 0 ? (distance - plan.along[segment]) / span : 0;
    return {a + (b - a) * t, span > 0 ? (b - a) / span : glm::vec2(0, 1)};
}

bool onStraightLane(const Sample& s) {
    const float lane = std::abs(std::abs(s.at.x) - city::kLaneOffset);
    return lane < kStraightLane && std::abs(s.forward.x) < 0.01f;
}

void addChevron(std::vector<glm::vec3>& positions, std::vector<std::uint32_t>& indices, const Sample& s) {
    const glm::vec2 f = s.forward, right{f.y, -f.x};
    const glm::vec2 tip = s.at + f * (kReach / 2);
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec2 back = s.at - f * (kReach / 2) + right * (side * kHalfWidth);
        const glm::vec2 quad[] = {tip, back, back - f * kStroke, tip - f * kStroke};
        const auto first = std::uint32_t(positions.size());
        for (const glm::vec2 q : quad)
            positions.push_back({q.x, kHeight, q.y});
        // Both windings, so that the chevron shows whichever way its arm's corners turn.
        for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u, 0u, 2u, 1u, 0u, 3u, 2u})
            indices.push_back(first + i);
    }
}

} // namespace

engine::GameObject& addGuideMarks(engine::Scene& scene, const GuidePlan& plan, const std::string& name) {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
    if (plan.points.size() >= 2) {
        std::size_t segment = 0;
        float last = -kSparseStep;
        // From a little way along (the coach stands over the start) to short of the end (the bay's own
        // lines and the exit's gate mark it).
        for (float d = 4; d < plan.length() - 3; d += 1) {
            const Sample s = sampleAt(plan, d, segment);
            if (d - last >= (onStraightLane(s) ? kSparseStep : kDenseStep)) {
                addChevron(positions, indices, s);
                last = d;
            }
        }
    }
    auto mesh = engine::Mesh::create(name);
    std::vector<glm::vec3> normals(positions.size(), glm::vec3(0, 1, 0));
    mesh->setPositions(std::move(positions));
    mesh->setNormals(std::move(normals));
    mesh->setTriangles(std::move(indices));

    auto paint = engine::Material::create(engine::ShaderKind::Unlit);
    paint->name = "RehberBoyasi";
    paint->setColor({0.20f, 0.86f, 1.00f, 1});
    engine::GameObject& marks = scene.createObject(name);
    auto& renderer = marks.addComponent<engine::MeshRenderer>(mesh, paint);
    renderer.castShadows = false;
    return marks;
}

} // namespace sefer::content
