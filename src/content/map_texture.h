#pragma once
// The lands of the map as pictures: the outline of Turkey (or of its neighbours) filled on the CPU with
// smooth edges, the sea left transparent. Made by the map builders, on whatever thread builds the scene; the
// texture is uploaded when it is first drawn.

#include "content/map_frame.h"
#include "content/map_geography.h"

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {
class Texture;
}

namespace sefer::content {

/// A texture `width` pixels wide covering `frame`, its height following the frame's proportions: Turkey's
/// land.
std::shared_ptr<engine::Texture> makeLandTexture(const MapFrame& frame, int width, glm::vec4 land);
/// The same for any set of rings (filled by the non-zero rule, so rings that overlap stay filled).
std::shared_ptr<engine::Texture> makeRingsTexture(const MapFrame& frame, int width,
                                                  const std::vector<GeoRing>& rings, glm::vec4 land);

} // namespace sefer::content
