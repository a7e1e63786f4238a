#pragma once
// Lays text out in a rectangle: styled spans to positioned glyph quads with their atlas pictures, line
// by line, with wrapping, alignment, line spacing and truncation, and the caret stops an input field
// needs. Runs in the UI layout pass on the main thread; the result is a plain value kept by the label.

#include "platform/ui/rect.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_style.h"

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Texture;
}

namespace engine::ui {

class FontLibrary;

struct TextSettings {
    glm::vec2 size{0.0f}; ///< the rectangle, local units
    int fontSize = 32;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    float pixelsPerUnit = 1.0f; ///< glyphs are rasterised at fontSize × this, so they stay sharp
    glm::vec4 color{1.0f};      ///< for spans without a colour of their own
};

struct GlyphQuad {
    Rect rect; ///< local units from the rectangle's bottom-left corner
    Rect uv;   ///< in the atlas page, (0, 0) bottom-left
    std::shared_ptr<Texture> page;
    glm::vec4 color{1.0f}; ///< the span's own colour, if it has one
    bool ownColor = false; ///< false: drawn in the label's colour
    float shear = 0;       ///< made-up italic: x shift per unit of height above the baseline
    float baseline = 0;
};

struct TextLine {
    float top = 0;      ///< local y of the line's top
    float baseline = 0; ///< local y of the baseline
    float bottom = 0;
    float left = 0;            ///< local x where the line starts
    float width = 0;           ///< without trailing spaces
    std::size_t firstStop = 0; ///< caret stops of this line: [firstStop, endStop)
    std::size_t endStop = 0;
    bool shown = true; ///< false for lines cut away by VerticalWrapMode::Truncate
};

/// The place before one visible code point (and one more after the last).
struct CaretStop {
    float x = 0;
    std::size_t line = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    std::vector<CaretStop> stops; ///< one per visible code point, plus the end
    Rect bounds;                  ///< the extent of the shown lines (advances, not ink), local units
    int fontSize = 0;             ///< the size used (best fit may shrink it)
    bool fits = true;             ///< every line fits the rectangle in both directions
};

/// Positions are relative to the rectangle's bottom-left corner.
TextLayout layoutText(FontLibrary& fonts, const std::vector<TextSpan>& spans, const TextSettings& settings);

/// The largest size from `maxSize` down to `minSize` at which the text fits; `minSize` if none does.
TextLayout layoutTextBestFit(FontLibrary& fonts, const std::vector<TextSpan>& spans, TextSettings settings,
                             int minSize, int maxSize);

} // namespace engine::ui
