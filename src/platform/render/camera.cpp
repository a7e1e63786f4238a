/*
 * Turns a camera's transform and lens settings into matrices, a pixel viewport and conversions
 * between world and screen. Both conversions take the viewport from pixelRect and build the same
 * projection times view, so they undo each other for points in front of the camera. Enabling and
 * disabling add and remove the camera in the scene's RenderRegistry.
 */
#include "platform/render/camera.h"

#include "platform/core/scene.h"
#include "platform/render/render_registry.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

glm::mat4 Camera::viewMatrix() const {
    // The conjugate of a unit quaternion is its inverse. Moving by the negated position happens
    // before this rotation: an unrotated camera at z = -10 sees the world origin at view z = 10.
    const glm::mat4 rotation = glm::mat4_cast(glm::conjugate(transform().rotation()));
    return glm::translate(rotation, -transform().position());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    const float nearPlane = std::max(nearClip, 1e-4f);
    // Keeps the depth range from collapsing: near 0.3 with far 0.1 gives a far plane of 0.3003.
    const float farPlane = std::max(farClip, nearPlane * 1.001f);
    aspect = aspect > 0 ? aspect : 1.0f;
    if (orthographic) {
        const float h = orthographicSize;
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1e-2f, 179.0f)), aspect, nearPlane,
                                 farPlane);
}

glm::ivec4 Camera::pixelRect(glm::ivec2 size) const {
    const glm::vec4 r = glm::clamp(rect, glm::vec4(0), glm::vec4(1));
    const int x = int(std::lround(r.x * float(size.x)));
    const int y = int(std::lround(r.y * float(size.y)));
    // Edges are rounded, not widths, so neighbouring viewports meet without a gap or overlap: two
    // halves of 101 pixels become 0 to 51 and 51 to 101.
    const int right = int(std::lround(std::min(r.x + r.z, 1.0f) * float(size.x)));
    const int top = int(std::lround(std::min(r.y + r.w, 1.0f) * float(size.y)));
    return {x, y, std::max(right - x, 0), std::max(top - y, 0)};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world, glm::ivec2 size) const {
    const glm::ivec4 vp = pixelRect(size);
    const float aspect = vp.w > 0 ? float(vp.z) / float(vp.w) : 1.0f;
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = projectionMatrix(aspect) * view;
    // Avoids dividing by zero in the camera's own plane. Behind a perspective camera w is negative
    // and x and y come out mirrored, so callers must check that the returned z is positive.
    const float w = std::abs(clip.w) > 1e-9f ? clip.w : 1e-9f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {float(vp.x) + (ndc.x * 0.5f + 0.5f) * float(vp.z),
            float(vp.y) + (ndc.y * 0.5f + 0.5f) * float(vp.w), view.z};
}

ViewRay Camera::screenPointToRay(glm::vec2 pixel, glm::ivec2 size) const {
    const glm::ivec4 vp = pixelRect(size);
    const float aspect = vp.w > 0 ? float(vp.z) / float(vp.w) : 1.0f;
    const glm::vec2 ndc((pixel.x - float(vp.x)) / float(std::max(vp.z, 1)) * 2.0f - 1.0f,
                        (pixel.y - float(vp.y)) / float(std::max(vp.w, 1)) * 2.0f - 1.0f);
    const glm::mat4 inverse = glm::inverse(projectionMatrix(aspect) * viewMatrix());
    // Clip z runs from -1 at the near plane to 1 at the far plane, so the ray starts on the near
    // plane, not at the camera's position.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1, 1);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1, 1);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

void Camera::onEnable() {
    scene().system<RenderRegistry>().add(*this);
}

void Camera::onDisable() {
    scene().system<RenderRegistry>().remove(*this);
}

} // namespace engine
