#pragma once
// Keeps a follow camera's lens out of the scenery: the lens is a child of the camera rig that the follow
// camera places, and each frame it slides along the line from the rig to the point the rig looks at,
// to the farthest place that solid scenery leaves clear of the lens. A canopy or a tree between the coach
// and the rig pulls the lens in at once; when the way is clear again it eases back out to the rig.
// Triggers and the body the camera rides on are looked through. While no frame is drawn (headless) the lens
// is left where it hangs.

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace sefer {

class CameraClearance : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target; ///< the point the rig looks at; the lens is never nearer than
                                            ///< minDistance to it
    float radius = 0.4f;      ///< of the lens: the near plane's corners stay this far from any surface
    float minDistance = 1.0f; ///< closest to the target the lens goes, however tight the space
    float easeOut = 2.5f;     ///< per second: how fast the lens goes back out once the way is clear

    const char* typeName() const override { return "CameraClearance"; }

    /// The distance from the target that solid scenery leaves clear along the line to `wanted`, the lens's
    /// radius kept off every surface; the whole distance when nothing is in the way.
    float clearDistance(glm::vec3 from, glm::vec3 wanted) const;
    /// How far the lens now stands from the target along its line (after the last late update).
    float distance() const { return m_distance; }

protected:
    void onEnable() override;
    void lateUpdate() override;

private:
    void place(float distance);

    float m_distance = -1; ///< below 0: not placed yet, the next frame takes the clear distance as it is
};

} // namespace sefer
