/*
 * Works out the size that fits a limit and shrinks an RGBA image by averaging. scaleDown divides
 * the source into rectangles of whole pixels, one per new pixel, sums each channel over a
 * rectangle and divides by its area. The rectangles meet without gaps or overlap, so each source
 * pixel counts exactly once.
 */
#include "platform/media/image_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

ImageSize fitWithin(int width, int height, int maxSide) {
    if (maxSide <= 0 || (width <= maxSide && height <= maxSide))
        return {width, height};
    // The longer side sets the scale for both. At maxSide 1000, 4000 × 1 has scale 0.25 and its
    // height rounds to 0, which the clamp lifts to 1.
    const double scale = double(maxSide) / double(std::max(width, height));
    return {std::clamp(int(std::lround(double(width) * scale)), 1, maxSide),
            std::clamp(int(std::lround(double(height) * scale)), 1, maxSide)};
}

Image scaleDown(Image image, int width, int height) {
    // Refusing to enlarge also keeps every rectangle at least one pixel wide and high, so the area
    // divided by below is never 0.
    if (!image.consistent() || width < 1 || height < 1 || width > image.width || height > image.height ||
        (width == image.width && height == image.height))
        return image;
    Image out;
    out.width = width;
    out.height = height;
    out.rgba.resize(out.byteSize());
    // Source columns [x0, x1) of every destination column, worked out once for all rows.
    std::vector<int> columns(std::size_t(width) + 1);
    // Runs to `width` inclusive, since each column needs its end as well as its start. 10 columns
    // shrunk to 4 give the edges 0, 2, 5, 7, 10, so widths differ by at most one.
    for (int x = 0; x <= width; ++x)
        columns[std::size_t(x)] = int(std::int64_t(x) * image.width / width);
    std::vector<std::uint64_t> sums(std::size_t(width) * 4);
    const std::size_t stride = std::size_t(image.width) * 4;
    for (int y = 0; y < height; ++y) {
        const int y0 = int(std::int64_t(y) * image.height / height);
        const int y1 = int(std::int64_t(y + 1) * image.height / height);
        // The sums are reused for each destination row and must start from zero.
        std::fill(sums.begin(), sums.end(), std::uint64_t(0));
        for (int sy = y0; sy < y1; ++sy) {
            const std::uint8_t* row = image.rgba.data() + std::size_t(sy) * stride;
            for (int x = 0; x < width; ++x)
                for (int sx = columns[std::size_t(x)]; sx < columns[std::size_t(x) + 1]; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sums[std::size_t(x) * 4 + std::size_t(c)] +=
                            row[std::size_t(sx) * 4 + std::size_t(c)];
        }
        std::uint8_t* to = out.rgba.data() + std::size_t(y) * std::size_t(width) * 4;
        for (int x = 0; x < width; ++x) {
            const std::uint64_t area =
                std::uint64_t(columns[std::size_t(x) + 1] - columns[std::size_t(x)]) * std::uint64_t(y1 - y0);
            // Adding half the area rounds to nearest: a sum of 7 over 4 pixels gives (7 + 2) / 4 =
            // 2, where plain division gives 1.
            for (int c = 0; c < 4; ++c)
                to[std::size_t(x) * 4 + std::size_t(c)] =
                    std::uint8_t((sums[std::size_t(x) * 4 + std::size_t(c)] + area / 2) / area);
        }
    }
    return out;
}

} // namespace engine
