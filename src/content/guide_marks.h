#pragma once
// The route guide painted on the road: chevrons along the guide's path, close together across the apron
// and wherever the path turns, far apart along a straight lane. One mesh and one draw per path, unlit so
// that it reads at every hour.

#include <string>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace sefer::content {

struct GuidePlan;

/// A root object named `name` drawing the chevrons of `plan`.
engine::GameObject& addGuideMarks(engine::Scene& scene, const GuidePlan& plan, const std::string& name);

} // namespace sefer::content
