#pragma once
// A light: the sun (directional, shining along its object's forward axis, with a shadow map), or a lamp
// (a point light that shines all round, or a spot light whose cone opens along the forward axis) that
// lights what lies within its range. A component; the Renderer lights the scene with
// RenderSettings::sun, or else with the first enabled directional light, and with the lamps that matter
// most to each view (at most kMaxLocalLights, the nearest first: a coach's two headlamps); lamps cast no
// shadows.

#include "platform/core/component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class ShadowMode { None, Hard, Soft };
enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    const char* typeName() const override { return "Light"; }

    LightType type = LightType::Directional;
    glm::vec4 color{1.0f, 0.96f, 0.89f, 1.0f};
    float intensity = 1.0f; ///< 0 is no light; above 1 overbright
    ShadowMode shadows = ShadowMode::Soft;
    float shadowStrength = 0.8f;  ///< 0: shadows invisible, 1: shadowed areas get ambient only
    float shadowBias = 0.05f;     ///< world units, against acne on lit faces
    float range = 10.0f;          ///< point and spot: metres beyond which the lamp lights nothing
    float spotAngle = 30.0f;      ///< spot: the whole cone's opening, degrees
    float innerSpotAngle = 20.0f; ///< spot: the cone at full strength within it, degrees

    /// The direction the light travels (the object's forward axis).
    glm::vec3 direction() const;
    bool isLocal() const { return type != LightType::Directional; }

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
