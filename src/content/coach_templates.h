#pragma once
// The four coach models of the game as builders: a textured body whose livery wraps both sides, the front
// and the back, the glass, the wheels and the "Yama" patch in the company colour (always the fourth child).
// Used by the garage and by the trip scenes; builders may run on a worker thread (no GPU work here).

#include "content/coach_body.h"
#include "state/coach_models.h"

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Scene;
class Texture;
} // namespace engine

namespace sefer::content {

inline constexpr float kCoachClearance = 0.35f;   ///< the body's underside over the road
inline constexpr float kCoachWheelRadius = 0.52f; ///< every model's wheels

/// Wheel centres in the coach's frame: the front pair first, then each rear axle from front to back, the
/// left wheel before the right.
std::vector<glm::vec3> wheelCentres(const CoachModel& model);

/// The livery a coach wears before a company is chosen, in the model's company colour with its stripe,
/// laid out as the body's texture coordinates read it; its bottom-left texel is the company colour.
std::shared_ptr<engine::Texture> makeDefaultLivery(const CoachModel& model);

/// Children in this order: "Govde" (the livery body), "Camlar" (the side glass "YanCam" and the windscreen
/// "OnCam"), "Tekerlekler" (one unturned "Teker" pivot per wheel at its centre, in the order of wheelCentres,
/// its tyre "Lastik" under it with the rim "Jant"), "Yama" (the company-coloured parts); the trim "Donanim"
/// and the lamps "Lambalar" under the body. The root's origin is the coach's ground point, z forward. The
/// root is named after the model. The meshes are shared by every coach of the model in the scene.
engine::GameObject& buildCoach(engine::Scene& scene, const CoachModel& model,
                               engine::GameObject* parent = nullptr, CoachUse use = CoachUse::Shown);

} // namespace sefer::content
