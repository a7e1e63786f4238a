#pragma once
// The four coach models of the game as builders: a textured body whose livery wraps both sides, the front
// and the back, the glass, the wheels and the "Yama" patch in the company colour (always the fourth child).
// Used by the garage and by the trip scenes; builders may run on a worker thread (no GPU work here).

#include <array>
#include <memory>
#include <string_view>

#include <glm/vec4.hpp>

namespace engine {
class GameObject;
class Scene;
class Texture;
} // namespace engine

namespace sefer::content {

struct CoachSpec {
    std::string_view name;
    float length;
    float height;
    float width;
    int rearAxles;
    glm::vec4 companyColour; ///< the default livery's ground, and the Yama patch
    glm::vec4 stripe;
};

/// Fortliner, Travel, Serta, Starcity.
const std::array<CoachSpec, 4>& coachSpecs();
/// The description of a model by name, or nullptr for a name that is not a coach model.
const CoachSpec* findCoachSpec(std::string_view name);

/// The livery a coach wears before a company is chosen; its bottom-left texel is the company colour.
std::shared_ptr<engine::Texture> makeDefaultLivery(const CoachSpec& spec);

/// Children in this order: "Govde" (the livery body), "Camlar", "Tekerlekler" (one "Teker" per wheel, two
/// per axle, front axle first), "Yama". The root's origin is the coach's ground point, z forward.
engine::GameObject& buildCoach(engine::Scene& scene, const CoachSpec& spec,
                               engine::GameObject* parent = nullptr);
engine::GameObject& buildFortliner(engine::Scene& scene, engine::GameObject* parent = nullptr);
engine::GameObject& buildTravel(engine::Scene& scene, engine::GameObject* parent = nullptr);
engine::GameObject& buildSerta(engine::Scene& scene, engine::GameObject* parent = nullptr);
engine::GameObject& buildStarcity(engine::Scene& scene, engine::GameObject* parent = nullptr);

} // namespace sefer::content
