#pragma once
// The garage showroom camera: one finger dragged sideways over the free part of the screen turns a fixed
// offset around the coach on show; the camera eases after it and keeps looking at the coach. Sits on the
// garage camera object; reacts once per frame after every update.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sefer {

class GaleriKamera : public engine::Behaviour {
public:
    bool enableRotation = true;
    engine::Ref<engine::GameObject> target; ///< the point looked at
    float _smoothness = 0.5f;               ///< share of the remaining way covered per frame
    glm::vec3 _cameraOffset{0.0f};          ///< camera position minus target position
    float rotationSpeedTouch = 5;           ///< degrees per frame at full drag

    const char* typeName() const override { return "GaleriKamera"; }

    /// True when the point is FREE of UI elements; false over one, and false without an event system.
    bool IsPointerOverUIObject(glm::vec2 screenPosition) const;

    /// Directions along the great arc, lengths linearly; t clamped to [0, 1].
    static glm::vec3 slerpPosition(glm::vec3 from, glm::vec3 to, float t);

protected:
    /// Takes the offset from the pose the scene gave the camera; the target is wired by then.
    void start() override;
    void lateUpdate() override;

private:
    bool m_started = false;
};

} // namespace sefer
