/*
 * Makes single-colour images and reads or writes one pixel at a time in the row-by-row RGBA
 * buffer. filled allocates what byteSize returns, the same figure consistent() compares the buffer
 * with.
 */
#include "platform/media/image.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace engine {

Image Image::filled(int width, int height, Rgba colour) {
    Image image;
    if (width <= 0 || height <= 0)
        return image;
    image.width = width;
    image.height = height;
    const std::size_t size = image.byteSize();
    image.rgba.resize(size);
    std::uint8_t* bytes = image.rgba.data();
    // Seeds the first pixel for the copies below. For 3 pixels (12 bytes) they add 4 bytes, then
    // min(8, 4) = 4; a copy is never longer than the part already filled, so source and target do
    // not overlap.
    bytes[0] = colour.r;
    bytes[1] = colour.g;
    bytes[2] = colour.b;
    bytes[3] = colour.a;
    // The filled part copied after itself: a few copies of growing length instead of a store per byte.
    for (std::size_t done = 4; done < size; done *= 2)
        std::memcpy(bytes + done, bytes, std::min(done, size - done));
    return image;
}

std::size_t Image::byteSize() const {
    if (empty())
        return 0;
    return std::size_t(width) * std::size_t(height) * 4;
}

Rgba Image::pixel(int x, int y) const {
    // The range is checked by this assert alone, which NDEBUG removes, so callers must keep to it.
    assert(x >= 0 && x < width && y >= 0 && y < height && consistent());
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Image::setPixel(int x, int y, Rgba colour) {
    assert(x >= 0 && x < width && y >= 0 && y < height && consistent());
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    rgba[i + 0] = colour.r;
    rgba[i + 1] = colour.g;
    rgba[i + 2] = colour.b;
    rgba[i + 3] = colour.a;
}

} // namespace engine
