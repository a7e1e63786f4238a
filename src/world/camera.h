#pragma once
// The outside orbit camera: one finger off the controls turns it around its target, two fingers pinch it
// closer or further, and it eases towards the requested pose. Sits on a camera object of the scene and
// reacts to touches only, once per frame after every update; activating its object re-derives the orbit
// from the pose it has then.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sefer {

class Camera : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target; ///< the object whose position is orbited; made by Init if unset
    glm::vec3 targetOffset{0.0f};           ///< subtracted from the computed camera position
    float distance = 5;                     ///< places a made target; Init overwrites it with the measure
    float maxDistance = 20;
    float minDistance = 0.6f;
    float xSpeed = 5;             ///< horizontal drag sensitivity
    float ySpeed = 5;             ///< vertical drag sensitivity
    std::int32_t yMinLimit = -80; ///< lowest pitch, degrees
    std::int32_t yMaxLimit = 80;  ///< highest pitch, degrees
    float zoomRate = 10;          ///< pinch sensitivity
    float zoomDampening = 5;      ///< easing rate of rotation and distance, per second

    float xDeg = 0; ///< requested yaw, degrees about the world vertical
    float yDeg = 0; ///< requested pitch, degrees
    float currentDistance = 0;
    float desiredDistance = 0;
    glm::quat currentRotation{1, 0, 0, 0}; ///< the camera's rotation as read when the pose is updated
    glm::quat desiredRotation{1, 0, 0, 0}; ///< built from yDeg and xDeg
    glm::quat rotation{1, 0, 0, 0};        ///< eased rotation applied to the camera
    glm::vec3 position{0.0f};              ///< position applied to the camera

    static constexpr int kTargetFrameRate = 60;

    const char* typeName() const override { return "Camera"; }

    /// Re-derives the orbit state from the camera's present pose (and makes a target when none is wired).
    void Init();
    /// Folds one turn off either end, then clamps into [min, max].
    static float ClampAngle(float angle, float min, float max);
    /// True when the point is FREE of UI elements; false over one, and false in a scene without an event
    /// system, so such a scene never turns the camera.
    bool IsPointerOverUIObject(glm::vec2 screenPosition) const;

protected:
    void awake() override;
    void onEnable() override;
    /// The touch control.
    void lateUpdate() override;

private:
    void pinch(float dt);
    void orbit(glm::vec2 delta);
    void updatePose(float dt);
};

} // namespace sefer
