#pragma once
// Shares a body's weight out over its wheels so that the suspension springs carry it at their target
// positions: the shares add up to the mass and balance about the centre of mass in both horizontal axes.
// Called by the physics world for every body with wheel colliders, each step.

#include <glm/glm.hpp>
#include <span>

namespace engine {

/// `offsets` are the wheels' positions relative to the centre of mass in the body's horizontal axes
/// (x to the right, y forward); `out` receives one share per wheel, never negative. Of all the shares that
/// balance, the most even one is taken (least squares), which makes three axles as good as two; wheels in a
/// single line balance only along it, and coinciding wheels share equally.
void distributeSprungMass(float mass, std::span<const glm::vec2> offsets, std::span<float> out);

} // namespace engine
