/*
 * Bends clamped linear progress along the chosen curve; the curves start at 0 and end at 1.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // Both halves give 0.5 at t = 0.5, so the curve does not jump.
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutCubic:
        return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutSine:
        return 0.5f - 0.5f * std::cos(t * 3.14159265f);
    }
    return t;
}

} // namespace engine
