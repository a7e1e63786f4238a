#pragma once
// The land of the map as a picture: the outline of Turkey filled on the CPU with smooth edges, the sea
// left transparent. Made by the map builders, on whatever thread builds the scene; the texture is
// uploaded when it is first drawn.

#include "content/map_frame.h"

#include <memory>

#include <glm/vec4.hpp>

namespace engine {
class Texture;
}

namespace sefer::content {

/// A texture `width` pixels wide covering `frame`, its height following the frame's proportions.
std::shared_ptr<engine::Texture> makeLandTexture(const MapFrame& frame, int width, glm::vec4 land);

} // namespace sefer::content
