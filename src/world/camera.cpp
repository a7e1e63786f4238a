#include "world/camera.h"

#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "state/control_tuning.h"
#include "state/scene_contract.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace sefer {

namespace {

/// Degrees of turn per pixel of drag at a speed of 1.
constexpr float kDragScale = 0.002f;
/// Share of the distance a pixel of pinch moves per second at a zoom rate of 1.
constexpr float kPinchScale = 0.0025f;

/// The unsigned angle between two directions, 0 to 180 degrees.
float unsignedAngle(glm::vec3 a, glm::vec3 b) {
    const float lengths = glm::length(a) * glm::length(b);
    if (lengths <= 0.0f)
        return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

/// Component-wise interpolation, normalised. The end is taken in the start's hemisphere: q and −q are the
/// same turn, and mixing across hemispheres would swing the long way round or through a zero quaternion.
glm::quat nlerp(glm::quat from, glm::quat to, float t) {
    if (glm::dot(from, to) < 0.0f)
        to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

/// Below min gives min, else above max gives max: defined even when a scene sets min above max.
float clampInto(float value, float min, float max) {
    if (value < min)
        return min;
    return value > max ? max : value;
}

} // namespace

void Camera::awake() {
    if (auto* app = engine().find<engine::Application>())
        app->setTargetFrameRate(kTargetFrameRate);
    Init();
}

void Camera::onEnable() {
    Init();
}

void Camera::Init() {
    engine::Transform& self = transform();
    if (!target) {
        engine::GameObject& made = scene().createObject(std::string(names::CamTarget));
        made.transform().setPosition(self.position() + self.forward() * distance);
        target = made.ref();
    }
    distance = glm::length(self.position() - target->transform().position());
    currentDistance = distance;
    desiredDistance = distance;

    position = self.position();
    rotation = self.rotation();
    currentRotation = rotation;
    desiredRotation = rotation;

    xDeg = unsignedAngle(glm::vec3(1, 0, 0), self.right());
    yDeg = unsignedAngle(glm::vec3(0, 1, 0), self.up());
}

float Camera::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f)
        angle += 360.0f;
    if (angle > 360.0f)
        angle -= 360.0f;
    return clampInto(angle, min, max);
}

bool Camera::IsPointerOverUIObject(glm::vec2 screenPosition) const {
    const engine::ui::UiRaycastResult cast = engine::ui::raycastUi(scene(), screenPosition);
    return cast.ok() && cast.hits.empty();
}

void Camera::lateUpdate() {
    const auto* input = engine().find<engine::Input>();
    if (!input || input->touchCount() == 0)
        return;
    const float dt = engine().time().deltaTime();
    for (int i = 0; i < input->touchCount(); ++i) {
        if (!IsPointerOverUIObject(input->getTouch(i).position))
            continue;
        if (input->touchCount() == 2)
            pinch(dt);
        if (input->touchCount() == 1 && input->getTouch(0).phase == engine::TouchPhase::Moved)
            orbit(input->getTouch(0).deltaPosition);
        updatePose(dt);
    }
}

void Camera::pinch(float dt) {
    const auto& input = *engine().find<engine::Input>();
    const engine::Touch a = input.getTouch(0);
    const engine::Touch b = input.getTouch(1);
    const float previousGap = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
    const float currentGap = glm::length(a.position - b.position);
    desiredDistance += (previousGap - currentGap) * dt * zoomRate * kPinchScale * std::abs(desiredDistance);
}

void Camera::orbit(glm::vec2 delta) {
    // The player's settings scale the drag on top of the scene's speeds.
    const auto* tuning = engine().find<ControlTuning>();
    const float sensitivity = tuning ? tuning->cameraSensitivity : 1.0f;
    const float pitchSign = tuning && tuning->cameraInvert ? -1.0f : 1.0f;
    xDeg += delta.x * xSpeed * kDragScale * sensitivity;
    yDeg -= delta.y * ySpeed * kDragScale * sensitivity * pitchSign;
    yDeg = ClampAngle(yDeg, float(yMinLimit), float(yMaxLimit));
}

void Camera::updatePose(float dt) {
    engine::Transform& self = transform();
    desiredRotation = engine::Transform::quatFromEuler(glm::vec3(yDeg, xDeg, 0.0f));
    currentRotation = self.rotation();
    const float t = std::clamp(dt * zoomDampening, 0.0f, 1.0f);
    rotation = nlerp(currentRotation, desiredRotation, t);
    self.setRotation(rotation);

    desiredDistance = clampInto(desiredDistance, minDistance, maxDistance);
    currentDistance += (desiredDistance - currentDistance) * t;

    // A target destroyed with its object leaves the camera where it is until a new one is wired.
    if (!target)
        return;
    position =
        target->transform().position() - rotation * glm::vec3(0, 0, 1) * currentDistance - targetOffset;
    self.setPosition(position);
}

} // namespace sefer
