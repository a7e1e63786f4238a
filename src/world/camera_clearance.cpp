#include "world/camera_clearance.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>

namespace sefer {

namespace {

/// The rig the lens hangs from: its parent.
engine::Transform* rigOf(engine::Transform& lens) {
    return lens.parent();
}

} // namespace

void CameraClearance::onEnable() {
    // Switched back to this view: the lens starts where the scenery lets it, not where it was left.
    m_distance = -1;
}

float CameraClearance::clearDistance(glm::vec3 from, glm::vec3 wanted) const {
    const glm::vec3 line = wanted - from;
    const float length = glm::length(line);
    if (length < 1e-4f)
        return length;
    auto* physics = scene().findSystem<engine::PhysicsWorld>();
    if (!physics)
        return length;
    const glm::vec3 along = line / length;
    // The body the camera rides on (the coach) is looked through, wherever the rays start inside it.
    const engine::Rigidbody* own = gameObject().getComponentInParent<engine::Rigidbody>();
    // A ray along the line and four along the edges of a tube of the lens's radius around it: a thin pole or
    // a canopy's edge that the middle ray would pass by still keeps the near plane's corners off it.
    glm::vec3 side = glm::cross(along, glm::vec3(0, 1, 0));
    if (glm::dot(side, side) < 1e-6f)
        side = glm::vec3(1, 0, 0);
    side = glm::normalize(side);
    const glm::vec3 up = glm::cross(side, along);
    const std::array<glm::vec3, 5> offsets{glm::vec3(0), side * radius, -side * radius, up * radius,
                                           -up * radius};
    float clear = length + radius;
    for (const glm::vec3& offset : offsets)
        for (const engine::RaycastHit& hit : physics->raycastAll(from + offset, along, length + radius))
            if (!own || hit.rigidbody != own) {
                clear = std::min(clear, hit.distance);
                break;
            }
    return std::clamp(clear - radius, 0.0f, length);
}

void CameraClearance::lateUpdate() {
    engine::Transform* rig = rigOf(transform());
    if (!rig || !target)
        return;
    // Nobody sees the lens of a frame that is not drawn (headless): its rays would only cost. The world is
    // still built when they would have built it, so that the simulation runs as it does with them.
    if (const auto* renderer = engine().find<engine::Renderer>(); !renderer || !renderer->drawing()) {
        if (auto* physics = scene().findSystem<engine::PhysicsWorld>())
            physics->buildChanges();
        m_distance = -1;
        return;
    }
    const glm::vec3 from = target->transform().position();
    const glm::vec3 wanted = rig->position();
    const float full = glm::length(wanted - from);
    const float clear = std::max(clearDistance(from, wanted), std::min(minDistance, full));
    if (m_distance < 0 || clear < m_distance) {
        m_distance = clear;
    } else {
        const float t = std::clamp(engine().time().deltaTime() * easeOut, 0.0f, 1.0f);
        m_distance += (clear - m_distance) * t;
    }
    m_distance = std::min(m_distance, full);
    place(full - m_distance);
}

void CameraClearance::place(float pulledIn) {
    engine::Transform* rig = rigOf(transform());
    const glm::vec3 from = target->transform().position();
    const glm::vec3 wanted = rig->position();
    const glm::vec3 line = from - wanted;
    const float length = glm::length(line);
    const glm::vec3 world = length > 1e-4f ? wanted + line / length * pulledIn : wanted;
    transform().setPosition(world);
}

} // namespace sefer
