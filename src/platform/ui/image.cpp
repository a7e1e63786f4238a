/*
 * Turns an image's fields into triangles in the local space of its rectangle. populate() first
 * settles the rectangle, colour and picture, then takes one branch: ring, partial fill, rounded
 * corners, nine-slice or plain quad. Each branch fills the same vertex list, which goes to the
 * sink once, at the end, with one material. drawKey() has to mirror what populate() reads, so the
 * two change together.
 */
#include "platform/ui/image.h"

#include "platform/render/render_texture.h"
#include "platform/render/texture.h"
#include "platform/ui/draw_key.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_geometry.h"
#include "platform/ui/ui_textures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine::ui {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Shrinks the side that is too long and keeps the centre: a 200 x 100 rectangle with aspect 1
// becomes 100 x 100 with 50 free on the left and right. An empty rectangle or a ratio of 0 comes
// back as it is, which also keeps the divisions below from a zero.
Rect fitAspect(const Rect& r, float aspect) {
    if (aspect <= 0 || r.empty())
        return r;
    glm::vec2 size = r.size();
    if (size.x / size.y > aspect)
        size.x = size.y * aspect;
    else
        size.y = size.x / aspect;
    const glm::vec2 c = r.center();
    return {c - size * 0.5f, c + size * 0.5f};
}

glm::vec2 uvAt(const Rect& r, glm::vec2 p) {
    return (p - r.min) / glm::max(r.size(), glm::vec2(1e-6f));
}

/// Where the ray from the centre at `angle` (radians, 0 = right, counter-clockwise) leaves the rect.
glm::vec2 edgePoint(const Rect& r, float angle) {
    const glm::vec2 c = r.center();
    const glm::vec2 half = r.size() * 0.5f;
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    // Distance along the ray to the vertical sides, then to the horizontal ones; the nearer is the
    // exit. A ray parallel to a pair of sides gets a huge distance, so the other pair decides.
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}

// Fans triangles from the centre over the swept part. With origin 2, clockwise and amount 0.25 on
// a square, the sweep runs from 90 to 0 degrees; the corner at 45 lies halfway, so two triangles
// come out. The amount must be above 0, since the sweep is a divisor.
void addRadial(std::vector<UiVertex>& out, const Rect& r, int origin, bool clockwise, float amount,
               glm::u8vec4 color) {
    // Origins bottom, right, top, left, as angles.
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStart[std::clamp(origin, 0, 3)] * kDegrees;
    const float sweep = amount * 360.0f * kDegrees * (clockwise ? -1.0f : 1.0f);
    // The fan's rim points: both ends and every corner in between, so that each triangle is exact.
    std::vector<float> angles{start};
    const glm::vec2 half = r.size() * 0.5f;
    const float cornerAngle = std::atan2(half.y, half.x);
    const float corners[4] = {cornerAngle, std::numbers::pi_v<float> - cornerAngle,
                              std::numbers::pi_v<float> + cornerAngle,
                              2 * std::numbers::pi_v<float> - cornerAngle};
    std::vector<float> inner;
    // The sweep can run from -450 to 540 degrees, so each corner is tried at several full turns.
    // The strict test on t drops corners that fall on either end, which would add triangles
    // without area.
    for (int turn = -2; turn <= 2; ++turn) {
        for (float c : corners) {
            const float a = c + float(turn) * 2 * std::numbers::pi_v<float>;
            const float t = (a - start) / sweep;
            if (t > 0 && t < 1)
                inner.push_back(a);
        }
    }
    // Sorting by the share of the sweep, not by the angle, gives the right order in both
    // directions.
    std::sort(inner.begin(), inner.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    angles.insert(angles.end(), inner.begin(), inner.end());
    angles.push_back(start + sweep);

    const glm::vec2 c = r.center();
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const glm::vec2 a = edgePoint(r, angles[i]);
        const glm::vec2 b = edgePoint(r, angles[i + 1]);
        out.push_back({c, uvAt(r, c), color});
        out.push_back({a, uvAt(r, a), color});
        out.push_back({b, uvAt(r, b), color});
    }
}

} // namespace

