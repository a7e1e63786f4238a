#include "platform/render/image_sampler.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace engine {
namespace {

int wrapCoordinate(int v, int size, WrapMode mode) {
    if (mode == WrapMode::Clamp)
        return std::clamp(v, 0, size - 1);
    const int m = v % size;
    return m < 0 ? m + size : m;
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

} // namespace

Rgba toRgba(glm::vec4 c) {
    return Rgba{toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

glm::vec4 texelAt(const SampleSource& source, int x, int y) {
    const Image* image = source.image;
    if (!image || !image->consistent())
        return glm::vec4(0);
    x = wrapCoordinate(x, image->width, source.wrap);
    y = wrapCoordinate(y, image->height, source.wrap);
    const Rgba c = image->pixel(x, image->height - 1 - y);
    return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f;
}

glm::vec4 sample(const SampleSource& source, float u, float v) {
    if (!source.image || !source.image->consistent())
        return glm::vec4(0);
    const float w = float(source.image->width);
    const float h = float(source.image->height);
    if (source.filter == FilterMode::Point)
        return texelAt(source, int(std::floor(u * w)), int(std::floor(v * h)));
    const float fx = u * w - 0.5f;
    const float fy = v * h - 0.5f;
    const float x0 = std::floor(fx);
    const float y0 = std::floor(fy);
    const float tx = fx - x0;
    const float ty = fy - y0;
    const int ix = int(x0);
    const int iy = int(y0);
    const glm::vec4 bottom = glm::mix(texelAt(source, ix, iy), texelAt(source, ix + 1, iy), tx);
    const glm::vec4 top = glm::mix(texelAt(source, ix, iy + 1), texelAt(source, ix + 1, iy + 1), tx);
    return glm::mix(bottom, top, ty);
}

Image blitImage(const SampleSource& source, int width, int height, glm::vec4 tint) {
    const Image* image = source.image;
    // At the source's own size every destination centre falls on a source texel's centre, where both
    // filters give that texel: an untinted blit is a copy (a livery's colour is read this way at every
    // traffic coach's spawn). Float error in the centres stays far below half a step up to 8192 texels.
    if (image && image->consistent() && image->width == width && image->height == height &&
        tint == glm::vec4(1.0f))
        return *image;
    Image out = Image::filled(width, height, Rgba{0, 0, 0, 0});
    if (out.empty())
        return out;
    for (int y = 0; y < height; ++y) {
        const float v = (float(y) + 0.5f) / float(height);
        for (int x = 0; x < width; ++x) {
            const float u = (float(x) + 0.5f) / float(width);
            out.setPixel(x, height - 1 - y, toRgba(sample(source, u, v) * tint));
        }
    }
    return out;
}

} // namespace engine
