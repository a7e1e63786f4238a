/*
 * Measures the lines of the shown labels, asks placeLabels for a spot beside each marker, and
 * writes the result back to the label rectangles and their texts. lateUpdate compares a hash of
 * the shown markers with the one kept from the last placement, and runs place() when they differ
 * or nothing has been placed yet. In place(), requests, entryOf and lineSizes grow together, so
 * one index k ties a result to its entry and its measured lines.
 */
#include "content/map_labels.h"

#include "platform/core/engine.h"
#include "platform/ui/font_library.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/utf8.h"

#include <algorithm>
#include <limits>

namespace sefer::content {

namespace ui = engine::ui;

namespace {
/// An em's share a letter takes when no font is at hand: DejaVu Sans Bold's widest common letters.
constexpr float kFallbackAdvance = 0.68f;
constexpr float kLineHeight = 1.2f; ///< of the font size, as the labels lay their lines out
constexpr float kPadding = 4;       ///< around the widest line
} // namespace

// Adds up the advances and the kerning of neighbouring letters, over the visible text rather than
// the raw string. Without fonts the width is an estimate: 10 letters at size 24 give 10 * 24 *
// 0.68 = 163.2, with a height of 24 * 1.2 = 28.8.
glm::vec2 MapLabels::measure(const ui::Text& text) const {
    const std::string visible = ui::visibleText(text.text);
    std::u32string letters;
    for (std::size_t pos = 0; pos < visible.size();)
        letters += ui::utf8::next(visible, pos);
    float width = 0;
    auto* uiSystem = engine().find<ui::UiSystem>();
    if (uiSystem && uiSystem->fonts().available()) {
        ui::FontLibrary& fonts = uiSystem->fonts();
        for (std::size_t i = 0; i < letters.size(); ++i) {
            width += fonts.advance(text.fontStyle, text.fontSize, letters[i]);
            if (i > 0)
                width += fonts.kerning(text.fontStyle, text.fontSize, letters[i - 1], letters[i]);
        }
    } else {
        width = static_cast<float>(letters.size()) * static_cast<float>(text.fontSize) * kFallbackAdvance;
    }
    return {width, static_cast<float>(text.fontSize) * kLineHeight};
}

// Entry i feeds in (i + 1) * 2, plus 1 while essential: entry 0 gives 2 or 3, entry 1 gives 4 or
// 5, so no two states share a number. Texts, positions and priorities are not hashed; after
// changing those, call place() directly.
std::uint64_t MapLabels::shownSet() const {
    // FNV-1a over the indices of the shown markers.
    std::uint64_t hash = 1469598103934665603ULL;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].marker && entries[i].marker->activeInHierarchy()) {
            hash ^= (i + 1) * 2 + (entries[i].essential && entries[i].essential() ? 1 : 0);
            hash *= 1099511628211ULL;
        }
    return hash;
}

void MapLabels::place() {
    std::vector<LabelRequest> requests;
    std::vector<std::size_t> entryOf;
    std::vector<ui::Rect> blocked = obstacles;
    std::vector<std::vector<glm::vec2>> lineSizes;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (!e.marker || !e.label || !e.marker->activeInHierarchy())
            continue;
        const auto* rect = e.marker->getComponent<ui::RectTransform>();
        if (!rect)
            continue;
        const glm::vec2 at = rect->anchoredPosition;
        // The marker's square joins the obstacles before placeLabels runs, so that call also knows
        // the markers that come later in the list.
        blocked.push_back({at - glm::vec2(e.markerRadius), at + glm::vec2(e.markerRadius)});
        std::vector<glm::vec2> sizes;
        glm::vec2 size{0.0f};
        // activeSelf looks at the line's own switch, so a label hidden by an earlier placement is
        // still measured and can come back.
        for (const auto& line : e.lines)
            if (line && line->gameObject().activeSelf()) {
                sizes.push_back(measure(*line));
                size.x = std::max(size.x, sizes.back().x);
                size.y += sizes.back().y;
            }
        size.x += kPadding * 2;
        // An essential entry gets the largest int, which no ordinary priority can exceed.
        const bool first = e.essential && e.essential();
        requests.push_back({at, e.markerRadius, size, first ? std::numeric_limits<int>::max() : e.priority});
        entryOf.push_back(i);
        lineSizes.push_back(std::move(sizes));
    }

    const std::vector<LabelPlace> places = placeLabels(requests, blocked, bounds, gap);
    for (std::size_t k = 0; k < places.size(); ++k) {
        const Entry& e = entries[entryOf[k]];
        e.label->setActive(places[k].shown);
        auto* rect = e.label->getComponent<ui::RectTransform>();
        rect->anchoredPosition = places[k].offset;
        rect->sizeDelta = requests[k].size;
        // The lines stacked from the top, each the label's width, left-aligned on the east side of the
        // marker, right-aligned on its west side and centred above or below it.
        const ui::TextAnchor alignment =
            places[k].offset.x > requests[k].markerRadius    ? ui::TextAnchor::MiddleLeft
            : places[k].offset.x < -requests[k].markerRadius ? ui::TextAnchor::MiddleRight
                                                             : ui::TextAnchor::MiddleCenter;
        // Measured up from the label's centre: two lines of 28.8 make a height of 57.6, so top
        // starts at 28.8 and the line centres land at 14.4 and -14.4.
        float top = requests[k].size.y * 0.5f;
        std::size_t n = 0;
        for (const auto& line : e.lines) {
            if (!line || !line->gameObject().activeSelf())
                continue;
            // n counts only active lines, by the same test as the measuring loop, and so stays in
            // step with lineSizes[k].
            const glm::vec2 lineSize = lineSizes[k][n++];
            auto* lineRect = line->gameObject().getComponent<ui::RectTransform>();
            lineRect->anchorMin = lineRect->anchorMax = {0.5f, 0.5f};
            lineRect->pivot = {0.5f, 0.5f};
            lineRect->sizeDelta = {requests[k].size.x, lineSize.y};
            lineRect->anchoredPosition = {0, top - lineSize.y * 0.5f};
            line->alignment = alignment;
            line->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
            top -= lineSize.y;
        }
    }
    m_placedFor = shownSet();
    m_placed = true;
}

void MapLabels::lateUpdate() {
    if (!m_placed || shownSet() != m_placedFor)
        place();
}

} // namespace sefer::content
