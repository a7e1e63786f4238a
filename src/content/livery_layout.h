#pragma once
// Where the faces of a coach body land on its livery, in texture coordinates with (0, 0) at the
// bottom-left: the body mesh lays its uvs by these rectangles and the livery pictures are drawn to them.
// Seen from outside, the left side runs front to back from left to right, the right side back to front.

#include <glm/vec2.hpp>

namespace sefer::content::livery {

struct UvRect {
    glm::vec2 min;
    glm::vec2 max;
};
inline constexpr UvRect kLeft{{0.0f, 0.5f}, {0.5f, 1.0f}};
inline constexpr UvRect kRight{{0.5f, 0.5f}, {1.0f, 1.0f}};
inline constexpr UvRect kFront{{0.0f, 0.0f}, {0.5f, 0.5f}};
inline constexpr UvRect kBack{{0.5f, 0.0f}, {1.0f, 0.5f}};

/// The size of the liveries the game draws itself.
inline constexpr int kWidth = 256;
inline constexpr int kHeight = 128;

/// Height on the side, as a fraction of the body from its sill to its roof, where the glass band begins:
/// a livery's own drawing below it shows, above it is hidden behind the windows.
inline constexpr float kGlassBottom = 0.58f;

} // namespace sefer::content::livery
