#pragma once
// Small helpers the graphics share to build their triangles: quads, nine slices and colour packing.
// Pure functions over vectors of vertices.

#include "platform/render/ui_draw_list.h"
#include "platform/ui/rect.h"

#include <vector>

#include <glm/vec4.hpp>

namespace engine::ui {

glm::u8vec4 packColor(glm::vec4 c);

/// Two triangles covering `rect` with texture coordinates `uv`.
void addQuad(std::vector<UiVertex>& out, const Rect& rect, const Rect& uv, glm::u8vec4 color);

/// Nine quads: `rect` cut by `border` (left, bottom, right, top, local units), the texture by
/// `uvBorder` (the same edges in texture coordinates). Borders larger than the rect shrink to fit.
void addNineSlice(std::vector<UiVertex>& out, const Rect& rect, glm::vec4 border, glm::vec4 uvBorder,
                  glm::u8vec4 color);

/// A band `width` wide inside the edge of `rect`, its outer corners rounded by `radius` (at least the
/// width), untextured.
void addRoundedRing(std::vector<UiVertex>& out, const Rect& rect, float radius, float width,
                    glm::u8vec4 color);

} // namespace engine::ui
