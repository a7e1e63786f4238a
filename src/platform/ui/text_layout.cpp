/*
 * Places styled text in a rectangle, in local units with y pointing up from the bottom edge. shape
 * flattens the spans into one list of characters with their advances, breakLines cuts that list
 * into index ranges, and build stacks the ranges as lines, aligns them and produces the stops and
 * glyph quads. Indices into the character list tie the steps together, so no character may be
 * dropped on the way. Best fit repeats build without rasterising, so trial and final layout follow
 * the same rules.
 */
#include "platform/ui/text_layout.h"

#include "platform/ui/font_library.h"
#include "platform/ui/utf8.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

constexpr float kFitTolerance = 0.5f; ///< local units a line may exceed the rectangle and still fit

struct Char {
    char32_t cp = 0;
    FontStyle style = FontStyle::Normal;
    int pixelSize = 1;
    float unitsPerPixel = 1; ///< local units per atlas pixel
    float advance = 0;       ///< local units, kerning with the previous letter included
    glm::vec4 color{1.0f};
    bool ownColor = false;
};

bool isSpace(char32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x00A0;
}

std::vector<Char> shape(FontLibrary& fonts, const std::vector<TextSpan>& spans, const TextSettings& st) {
    std::vector<Char> chars;
    for (const TextSpan& span : spans) {
        const float size = float(span.size.value_or(st.fontSize));
        const FontStyle style = makeStyle(isBold(st.style) || span.bold, isItalic(st.style) || span.italic);
        const int pixelSize =
            std::clamp(int(std::lround(size * st.pixelsPerUnit)), 1, FontLibrary::kMaxPixelSize);
        // Undoes the rounding to whole pixels: 32 units at 1.3 pixels per unit are 41.6, drawn at
        // 42, so one pixel counts 32 / 42 ≈ 0.762 units. The cap on pixel size evens out the same
        // way.
        const float upp = size / float(pixelSize);
        for (std::size_t pos = 0; pos < span.text.size();) {
            Char c;
            c.cp = utf8::next(span.text, pos);
            c.style = style;
            c.pixelSize = pixelSize;
            c.unitsPerPixel = upp;
            c.color = span.color.value_or(glm::vec4(1.0f));
            c.ownColor = span.color.has_value();
            // Control characters such as '\n' stay in the list with no advance, keeping the
            // indices continuous.
            if (c.cp >= 0x20 && c.cp != 0x7F) {
                const char32_t drawn = c.cp == '\t' ? U' ' : c.cp;
                c.advance = fonts.advance(style, pixelSize, drawn) * upp * (c.cp == '\t' ? 4.0f : 1.0f);
                // Kerning needs one face and size on both sides; a change of colour alone doesn't
                // interrupt it.
                if (!chars.empty() && chars.back().style == style && chars.back().pixelSize == pixelSize)
                    c.advance += fonts.kerning(style, pixelSize, chars.back().cp, c.cp) * upp;
            }
            chars.push_back(c);
        }
    }
    return chars;
}

struct LineRange {
    std::size_t begin = 0;
    std::size_t end = 0; ///< the ending '\n', if any, is inside [begin, end)
};

std::vector<LineRange> breakLines(const std::vector<Char>& chars, const TextSettings& st) {
    std::vector<LineRange> lines;
    const bool wrap = st.horizontalOverflow == HorizontalWrapMode::Wrap;
    std::size_t start = 0;
    std::size_t lastBreak = 0; ///< just after the last space of this line; 0: none yet
    float x = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Char& c = chars[i];
        if (c.cp == '\n') {
            lines.push_back({start, i + 1});
            start = i + 1;
            lastBreak = 0;
            x = 0;
            continue;
        }
        // Spaces may hang over the edge without causing a break. i > start gives each line at
        // least one character, however narrow the rectangle, so the loop can't cut empty lines.
        if (wrap && !isSpace(c.cp) && i > start && x + c.advance > st.size.x + kFitTolerance) {
            // A word too long for a line of its own is cut before the character that overflows.
            const std::size_t cut = lastBreak > start ? lastBreak : i;
            lines.push_back({start, cut});
            start = cut;
            lastBreak = 0;
            x = 0;
            // The part of the word carried over already takes up room on the new line: with "wor"
            // moved down, x starts at its width before 'l' is added.
            for (std::size_t j = start; j < i; ++j)
                x += chars[j].advance;
        }
        x += c.advance;
        if (isSpace(c.cp))
            lastBreak = i + 1;
    }
    // Added even when empty: "abc\n" gives [0, 4) and [4, 4), and empty text gives one line.
    lines.push_back({start, chars.size()});
    return lines;
}

