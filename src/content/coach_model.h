#pragma once
// The look of a coach built from simple meshes: a body in its company colour with a stripe, a glass band,
// the windscreen, lights and turning wheels. Used by the traffic coaches (and the yards) until liveries
// are painted on textured bodies.

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace sefer::content {

struct CoachLook {
    float length = 12.0f;
    float height = 3.5f;
    float width = 2.55f;
    float groundClearance = 0.3f;
    int rearAxles = 1;
    glm::vec4 body{0.95f, 0.95f, 0.93f, 1};
    glm::vec4 stripe{0.98f, 0.63f, 0.14f, 1};
};

/// Adds the meshes under `model` (its origin at the coach's ground point, z forward).
void addCoachModel(engine::GameObject& model, const CoachLook& look);

} // namespace sefer::content
