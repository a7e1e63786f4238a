#pragma once
// A picture in memory: 8-bit RGBA, rows from top to bottom, no padding between rows. What the decoders
// produce and the encoders and the texture code consume; a plain value, owned by whoever holds it.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    bool operator==(const Rgba&) const = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; ///< width × height × 4 bytes

    /// An image of the given size with every pixel set to `colour`.
    static Image filled(int width, int height, Rgba colour);

    /// True when the image has no pixels at all.
    bool empty() const { return width <= 0 || height <= 0; }
    /// The number of bytes `rgba` must hold for this width and height.
    std::size_t byteSize() const;
    /// True when `rgba` holds exactly width × height pixels; producers of images guarantee it, consumers
    /// check it before trusting the buffer.
    bool consistent() const { return !empty() && rgba.size() == byteSize(); }

    /// Coordinates must lie inside the image.
    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba colour);
};

} // namespace engine
