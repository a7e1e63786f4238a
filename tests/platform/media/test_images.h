#pragma once
// Pictures and measures shared by the media tests and benchmarks: a smooth picture that lossy coders
// should keep well, a livery-like one with flat panels and hard edges, and PSNR over the colour channels.

#include "platform/media/image.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace engine::test {

/// Gentle gradients with a slow wave across them, like a sky or a shaded body panel.
inline Image makeSmoothImage(int width, int height) {
    Image image = Image::filled(width, height, Rgba{});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width;
            const double v = double(y) / height;
            const double wave = 0.5 + 0.5 * std::sin(6.0 * u + 4.0 * v);
            image.setPixel(x, y,
                           Rgba{std::uint8_t(40 + 180 * u), std::uint8_t(60 + 150 * v),
                                std::uint8_t(50 + 160 * wave), 255});
        }
    return image;
}

/// Flat colour bands, a diagonal stripe and a grid of small marks, like a company livery with lettering.
inline Image makeLiveryImage(int width, int height) {
    Image image = makeSmoothImage(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (y > height / 3 && y < height / 2)
                image.setPixel(x, y, Rgba{200, 20, 30, 255});
            else if (std::abs((x - y) % 97) < 12)
                image.setPixel(x, y, Rgba{250, 250, 250, 255});
            else if ((x / 6) % 5 == 0 && (y / 9) % 4 == 0)
                image.setPixel(x, y, Rgba{10, 10, 60, 255});
        }
    return image;
}

/// Peak signal-to-noise ratio in dB over red, green and blue; infinity for identical pictures.
inline double psnr(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height || !a.consistent() || !b.consistent())
        return 0.0;
    double squared = 0.0;
    std::size_t samples = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c) {
            const double d = double(a.rgba[i + c]) - double(b.rgba[i + c]);
            squared += d * d;
            ++samples;
        }
    if (squared == 0.0)
        return std::numeric_limits<double>::infinity();
    return 10.0 * std::log10(255.0 * 255.0 / (squared / double(samples)));
}

} // namespace engine::test
