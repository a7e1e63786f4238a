#pragma once
// Procedural meshes for the low-poly content: box, plane, cylinder and sphere, centred on the origin,
// with normals and texture coordinates. Free functions; safe on any thread (scene builders use them).

#include "platform/render/mesh.h"

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// A box of the given size with flat faces; each face maps the whole texture, upright when seen from
/// outside (top and bottom faces with +z up).
std::shared_ptr<Mesh> makeBoxMesh(glm::vec3 size = glm::vec3(1));
/// A flat rectangle in the x–z plane facing +y, cut into `subdivisions` × `subdivisions` quads; uv (0, 0)
/// at −x, −z.
std::shared_ptr<Mesh> makePlaneMesh(glm::vec2 size = glm::vec2(10), int subdivisions = 1);
/// An upright cylinder (axis y) with flat caps; the side is smooth-shaded. At least 3 segments.
std::shared_ptr<Mesh> makeCylinderMesh(float radius = 0.5f, float height = 2.0f, int segments = 24);
/// A latitude–longitude sphere; at least 3 segments and 2 rings.
std::shared_ptr<Mesh> makeSphereMesh(float radius = 0.5f, int segments = 24, int rings = 16);

} // namespace engine
