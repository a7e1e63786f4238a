#pragma once
// The bay a coach arriving in the city is sent to, made plain to see: its outline lit over the paint, the
// ground between its lines tinted, and a sign reading "Peron <n>" hung over it, facing the coach as it
// swings in. Built under the bay's own zone, so that it shows only where the platform does.

#include <string_view>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace sefer::content {

struct CityKit;

/// The object that holds it, at the target bay's centre on the ground.
inline constexpr std::string_view kTargetBayName = "HedefPeron";

/// `zone`: the target bay's "Peron" trigger, which holds it.
void addTargetBay(engine::Scene& scene, const CityKit& kit, engine::GameObject& zone, int bay);

} // namespace sefer::content
