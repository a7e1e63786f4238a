/*
 * Turns rectangles into triangle lists for the UI, appending vertices to the caller's vector and
 * keeping no state between calls. The nine slice cuts its rectangle into a 3 × 3 grid and sends
 * the pieces through addQuad, while the ring joins two outlines itself. Colours arrive already
 * packed to bytes by packColor.
 */
#include "platform/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {

// Clamping comes before scaling so that a channel outside 0..1 saturates instead of wrapping in
// the byte; 0.5 becomes 127.5, which lround takes to 128.
glm::u8vec4 packColor(glm::vec4 c) {
    const auto to8 = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
}

void addQuad(std::vector<UiVertex>& out, const Rect& r, const Rect& uv, glm::u8vec4 color) {
    const UiVertex bl{r.min, uv.min, color};
    const UiVertex tl{{r.min.x, r.max.y}, {uv.min.x, uv.max.y}, color};
    const UiVertex tr{r.max, uv.max, color};
    const UiVertex br{{r.max.x, r.min.y}, {uv.max.x, uv.min.y}, color};
    // Both triangles turn the same way, clockwise with y up.
    out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

void addNineSlice(std::vector<UiVertex>& out, const Rect& rect, glm::vec4 border, glm::vec4 uvBorder,
                  glm::u8vec4 color) {
    // Borders wider than the rectangle shrink in proportion, so opposite corners meet in the middle.
    const float w = rect.width();
    const float h = rect.height();
    // Left 30 and right 30 in a width of 40 give k = 2/3 and 20 each. The second test avoids
    // dividing by a zero sum when the width is negative.
    if (border.x + border.z > w && border.x + border.z > 0) {
        const float k = w / (border.x + border.z);
        border.x *= k;
        border.z *= k;
    }
    if (border.y + border.w > h && border.y + border.w > 0) {
        const float k = h / (border.y + border.w);
        border.y *= k;
        border.w *= k;
    }
    const float xs[4] = {rect.min.x, rect.min.x + border.x, rect.max.x - border.z, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + border.y, rect.max.y - border.w, rect.max.y};
    const float us[4] = {0.0f, uvBorder.x, 1.0f - uvBorder.z, 1.0f};
    const float vs[4] = {0.0f, uvBorder.y, 1.0f - uvBorder.w, 1.0f};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // A zero border, or a middle squeezed out by shrunken borders, has no extent and adds
            // no vertices.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j])
                continue;
            addQuad(out, Rect{{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}},
                    Rect{{us[i], vs[j]}, {us[i + 1], vs[j + 1]}}, color);
        }
    }
}

void addRoundedRing(std::vector<UiVertex>& out, const Rect& rect, float radius, float width,
                    glm::u8vec4 color) {
    if (rect.empty() || width <= 0)
        return;
    const float outerRadius = std::clamp(radius, width, std::min(rect.width(), rect.height()) * 0.5f);
    const float innerRadius = std::max(outerRadius - width, 0.0f);
    constexpr int kArcSteps = 8;
    // Corners counter-clockwise from the bottom left, each swept a quarter turn.
    const glm::vec2 centres[4] = {{rect.min.x + outerRadius, rect.min.y + outerRadius},
                                  {rect.max.x - outerRadius, rect.min.y + outerRadius},
                                  {rect.max.x - outerRadius, rect.max.y - outerRadius},
                                  {rect.min.x + outerRadius, rect.max.y - outerRadius}};
    std::vector<glm::vec2> outer, inner;
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kArcSteps; ++i) {
            // Corner 0 runs from π (pointing left) to 1.5π (pointing down). Nine points a corner
            // make 36 on each outline, at matching indices.
            const float angle =
                std::numbers::pi_v<float> * (1.0f + 0.5f * (float(corner) + float(i) / kArcSteps));
            const glm::vec2 d{std::cos(angle), std::sin(angle)};
            outer.push_back(centres[corner] + d * outerRadius);
            inner.push_back(centres[corner] + d * innerRadius);
        }
    const glm::vec2 uv{0.5f, 0.5f};
    for (std::size_t i = 0; i < outer.size(); ++i) {
        // The modulo closes the ring. The step from one corner's last point to the next corner's
        // first makes a straight side; 36 steps give 216 vertices.
        const std::size_t j = (i + 1) % outer.size();
        out.push_back({outer[i], uv, color});
        out.push_back({outer[j], uv, color});
        out.push_back({inner[j], uv, color});
        out.push_back({outer[i], uv, color});
        out.push_back({inner[j], uv, color});
        out.push_back({inner[i], uv, color});
    }
}

} // namespace engine::ui
