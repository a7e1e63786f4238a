#pragma once
// A view of the scene: perspective (or orthographic) projection, clip planes, a viewport rectangle, a
// depth that orders cameras, what to clear with (sky, colour, depth only, nothing), a culling mask of
// layers and a target (a RenderTexture, or the screen when null). A component; the Renderer draws every
// enabled camera of the active scene each frame, lowest depth first.

#include "platform/core/component.h"

#include <cstdint>
#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class RenderTexture;

enum class ClearMode { Skybox, SolidColor, DepthOnly, Nothing };

struct ViewRay {
    glm::vec3 origin;
    glm::vec3 direction; ///< unit length
};

class Camera : public Component {
public:
    const char* typeName() const override { return "Camera"; }

    float fieldOfView = 60.0f; ///< vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f; ///< half the view's height in world units
    float depth = 0.0f;            ///< cameras draw in increasing depth; later ones on top
    glm::vec4 rect{0, 0, 1, 1};    ///< viewport x, y, width, height as fractions of the target
    ClearMode clearFlags = ClearMode::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;      ///< bit n draws layer n
    std::shared_ptr<RenderTexture> targetTexture; ///< null: the screen

    /// World to camera (scale of the object ignored): +z ahead, y up, x right.
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    /// The viewport in pixels (x, y from the bottom-left, width, height) on a target of this size.
    glm::ivec4 pixelRect(glm::ivec2 targetSize) const;
    /// Screen pixels (origin bottom-left) and, in z, the distance in front of the camera.
    glm::vec3 worldToScreenPoint(glm::vec3 world, glm::ivec2 targetSize) const;
    /// The ray from the camera through a screen pixel.
    ViewRay screenPointToRay(glm::vec2 pixel, glm::ivec2 targetSize) const;

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
