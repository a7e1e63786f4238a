#pragma once
// The tuning of a wheel collider: its suspension spring and its two tyre friction curves, plus what a
// grounded wheel reports about its contact. Plain values, copied freely.

#include <glm/glm.hpp>

namespace engine {

class Collider;

/// Suspension spring. At `targetPosition` (0 = fully extended … 1 = fully compressed, as a fraction of the
/// suspension distance) the spring carries the wheel's share of the body's weight; around it, `spring`
/// newtons per metre and `damper` newton seconds per metre act.
struct JointSpring {
    float spring = 35000;
    float damper = 4500;
    float targetPosition = 0.5f;
};

/// Friction coefficient over slip. From no slip the grip rises linearly to the extremum, falls smoothly to
/// the asymptote and stays there; `stiffness` multiplies the whole curve (wet or icy roads).
/// Forward slip is the slip ratio (wheel surface speed minus ground speed over ground speed); sideways slip
/// is the tangent of the slip angle (sideways over forward ground speed).
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1;

    /// The coefficient at this slip (its sign is ignored).
    float evaluate(float slip) const;
    /// Grip that the tyre can give before it slides, at this slip: the extremum value up to the extremum
    /// slip, the falling curve beyond.
    float grip(float slip) const;
    /// Grip gained per unit of slip on the rising part, the tyre's stiffness under small slip.
    float slope() const;
};

struct WheelHit {
    glm::vec3 point{0};           ///< where the tyre touches the ground
    glm::vec3 normal{0};          ///< of the ground, unit
    glm::vec3 forwardDir{0};      ///< the tyre's rolling direction on the ground
    glm::vec3 sidewaysDir{0};     ///< the tyre's right on the ground
    float force = 0;              ///< suspension force pressing the tyre down, newtons
    float forwardSlip = 0;        ///< positive while driving the wheel faster than the ground
    float sidewaysSlip = 0;       ///< positive while sliding to the right
    Collider* collider = nullptr; ///< the ground hit; null once it is gone
};

} // namespace engine
