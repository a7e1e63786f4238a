#pragma once
// The sun: a directional light shining along its object's forward axis, with colour, intensity and a
// shadow map. A component; the Renderer lights the scene with RenderSettings::sun, or else with the
// first enabled light. Only one light is drawn.

#include "platform/core/component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class ShadowMode { None, Hard, Soft };

class Light : public Component {
public:
    const char* typeName() const override { return "Light"; }

    glm::vec4 color{1.0f, 0.96f, 0.89f, 1.0f};
    float intensity = 1.0f; ///< 0 is no light; above 1 overbright
    ShadowMode shadows = ShadowMode::Soft;
    float shadowStrength = 0.8f; ///< 0: shadows invisible, 1: shadowed areas get ambient only
    float shadowBias = 0.05f;    ///< world units, against acne on lit faces

    /// The direction the light travels (the object's forward axis).
    glm::vec3 direction() const;

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
