/*
 * Draws a label in two steps. updateLayout turns the text into positioned glyph quads whenever one
 * of its inputs differs from the stored key; populate then moves the quads into place, snaps,
 * clips, colours and slants them, and hands them to the sink in batches. Layout has to run first,
 * since populate draws whatever m_layout holds. drawKey sums up what populate reads, with a
 * counter standing for the whole layout.
 */
#include "platform/ui/text.h"

#include "platform/ui/draw_key.h"
#include "platform/ui/font_library.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_geometry.h"

#include <cmath>
#include <vector>

namespace engine::ui {

void Text::updateLayout(FontLibrary& fonts, float pixelsPerUnit, glm::vec2 size) {
    // Compared field by field first: most frames nothing changed, and a key copies the text.
    const LayoutKey& k = m_key;
    if (k.text == text && k.fontSize == fontSize && k.fontStyle == fontStyle && k.alignment == alignment &&
        k.richText == richText && k.horizontalOverflow == horizontalOverflow &&
        k.verticalOverflow == verticalOverflow && k.lineSpacing == lineSpacing && k.bestFit == bestFit &&
        k.minSize == minSize && k.maxSize == maxSize && k.pixelsPerUnit == pixelsPerUnit && k.size == size &&
        k.atlasGeneration == fonts.atlasGeneration())
        return;
    // The atlas generation is taken before laying out: if new glyphs change it meanwhile, the next
    // call finds a mismatch and lays out again.
    m_key = LayoutKey{text,
                      fontSize,
                      fontStyle,
                      alignment,
                      richText,
                      horizontalOverflow,
                      verticalOverflow,
                      lineSpacing,
                      bestFit,
                      minSize,
                      maxSize,
                      pixelsPerUnit,
                      size,
                      fonts.atlasGeneration()};

    // Without rich text a single unstyled span carries the string, tags and all.
    const std::vector<TextSpan> spans =
        richText ? parseRichText(text) : std::vector<TextSpan>{TextSpan{text}};
    TextSettings settings;
    settings.size = size;
    settings.fontSize = std::max(1, fontSize);
    settings.style = fontStyle;
    settings.alignment = alignment;
    settings.horizontalOverflow = horizontalOverflow;
    settings.verticalOverflow = verticalOverflow;
    settings.lineSpacing = lineSpacing;
    settings.pixelsPerUnit = pixelsPerUnit;
    m_layout = bestFit ? layoutTextBestFit(fonts, spans, settings, minSize, maxSize)
                       : layoutText(fonts, spans, settings);
    ++m_layoutGeneration;
}

std::optional<std::uint64_t> Text::drawKey(const UiDrawContext&) const {
    DrawKey key;
    key.add(m_layoutGeneration).add(drawColor()).add(contentOffset).add(clipToRect);
    if (const RectTransform* rt = rectTransform())
        key.add(rt->rect()).add(rt->localToScreenMatrix());
    return key.value();
}

void Text::populate(UiMeshSink& sink, const UiDrawContext&) {
    const RectTransform* rt = rectTransform();
    if (!rt || m_layout.quads.empty())
        return;
    const glm::vec4 base = drawColor();
    if (base.a <= 0)
        return;
    const Rect rect = rt->rect();
    const glm::vec2 origin = rect.min + contentOffset;

    // Glyphs land on whole screen pixels when the label is not turned, which keeps them crisp.
    const glm::mat4& m = rt->localToScreenMatrix();
    const bool axisAligned =
        std::abs(m[0][1]) < 1e-6f && std::abs(m[1][0]) < 1e-6f && m[0][0] > 0 && m[1][1] > 0;

    const std::shared_ptr<Texture>* page = nullptr;
    std::vector<UiVertex> batch;
    const auto flush = [&] {
        if (page && !batch.empty())
            sink.addTriangles(UiMaterial{*page, nullptr}, batch);
        batch.clear();
    };
    for (const GlyphQuad& q : m_layout.quads) {
        Rect r{q.rect.min + origin, q.rect.max + origin};
        Rect uv = q.uv;
        if (axisAligned) {
            const glm::vec2 screen = rt->localToScreen(r.min);
            // Rounding happens in screen pixels, and dividing by the scale brings it back to local
            // units: 10.3 at scale 2 moves by -0.15. Both corners take the same shift, so the size
            // holds.
            const glm::vec2 snap = (glm::round(screen) - screen) / glm::vec2(m[0][0], m[1][1]);
            r.min += snap;
            r.max += snap;
        }
        if (clipToRect) {
            const Rect cut = r.intersect(rect);
            if (cut.empty())
                continue;
            // The texture is cut in proportion: losing the left half of a quad with u 0.2 … 0.4
            // starts it at 0.3. The lower limit on the size avoids dividing by zero.
            const glm::vec2 scale = uv.size() / glm::max(r.size(), glm::vec2(1e-6f));
            uv = Rect{uv.min + (cut.min - r.min) * scale, uv.max - (r.max - cut.max) * scale};
            r = cut;
        }
        // A tag's colour still takes the label's alpha, so coloured words fade with the rest.
        const glm::vec4 colour = q.ownColor ? glm::vec4(glm::vec3(q.color), q.color.a * base.a) : base;
        if (!page || *page != q.page) {
            // One batch has one texture; flush reads the old page, so it must precede the
            // assignment.
            flush();
            page = &q.page;
        }
        const std::size_t first = batch.size();
        addQuad(batch, r, uv, packColor(colour));
        // Slants about the baseline: with shear 0.2, a corner 10 units above it moves right by 2.
        if (q.shear != 0) {
            for (std::size_t i = first; i < batch.size(); ++i)
                batch[i].position.x += (batch[i].position.y - (q.baseline + origin.y)) * q.shear;
        }
    }
    flush();
}

} // namespace engine::ui
