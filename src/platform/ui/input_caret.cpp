/*
 * Draws a focused input field's selection box or its caret, never both, from the stops and lines
 * of the text's layout. Positions start at this graphic's own corner, so its rectangle must
 * coincide with the text's; InputField stretches it over the text for that.
 */
#include "platform/ui/input_caret.h"

#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_geometry.h"

#include <algorithm>
#include <vector>

namespace engine::ui {

void InputCaret::populate(UiMeshSink& sink, const UiDrawContext& context) {
    const InputField* f = field.get();
    const RectTransform* rt = rectTransform();
    if (!f || !rt || !f->isFocused())
        return;
    const Text* text = f->textComponent.get();
    if (!text)
        return;
    const TextLayout& layout = text->layout();
    if (layout.stops.empty() || layout.lines.empty())
        return;
    const Rect own = rt->rect();
    const glm::vec2 origin = own.min + text->contentOffset;
    // The field's caret can be ahead of the text last laid out, so an index past the end takes the
    // last stop.
    const auto stop = [&](std::size_t i) { return layout.stops[std::min(i, layout.stops.size() - 1)]; };
    const Rect noUv{{0.0f, 0.0f}, {0.0f, 0.0f}};

    std::vector<UiVertex> vertices;
    // Caret and anchor count letters of the stored text, while a composition adds letters to the
    // displayed one, so the caret is drawn instead while composing.
    if (f->hasSelection() && f->composition().empty()) {
        const std::size_t from = std::min(f->caretPosition(), f->selectionAnchor());
        const std::size_t to = std::max(f->caretPosition(), f->selectionAnchor());
        const CaretStop a = stop(from);
        const CaretStop b = stop(to);
        const TextLine& line = layout.lines[std::min(a.line, layout.lines.size() - 1)];
        Rect r{{origin.x + a.x, origin.y + line.bottom}, {origin.x + b.x, origin.y + line.top}};
        r = r.intersect(own);
        if (!r.empty())
            addQuad(vertices, r, noUv, packColor(f->selectionColor * glm::vec4(1, 1, 1, drawColor().a)));
    } else if (f->caretVisibleAt(context.time)) {
        const CaretStop c = stop(f->displayCaret());
        const TextLine& line = layout.lines[std::min(c.line, layout.lines.size() - 1)];
        const float x = origin.x + c.x;
        Rect r{{x, origin.y + line.bottom}, {x + f->caretWidth, origin.y + line.top}};
        // Scrolled text can put the caret outside the rectangle; clipping trims or drops it there.
        r = r.intersect(own);
        if (!r.empty())
            addQuad(vertices, r, noUv, packColor(f->caretColor * glm::vec4(1, 1, 1, drawColor().a)));
    }
    if (!vertices.empty())
        sink.addTriangles(UiMaterial{}, vertices);
}

} // namespace engine::ui
