#include "platform/physics/wheel_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float WheelFrictionCurve::evaluate(float slip) const {
    const float s = std::abs(slip);
    float value;
    if (s <= extremumSlip) {
        value = extremumSlip > 0 ? extremumValue * s / extremumSlip : extremumValue;
    } else if (s < asymptoteSlip) {
        // Smooth step from the extremum down (or up) to the asymptote.
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * t * t * (3 - 2 * t);
    } else {
        value = asymptoteValue;
    }
    return std::max(0.0f, value * stiffness);
}

float WheelFrictionCurve::grip(float slip) const {
    return std::abs(slip) <= extremumSlip ? std::max(0.0f, extremumValue * stiffness) : evaluate(slip);
}

float WheelFrictionCurve::slope() const {
    const float peak = std::max(0.0f, extremumValue * stiffness);
    // A curve that peaks at no slip at all grips rigidly.
    return extremumSlip > 0 ? peak / extremumSlip : std::numeric_limits<float>::infinity();
}

} // namespace engine
