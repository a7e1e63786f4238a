/*
 * Turns a stored offset around the target instead of working from the camera's own pose. start
 * measures that offset and lets lateUpdate run; each frame that passes the touch checks then turns
 * the offset about the vertical, eases the camera with slerpPosition and aims it again. Frames
 * that fail the checks do no easing, so the camera stops where it is when the finger lifts.
 */
#include "world/galeri_kamera.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sefer {

namespace {
constexpr glm::vec3 kUp{0, 1, 0};
}

bool GaleriKamera::IsPointerOverUIObject(glm::vec2 screenPosition) const {
    const engine::ui::UiRaycastResult cast = engine::ui::raycastUi(scene(), screenPosition);
    return cast.ok() && cast.hits.empty();
}

glm::vec3 GaleriKamera::slerpPosition(glm::vec3 from, glm::vec3 to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float lengthFrom = glm::length(from);
    const float lengthTo = glm::length(to);
    // A vector this short has no usable direction to divide out, so a straight mix is returned.
    if (lengthFrom < 1e-6f || lengthTo < 1e-6f)
        return from + (to - from) * t;
    const glm::vec3 a = from / lengthFrom;
    const glm::vec3 b = to / lengthTo;
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    const float length = lengthFrom + (lengthTo - lengthFrom) * t;
    // sin(angle) nears 0 for almost equal directions, so a normalised straight mix avoids dividing
    // by it.
    if (angle < 1e-5f)
        return glm::normalize(a + (b - a) * t) * length;
    glm::vec3 direction;
    if (angle > 3.14159f) {
        // Opposite directions: any great arc will do; take one through a perpendicular axis.
        glm::vec3 axis = glm::cross(a, kUp);
        // A vertical a has no cross product with kUp; the x axis then supplies the perpendicular.
        if (glm::length(axis) < 1e-6f)
            axis = glm::cross(a, glm::vec3(1, 0, 0));
        direction = glm::angleAxis(angle * t, glm::normalize(axis)) * a;
    } else {
        // At 90 degrees and t 0.5 both weights are sin 45° / 1, about 0.707, which gives a unit
        // vector midway.
        const float s = std::sin(angle);
        direction = a * (std::sin((1 - t) * angle) / s) + b * (std::sin(t * angle) / s);
    }
    return direction * length;
}

void GaleriKamera::start() {
    if (!target)
        return;
    _cameraOffset = transform().position() - target->transform().position();
    transform().lookAt(target->transform().position(), kUp);
    m_started = true;
}

void GaleriKamera::lateUpdate() {
    if (!m_started || !target || !enableRotation)
        return;
    const auto* input = engine().find<engine::Input>();
    if (!input || input->touchCount() != 1)
        return;
    const engine::Touch touch = input->getTouch(0);
    if (!IsPointerOverUIObject(touch.position))
        return;
    // A delta of 12 counts as 1, so at the default speed the offset turns 5 degrees in that frame,
    // whatever its duration.
    const float dx = std::clamp(touch.deltaPosition.x, -1.0f, 1.0f);
    const glm::quat q = glm::angleAxis(glm::radians(dx * rotationSpeedTouch), kUp);
    const glm::vec3 targetPosition = target->transform().position();
    // Taken before the offset turns, so this frame's turn first moves the camera in the next frame
    // that passes the checks.
    const glm::vec3 p = targetPosition + _cameraOffset;
    _cameraOffset = q * _cameraOffset;
    transform().setPosition(slerpPosition(transform().position(), p, _smoothness));
    transform().lookAt(targetPosition, kUp);
}

} // namespace sefer
