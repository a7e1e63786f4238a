#pragma once
// What the 3D scenes share in their look: plain lit materials, and the open-air sky with a sun whose
// light and the sky's brightness follow the scene's hour.

#include "content/daylight.h"
#include "platform/core/scene_system.h"

#include <glm/glm.hpp>
#include <memory>

namespace engine {
class Material;
class Scene;
} // namespace engine

namespace sefer::content {

/// The light a scene was built for, for what is made in it later (the coach switches its headlamps on at
/// night). A scene system; a scene without sky has none.
class SceneDaylight : public engine::SceneSystem {
public:
    explicit SceneDaylight(engine::Scene&) {}
    Daylight light{};
};

/// A Standard (lit) material of one colour.
std::shared_ptr<engine::Material> litMaterial(glm::vec4 colour);

/// The sky, fog and ambient light of `daylight`, the sun "Gunes" turned by `sunEuler`, and "Hava" driving
/// the sky and the sun at `daylight.saat`; the scene's SceneDaylight holds `daylight`.
void addSkyAndSun(engine::Scene& scene, glm::vec3 sunEuler, const Daylight& daylight);

} // namespace sefer::content