TextLayout build(FontLibrary& fonts, const std::vector<TextSpan>& spans, const TextSettings& st,
                 bool rasterise) {
    TextLayout out;
    out.fontSize = st.fontSize;
    const std::vector<Char> chars = shape(fonts, spans, st);
    const std::vector<LineRange> ranges = breakLines(chars, st);

    const int basePixels =
        std::clamp(int(std::lround(float(st.fontSize) * st.pixelsPerUnit)), 1, FontLibrary::kMaxPixelSize);
    const float baseUpp = float(st.fontSize) / float(basePixels);

    // Vertical placement from the top of the block down.
    float y = 0;
    float blockBottom = 0;
    for (const LineRange& r : ranges) {
        LineMetrics m;
        // A blank line has no letters to measure, so the label's base font gives its least height.
        if (r.begin == r.end || (r.end - r.begin == 1 && chars[r.begin].cp == '\n')) {
            const LineMetrics base = fonts.lineMetrics(st.style, float(basePixels));
            m = {base.ascent * baseUpp, base.descent * baseUpp, base.lineGap * baseUpp};
        }
        for (std::size_t i = r.begin; i < r.end; ++i) {
            const LineMetrics g = fonts.lineMetrics(chars[i].style, float(chars[i].pixelSize));
            const float upp = chars[i].unitsPerPixel;
            m.ascent = std::max(m.ascent, g.ascent * upp);
            m.descent = std::max(m.descent, g.descent * upp);
            m.lineGap = std::max(m.lineGap, g.lineGap * upp);
        }
        TextLine line;
        line.top = y;
        // y runs down from 0 here: on the first line, ascent 30 and descent 8 put the baseline at
        // -30 and the bottom at -38.
        line.baseline = y - m.ascent;
        line.bottom = line.baseline - m.descent;
        // Trailing spaces are left out of the width so they don't push centred or right-aligned
        // text aside; they stay in the line's range.
        std::size_t trimmed = r.end;
        while (trimmed > r.begin && (isSpace(chars[trimmed - 1].cp) || chars[trimmed - 1].cp == '\n'))
            --trimmed;
        for (std::size_t i = r.begin; i < trimmed; ++i)
            line.width += chars[i].advance;
        line.firstStop = r.begin;
        line.endStop = r.end;
        out.lines.push_back(line);
        blockBottom = line.bottom;
        y -= m.height() * st.lineSpacing;
    }

    // Lines past the bottom are cut, except the first: a label too low for its font still shows a line.
    const float height = st.size.y;
    if (st.verticalOverflow == VerticalWrapMode::Truncate) {
        for (std::size_t i = 1; i < out.lines.size(); ++i) {
            if (-out.lines[i].bottom > height + kFitTolerance) {
                // Hidden lines keep their place in the list, so their characters still get stops.
                out.lines[i].shown = false;
                out.fits = false;
            }
        }
    }
    float shownBottom = 0;
    for (const TextLine& l : out.lines)
        if (l.shown)
            shownBottom = l.bottom;
    // Alignment counts the shown lines alone when truncating: three 40-unit lines in a height of
    // 100 lose the third (120), and the remaining 80, centred, leave 10 above and below.
    const float blockHeight =
        -(st.verticalOverflow == VerticalWrapMode::Truncate ? shownBottom : blockBottom);
    if (-blockBottom > height + kFitTolerance)
        out.fits = false;

    const int vertical = verticalPart(st.alignment);
    const int horizontal = horizontalPart(st.alignment);
    const float top = height - (vertical == 0   ? 0.0f
                                : vertical == 1 ? (height - blockHeight) * 0.5f
                                                : height - blockHeight);

    bool haveBounds = false;
    float endPen = 0;
    for (std::size_t li = 0; li < out.lines.size(); ++li) {
        TextLine& line = out.lines[li];
        line.top += top;
        line.baseline += top;
        line.bottom += top;
        line.left = horizontal == 0   ? 0.0f
                    : horizontal == 1 ? (st.size.x - line.width) * 0.5f
                                      : st.size.x - line.width;
        if (line.width > st.size.x + kFitTolerance)
            out.fits = false;

        float pen = line.left;
        for (std::size_t i = line.firstStop; i < line.endStop; ++i) {
            const Char& c = chars[i];
            // One stop before each character, hidden lines included, plus a last one at the end:
            // "ab" has three.
            out.stops.push_back({pen, li});
            if (rasterise && line.shown && c.cp > 0x20 && c.cp != 0x7F && c.cp != 0x00A0) {
                if (const Glyph* g = fonts.glyph(c.style, c.pixelSize, c.cp); g && g->page) {
                    const float upp = c.unitsPerPixel;
                    // The kerning belongs before the letter: the glyph sits after it.
                    const float kern = c.advance - g->advance * upp;
                    GlyphQuad q;
                    // top is measured up from the baseline: top 20 and height 25 put the lower
                    // edge 5 pixels below it.
                    q.rect.min = {pen + kern + float(g->left) * upp,
                                  line.baseline + float(g->top - g->height) * upp};
                    q.rect.max = q.rect.min + glm::vec2(float(g->width), float(g->height)) * upp;
                    q.uv = g->uv;
                    q.page = g->page;
                    q.color = c.color;
                    q.ownColor = c.ownColor;
                    q.shear = g->shear;
                    q.baseline = line.baseline;
                    out.quads.push_back(std::move(q));
                }
            }
            pen += c.advance;
        }
        endPen = pen;
        if (line.shown) {
            const Rect r{{line.left, line.bottom}, {line.left + line.width, line.top}};
            out.bounds =
                haveBounds ? Rect{glm::min(out.bounds.min, r.min), glm::max(out.bounds.max, r.max)} : r;
            haveBounds = true;
        }
    }
    // breakLines always ends with the line the text ends on, so the last pen is the end's place.
    out.stops.push_back({endPen, out.lines.size() - 1});
    return out;
}

} // namespace

TextLayout layoutText(FontLibrary& fonts, const std::vector<TextSpan>& spans, const TextSettings& settings) {
    return build(fonts, spans, settings, true);
}

TextLayout layoutTextBestFit(FontLibrary& fonts, const std::vector<TextSpan>& spans, TextSettings settings,
                             int minSize, int maxSize) {
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    // Probe sizes by measuring only, so that sizes tried and rejected never reach the atlas.
    int best = minSize;
    int lo = minSize, hi = maxSize;
    // Binary search, relying on larger sizes not fitting once a smaller one fails: from 10 … 40 it
    // tries 25, then 33 if that fits or 17 if not. With no fit at all, minSize stays.
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        // Spans with a size of their own keep it; this changes the rest.
        settings.fontSize = mid;
        if (build(fonts, spans, settings, false).fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // The last size tried may be one that failed.
    settings.fontSize = best;
    return build(fonts, spans, settings, true);
}

} // namespace engine::ui
