#pragma once
// Easing curves for tweens: map linear progress 0 … 1 to eased progress.

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine };

float applyEase(Ease ease, float t);

} // namespace engine
