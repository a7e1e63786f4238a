#pragma once
// CPU sampling of 8-bit RGBA pictures, written to match what the GL sampler does for the same texels:
// texel centres at (i + 0.5) / size, bilinear weights from the fractional part, wrap or clamp at the
// edges. The null backend's blits and Texture::getPixelBilinear use it. Stateless.

#include "platform/media/image.h"
#include "platform/render/texture.h"

#include <glm/vec4.hpp>

namespace engine {

struct SampleSource {
    const Image* image = nullptr; ///< rows top to bottom, as every Image
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
};

/// The texel at (x, y) with (0, 0) the bottom-left corner, outside coordinates wrapped or clamped.
/// Transparent black for a missing or inconsistent image.
glm::vec4 texelAt(const SampleSource& source, int x, int y);
/// The colour at texture coordinates (u, v), (0, 0) the bottom-left corner, by the source's filter.
glm::vec4 sample(const SampleSource& source, float u, float v);

/// Draws `source` over the whole of a `width` × `height` picture, each texel multiplied by `tint`, the
/// way a full-screen blit samples it: destination texel centres mapped to the source's 0..1 range.
Image blitImage(const SampleSource& source, int width, int height, glm::vec4 tint);

/// Converts a colour to 8-bit texels the way the GPU writes a float colour into an 8-bit target:
/// clamped to 0..1 and rounded to the nearest step.
Rgba toRgba(glm::vec4 colour);

} // namespace engine