// A field that populate() starts to read must be added here too, or a change to it would leave the
// old triangles on screen.
std::optional<std::uint64_t> Image::drawKey(const UiDrawContext& context) const {
    DrawKey key;
    key.add(drawColor()).add(texture.get()).add(renderTexture.get()).add(preserveAspect).add(type);
    key.add(fillMethod).add(fillOrigin).add(fillAmount).add(fillClockwise).add(cornerRadius).add(border);
    key.add(outlineWidth);
    key.add(context.textures);
    // The sizes count beside the pointers because the aspect fit and the nine-slice coordinates
    // are worked out from them.
    if (texture)
        key.add(texture->width()).add(texture->height());
    if (renderTexture)
        key.add(renderTexture->width()).add(renderTexture->height());
    if (const RectTransform* rt = rectTransform())
        key.add(rt->rect());
    return key.value();
}

void Image::populate(UiMeshSink& sink, const UiDrawContext& context) {
    const RectTransform* rt = rectTransform();
    if (!rt)
        return;
    Rect r = rt->rect();
    if (r.empty())
        return;
    const glm::u8vec4 c = packColor(drawColor());
    if (c.a == 0)
        return;

    UiMaterial material{texture, renderTexture};
    glm::vec2 pictureSize{0.0f};
    if (renderTexture)
        pictureSize = {float(renderTexture->width()), float(renderTexture->height())};
    else if (texture)
        pictureSize = {float(texture->width()), float(texture->height())};
    // A plain colour has a picture size of 0 and so keeps the whole rectangle.
    if (preserveAspect && pictureSize.y > 0)
        r = fitAspect(r, pictureSize.x / pictureSize.y);

    std::vector<UiVertex> vertices;
    const Rect fullUv{{0.0f, 0.0f}, {1.0f, 1.0f}};
    const bool plain = !texture && !renderTexture;
    // At most half the shorter side, so that opposite corners cannot overlap: a radius of 50 in a
    // 200 x 60 rectangle becomes 30.
    const float radius = std::min(cornerRadius, std::min(r.width(), r.height()) * 0.5f);

    // Tested before the type, so a plain image with an outline is a ring even when its type is
    // Filled.
    if (plain && outlineWidth > 0) {
        addRoundedRing(vertices, r, radius, std::min(outlineWidth, std::min(r.width(), r.height()) * 0.5f),
                       c);
    } else if (type == Type::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0)
            return;
        if (fillMethod == FillMethod::Radial360) {
            addRadial(vertices, r, fillOrigin, fillClockwise, amount, c);
        } else {
            // Rectangle and texture coordinates are cut by the same share, so the picture is
            // uncovered and not squeezed. Horizontal from the right with amount 0.25 on a width of
            // 200 keeps the last 50 units and u from 0.75 to 1.
            Rect part = r;
            Rect uv = fullUv;
            const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
            const float extent = (r.max[axis] - r.min[axis]) * amount;
            if (fillOrigin == 1) {
                part.min[axis] = r.max[axis] - extent;
                uv.min[axis] = 1.0f - amount;
            } else {
                part.max[axis] = r.min[axis] + extent;
                uv.max[axis] = amount;
            }
            addQuad(vertices, part, uv, c);
        }
    } else if (plain && radius > 0 && context.textures) {
        // Rounded corners: the disc's quarters in the corners, its middle stretched between them.
        material.texture = context.textures->disc();
        // Half the disc on each side leaves the middle slices no width in the texture: they repeat
        // its centre line.
        const float uvBorder = 0.5f;
        addNineSlice(vertices, r, glm::vec4(radius), glm::vec4(uvBorder), c);
    } else if (type == Type::Sliced && texture && border != glm::vec4(0.0f)) {
        // Texture pixels to shares of the texture: a border of 16 in a 64-pixel picture is 0.25.
        // The same border also serves as local units, so one texture pixel of the edge covers one
        // unit.
        const glm::vec4 uvBorder = border / glm::vec4(pictureSize, pictureSize);
        addNineSlice(vertices, r, border, uvBorder, c);
    } else {
        addQuad(vertices, r, fullUv, c);
    }
    sink.addTriangles(material, vertices);
}

} // namespace engine::ui
