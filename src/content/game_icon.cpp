/*
 * Paints the icon pixel by pixel. The centre of each pixel becomes a point in a unit square, and
 * the shapes are tested against it from back to front, a later hit replacing the colour, so the
 * order of the tests is the drawing order. Measures are fractions of the side, which gives the
 * same picture at each size.
 */
#include "content/game_icon.h"

#include "content/ui_kit.h"

#include <algorithm>
#include <cmath>

namespace sefer::content {

namespace {

engine::Rgba rgba(glm::vec4 c) {
    auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

/// Inside the rectangle [x0, x1] × [y0, y1] with corners rounded by `r`, all in units of the icon's side.
bool inRounded(float x, float y, float x0, float y0, float x1, float y1, float r) {
    if (x < x0 || x > x1 || y < y0 || y > y1)
        return false;
    // The nearest point of the rectangle shrunk by `r`: beside a straight edge one offset is zero,
    // near a corner neither is, which rounds it. `r` may not exceed half the shorter side, or the
    // clamp bounds cross.
    const float cx = std::clamp(x, x0 + r, x1 - r);
    const float cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool inCircle(float x, float y, float cx, float cy, float r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

} // namespace

engine::Image paintGameIcon(int size) {
    size = std::max(size, 16);
    engine::Image image = engine::Image::filled(size, size, engine::Rgba{0, 0, 0, 0});
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) {
            // Units of the side, y up from the bottom.
            const float x = (float(col) + 0.5f) / float(size);
            const float y = 1.0f - (float(row) + 0.5f) / float(size);
            if (!inRounded(x, y, 0, 0, 1, 1, 0.18f))
                continue;
            glm::vec4 colour = palette::kNight;
            if (y < 0.2f)
                colour = palette::kDusk;
            if (inRounded(x, y, 0.1f, 0.3f, 0.9f, 0.72f, 0.07f)) {
                colour = palette::kWhite;
                if (y > 0.36f && y < 0.42f)
                    colour = palette::kAmber;
                const bool windowRow = y > 0.52f && y < 0.66f;
                // Panes repeat every 0.11 and glass fills 0.8 of that, so 0.088 of glass and 0.022
                // of wall; the first starts at 0.2, the fifth at 0.64.
                if (windowRow && x > 0.2f && x < 0.74f && std::fmod((x - 0.2f) / 0.11f, 1.0f) < 0.8f)
                    colour = palette::kDusk;
                if (windowRow && x > 0.79f && x < 0.87f)
                    colour = palette::kDusk;
            }
            // Tested after the body, whose lower edge at 0.3 runs through the wheel centres.
            for (const float wheel : {0.27f, 0.73f}) {
                if (inCircle(x, y, wheel, 0.3f, 0.085f))
                    colour = palette::kNight * glm::vec4(0.5f, 0.5f, 0.5f, 1);
                if (inCircle(x, y, wheel, 0.3f, 0.035f))
                    colour = palette::kMuted;
            }
            image.setPixel(col, row, rgba(colour));
        }
    return image;
}

} // namespace sefer::content
