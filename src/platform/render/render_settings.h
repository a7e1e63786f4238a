#pragma once
// The look of one scene that belongs to no object: ambient light, fog, the sky material and the sun.
// A scene system (created on first use with scene.system<RenderSettings>(), destroyed with the scene);
// the Renderer reads it each frame.

#include "platform/core/ref.h"
#include "platform/core/scene_system.h"

#include <memory>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Light;
class Material;
class Scene;

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings : public SceneSystem {
public:
    explicit RenderSettings(Scene&) {}

    static glm::vec3 defaultAmbient() { return {0.35f, 0.37f, 0.42f}; }

    glm::vec3 ambientLight = defaultAmbient();

    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;      ///< exponential modes
    float fogStartDistance = 0;    ///< linear mode
    float fogEndDistance = 300.0f; ///< linear mode

    /// A material of the Skybox shader drawn by cameras that clear with the sky; its _Exposure scales the
    /// sky's brightness. Without one those cameras clear with their background colour.
    std::shared_ptr<Material> skybox;
    /// The light that lights the scene; when unset (or destroyed) the first enabled light.
    Ref<Light> sun;
    /// Shadows are drawn up to this distance from the camera.
    float shadowDistance = 120.0f;
};

} // namespace engine
