#pragma once
// The four coach models of the game as builders: a textured body whose livery wraps both sides, the front
// and the back, the glass, the wheels and the "Yama" patch in the company colour (always the fourth child).
// Used by the garage and by the trip scenes; builders may run on a worker thread (no GPU work here).

#include "state/coach_models.h"

#include <memory>

namespace engine {
class GameObject;
class Scene;
class Texture;
} // namespace engine

namespace sefer::content {

/// The livery a coach wears before a company is chosen, in the model's company colour with its stripe,
/// laid out as the body's texture coordinates read it; its bottom-left texel is the company colour.
std::shared_ptr<engine::Texture> makeDefaultLivery(const CoachModel& model);

/// Children in this order: "Govde" (the livery body), "Camlar", "Tekerlekler" (one "Teker" per wheel, two
/// per axle, front axle first), "Yama". The root's origin is the coach's ground point, z forward.
/// The root is named after the model.
engine::GameObject& buildCoach(engine::Scene& scene, const CoachModel& model,
                               engine::GameObject* parent = nullptr);

} // namespace sefer::content
