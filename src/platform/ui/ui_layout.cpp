/*
 * Places the UI's rectangles, derives their matrices to the screen and gathers the graphics with
 * their clips. run first lets unchanged compare the scene with what the last pass recorded,
 * redoing single subtrees through replace; if that does not suffice, place walks the canvases from
 * scratch. Both routes go through visit, which works from parent to child and writes flat lists in
 * that order. Groups and scroll views note the rectangles they control before their children are
 * visited, so the order of the walk matters.
 */
#include "platform/ui/ui_layout.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_registry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::ui {
namespace {

// The lengths of the first two columns give the scale whatever the rotation; 2 and 1 average to
// 1.5. The lower bound keeps an object scaled to zero from giving zero.
float pixelsPerUnitOf(const glm::mat4& m) {
    const float sx = std::hypot(m[0][0], m[0][1]);
    const float sy = std::hypot(m[1][0], m[1][1]);
    return std::max(1e-3f, 0.5f * (sx + sy));
}

} // namespace

// Caches an object's UI components until its component version changes. The map is keyed by
// address, so the stored reference is compared too: a new object at a reused address does not get
// the old one's parts.
const UiLayout::Parts& UiLayout::partsOf(GameObject& object) {
    Parts& parts = m_parts[&object];
    if (parts.object.get() == &object && parts.componentsVersion == object.componentsVersion())
        return parts;
    parts = Parts{};
    parts.object = object.ref();
    parts.componentsVersion = object.componentsVersion();
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        if (auto* g = dynamic_cast<Graphic*>(c)) {
            parts.graphics.push_back(g);
            // Null for a graphic that is not a Text, which keeps texts and graphics at matching
            // indices for visit.
            parts.texts.push_back(dynamic_cast<Text*>(g));
        } else if (auto* r = !parts.rect ? dynamic_cast<RectTransform*>(c) : nullptr) {
            parts.rect = r;
        } else if (auto* l = !parts.group ? dynamic_cast<LayoutGroup*>(c) : nullptr) {
            parts.group = l;
        } else if (auto* sr = !parts.scroll ? dynamic_cast<ScrollRect*>(c) : nullptr) {
            parts.scroll = sr;
        } else if (auto* sl = !parts.slider ? dynamic_cast<Slider*>(c) : nullptr) {
            parts.slider = sl;
        }
    }
    return parts;
}

UiLayout::RectFields UiLayout::fieldsOf(const RectTransform& rt) {
    return {rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition, rt.sizeDelta};
}

UiLayout::Watched UiLayout::watch(GameObject& object, const Parts& parts) const {
    Watched w;
    w.object = &object;
    const Transform& t = object.transform();
    w.moves = t.moves();
    w.position = t.localPosition();
    w.rotation = t.localRotation();
    w.scale = t.localScale();
    if (parts.rect) {
        w.rect = parts.rect;
        w.fields = fieldsOf(*parts.rect);
        if (parts.group && parts.group->enabled()) {
            w.group = parts.group;
            w.groupKey = parts.group->settingsKey();
        }
    }
    if (parts.scroll && parts.scroll->enabled()) {
        const ScrollRect& s = *parts.scroll;
        w.scroll = parts.scroll;
        w.scrollContent = s.content.get();
        w.scrollPosition = s.normalizedPosition;
        w.scrollFlags = std::uint8_t((s.horizontal ? 1 : 0) | (s.vertical ? 2 : 0) | (s.clipContent ? 4 : 0));
    }
    if (parts.slider && parts.slider->enabled()) {
        const Slider& s = *parts.slider;
        w.slider = parts.slider;
        w.sliderValue = s.normalizedValue();
        w.sliderDirection = int(s.direction);
        w.sliderFill = s.fillRect.get();
        w.sliderHandle = s.handleRect.get();
    }
    return w;
}

bool UiLayout::same(const Watched& w) {
    const Transform& t = w.object->transform();
    // The move counter is the cheap test: while it stands still the values need no comparing, and
    // a transform moved and put back still counts as the same.
    if (t.moves() != w.moves &&
        (t.localPosition() != w.position || t.localRotation() != w.rotation || t.localScale() != w.scale))
        return false;
    if (w.rect && fieldsOf(*w.rect) != w.fields)
        return false;
    if (w.group && w.group->settingsKey() != w.groupKey)
        return false;
    if (const ScrollRect* s = w.scroll) {
        const auto flags =
            std::uint8_t((s->horizontal ? 1 : 0) | (s->vertical ? 2 : 0) | (s->clipContent ? 4 : 0));
        if (s->content.get() != w.scrollContent || s->normalizedPosition != w.scrollPosition ||
            flags != w.scrollFlags)
            return false;
    }
    if (const Slider* s = w.slider) {
        if (s->normalizedValue() != w.sliderValue || int(s->direction) != w.sliderDirection ||
            s->fillRect.get() != w.sliderFill || s->handleRect.get() != w.sliderHandle)
            return false;
    }
    return true;
}

// Returns true when the last placement still holds or could be mended in place, so it may do
// layout work itself; false asks run for a full pass.
bool UiLayout::unchanged(glm::ivec2 screenSize, FontLibrary& fonts) {
    if (!m_placed || screenSize != m_placedScreen || m_scene.hierarchyVersion() != m_placedVersion)
        return false;
    // The same version means the same objects, components, active flags and enabled flags, so the
    // canvases and the objects visited are the ones of the pass.
    for (const WatchedCanvas& c : m_watchedCanvases) {
        if (c.canvas->sortingOrder != c.sortingOrder ||
            c.canvas->scaleFactor(screenSize, m_uiScale) != c.scale)
            return false;
        if (c.rect && fieldsOf(*c.rect) != c.fields)
            return false;
    }
    for (std::size_t i = 0; i < m_watched.size();) {
        if (same(m_watched[i])) {
            ++i;
            continue;
        }
        const Watched& w = m_watched[i];
        // A rectangle set by a parent group or a scroll view cannot be redone alone. A slider
        // places its fill and handle through references that need not lie below it.
        if (w.placedByOthers || w.slider)
            return false;
        // Copied before replace rewrites the entry. Parents come before their children, so end is
        // the first entry after this subtree: an object at 5 with three recorded descendants
        // continues at 9.
        const std::size_t end = w.end;
        if (!replace(i, fonts))
            return false;
        i = end;
    }
    for (const WatchedText& t : m_watchedTexts)
        t.text->updateLayout(fonts, t.pixelsPerUnit, t.size);
    return true;
}

// Overwrites at the cursor or appends at the list's end, so visit can both fill cleared lists in a
// full pass and rewrite a subtree's range in replace.
template <class T> void UiLayout::put(std::vector<T>& list, std::size_t& cursor, T value) {
    if (cursor < list.size())
        list[cursor] = std::move(value);
    else
        list.push_back(std::move(value));
    ++cursor;
}

bool UiLayout::replace(std::size_t index, FontLibrary& fonts) {
    const Watched& w = m_watched[index];
    const std::size_t end = w.end;
    const std::size_t graphicsEnd = w.graphicsEnd;
    const std::size_t textsEnd = w.textsEnd;
    m_cursor = {index, w.graphics, w.texts};
    GameObject& object = *w.object;
    const Node parent = w.parent;
    visit(object, parent, fonts);
    // The rewritten range must end where the old one did in all three lists. One label more would
    // overwrite a neighbour's entry and one fewer would leave a stale one, so a mismatch leads to
    // a full pass.
    return m_cursor.watched == end && m_cursor.graphics == graphicsEnd && m_cursor.texts == textsEnd;
}

void UiLayout::run(glm::ivec2 screenSize, FontLibrary& fonts, float uiScale) {
    if (uiScale != m_uiScale) {
        m_uiScale = uiScale;
        m_placed = false;
    }
    if (!unchanged(screenSize, fonts))
        place(screenSize, fonts);
}

void UiLayout::place(glm::ivec2 screenSize, FontLibrary& fonts) {
    ++m_placements;
    m_placed = false;
    m_watchedCanvases.clear();
    m_watched.clear();
    m_watchedTexts.clear();
    m_graphics.clear();
    m_cursor = {};
    m_scrollContents.clear();
    m_driven.clear();
    // Forget the objects that are gone once they are as many as the ones still laid out.
    if (m_parts.size() > 2 * m_visited + 64)
        std::erase_if(m_parts, [](const auto& entry) { return entry.second.object.get() != entry.first; });
    // Reset only now because the test above needs the earlier count: with 100 objects visited, the
    // sweep waits until the map holds more than 264.
    m_visited = 0;

    // Root canvases, by sorting order; equal orders keep the order they were enabled in.
    std::vector<Canvas*> canvases;
    if (const UiRegistry* registry = m_scene.findSystem<UiRegistry>())
        for (const Ref<Canvas>& c : registry->canvases)
            if (c && c->isActiveAndEnabled() && c->isRootCanvas())
                canvases.push_back(c.get());
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    const glm::vec2 screen(screenSize);
    for (Canvas* canvas : canvases) {
        const float scale = canvas->scaleFactor(screenSize, m_uiScale);
        const glm::vec2 size = screen / scale;
        GameObject& root = canvas->gameObject();
        glm::vec2 pivot{0.5f};
        RectTransform* rt = root.getComponent<RectTransform>();
        if (rt)
            pivot = rt->pivot;
        Node node;
        // The origin of local space is the pivot. With pivot 0.5, a 1920 × 1080 screen and scale
        // 1, the rectangle starts at (-960, -540) and the translation by (960, 540) brings that
        // corner to the screen's origin.
        node.rect = Rect{-pivot * size, (1.0f - pivot) * size};
        node.toScreen = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(pivot * screen, 0.0f)),
                                   glm::vec3(scale, scale, 1.0f));
        if (rt) {
            // The canvas covers the screen whatever its fields say.
            rt->anchorMin = glm::vec2(0.0f);
            rt->anchorMax = glm::vec2(0.0f);
            rt->sizeDelta = size;
            rt->anchoredPosition = pivot * size;
            rt->m_rect = node.rect;
            rt->m_toScreen = node.toScreen;
            ++rt->m_layoutCount;
        }
        // Taken after the fields were overwritten, so a later edit to them shows up as a
        // difference.
        m_watchedCanvases.push_back(
            {canvas, rt, canvas->sortingOrder, scale, rt ? fieldsOf(*rt) : RectFields{}});
        // The canvas object's own graphics, then its tree.
        Node self = node;
        for (Graphic* g : root.getComponents<Graphic>()) {
            if (!g->enabled())
                continue;
            if (auto* text = dynamic_cast<Text*>(g)) {
                text->updateLayout(fonts, scale, node.rect.size());
                put(m_watchedTexts, m_cursor.texts, {text, scale, node.rect.size()});
            }
            put(m_graphics, m_cursor.graphics, {Ref<Graphic>(g), std::nullopt, node.toScreen, scale});
        }
        for (const auto& child : root.children())
            visit(*child, self, fonts);
    }
    m_placed = true;
    m_placedScreen = screenSize;
    m_placedVersion = m_scene.hierarchyVersion();
}

// Turns anchors into a rectangle around the pivot and a local position. In a parent from x 0 to
// 400, anchors 0.25 and 0.75 span 200; with sizeDelta -20 the width is 180. Pivot 0.5 puts the
// reference at 200 and the rectangle at -90..90, and anchoredPosition 10 gives a local x of 210.
void UiLayout::placeRect(RectTransform& rt, const Rect& parentRect, bool driven) {
    const glm::vec2 pmin = parentRect.min;
    const glm::vec2 psize = parentRect.size();
    const glm::vec2 anchorMinPos = pmin + rt.anchorMin * psize;
    const glm::vec2 anchorMaxPos = pmin + rt.anchorMax * psize;
    const glm::vec2 size = anchorMaxPos - anchorMinPos + rt.sizeDelta;
    const glm::vec2 reference = anchorMinPos + (anchorMaxPos - anchorMinPos) * rt.pivot;
    rt.m_rect = Rect{-rt.pivot * size, (1.0f - rt.pivot) * size};

    Transform& t = rt.transform();
    const glm::vec3 local = t.localPosition();
    const glm::vec2 current{local.x, local.y};
    // A transform that differs from the last synced position was moved directly, so that move wins
    // and anchoredPosition is worked out from it. Otherwise the fields win, as they do for a
    // rectangle driven by its parent's group.
    if (!driven && current != rt.m_syncedLocal) {
        rt.anchoredPosition = current - reference;
    } else {
        const glm::vec2 placed = reference + rt.anchoredPosition;
        t.setLocalPosition({placed.x, placed.y, local.z});
    }
    // Read back from the transform because the test above compares exactly; a copy that differed
    // from the stored value would look like a move next time.
    const glm::vec3 after = t.localPosition();
    rt.m_syncedLocal = {after.x, after.y};
}

void UiLayout::placeScrollContent(RectTransform& content, ScrollRect& scroll, const Rect& viewport) {
    const glm::vec2 size = content.m_rect.size();
    const glm::vec2 hidden = glm::max(size - viewport.size(), glm::vec2(0.0f));
    scroll.m_hidden = hidden;
    const glm::vec2 n = glm::clamp(scroll.normalizedPosition, glm::vec2(0.0f), glm::vec2(1.0f));
    // Where the content's lower-left corner goes: 0 aligns its low edge with the viewport's, 1 its high
    // edge; an axis that does not scroll keeps the anchors' placement. Content that fits sits at the
    // left and the top, where a list starts, whatever the position says.
    const glm::vec3 local = content.transform().localPosition();
    const glm::vec2 currentMin = glm::vec2(local.x, local.y) + content.m_rect.min;
    // Content 1000 high in a viewport 300 high hides 700. At position 1 its low edge goes 1000
    // below the viewport's top, so the top edges meet; at 0 it goes 700 higher, so the low edges
    // meet.
    const glm::vec2 wantedMin{viewport.min.x - n.x * hidden.x,
                              viewport.max.y - size.y + (1.0f - n.y) * hidden.y};
    glm::vec2 shift{0.0f};
    if (scroll.horizontal)
        shift.x = wantedMin.x - currentMin.x;
    if (scroll.vertical)
        shift.y = wantedMin.y - currentMin.y;
    if (shift == glm::vec2(0.0f))
        return;
    // The field, the transform and the synced copy move together, so the next placeRect does not
    // take the scrolling for a direct move.
    content.anchoredPosition += shift;
    content.transform().setLocalPosition({local.x + shift.x, local.y + shift.y, local.z});
    content.m_syncedLocal = {local.x + shift.x, local.y + shift.y};
}

void UiLayout::visit(GameObject& object, const Node& parent, FontLibrary& fonts) {
    if (!object.activeInHierarchy())
        return;
    Node node = parent;
    ++m_visited;
    // This runs for every UI object every frame: what the object holds is looked up, not searched for.
    const Parts& parts = partsOf(object);
    RectTransform* rt = parts.rect;
    LayoutGroup* group = parts.group;
    ScrollRect* scroll = parts.scroll;
    Slider* slider = parts.slider;
    if (rt) {
        const bool driven = m_driven.contains(rt);
        placeRect(*rt, parent.rect, driven);
        // When fit returns true the rectangle is placed again from its fields; the first placing
        // has already taken in any direct move. The scroll shift follows because it needs the
        // final size.
        if (group && group->enabled() && group->fit(*rt))
            placeRect(*rt, parent.rect, true);
        if (auto it = m_scrollContents.find(rt); it != m_scrollContents.end())
            placeScrollContent(*rt, *it->second, parent.rect);
        node.rect = rt->m_rect;
    }
    node.toScreen = parent.toScreen * object.transform().localMatrix();
    const float ppu = pixelsPerUnitOf(node.toScreen);
    if (rt) {
        rt->m_toScreen = node.toScreen;
        ++rt->m_layoutCount;
    }

    // The clip goes to the children alone: a scroll view's own graphics are cut by the clips above
    // it, not by its own rectangle.
    Node childNode = node;
    if (scroll && scroll->enabled()) {
        if (RectTransform* content = scroll->contentRect())
            m_scrollContents[content] = scroll;
        scroll->m_pixelsPerUnit = ppu;
        if (scroll->clipContent && rt) {
            const Rect own = rt->screenRect();
            childNode.clip = parent.clip ? parent.clip->intersect(own) : own;
        }
    }
    // Arranging and marking come before the children are visited, so that placeRect finds the new
    // fields and prefers them to the transform.
    if (rt && group && group->enabled()) {
        group->arrange(*rt);
        for (const auto& child : object.children())
            if (auto* crt = child->getComponent<RectTransform>())
                m_driven.insert(crt);
    }
    // Done before the children so that a fill or handle below this object is placed from the new
    // value in the same pass.
    if (slider && slider->enabled())
        slider->updateVisuals();
    // Kept as an index because the recursion below may grow m_watched and move its entries.
    const std::size_t self = m_cursor.watched;
    // Taken after placing, so it holds the values the pass itself wrote. The parent's node stored
    // with it lets replace start here without walking down from the canvas.
    Watched watched = watch(object, parts);
    watched.parent = parent;
    watched.graphics = m_cursor.graphics;
    watched.texts = m_cursor.texts;
    watched.placedByOthers = rt && (m_driven.contains(rt) || m_scrollContents.contains(rt));
    put(m_watched, m_cursor.watched, watched);

    for (std::size_t i = 0; i < parts.graphics.size(); ++i) {
        Graphic* g = parts.graphics[i];
        if (!g->enabled())
            continue;
        if (Text* text = parts.texts[i]) {
            text->updateLayout(fonts, ppu, node.rect.size());
            put(m_watchedTexts, m_cursor.texts, {text, ppu, node.rect.size()});
        }
        put(m_graphics, m_cursor.graphics, {Ref<Graphic>(g), node.clip, node.toScreen, ppu});
    }
    for (const auto& child : object.children())
        visit(*child, childNode, fonts);
    // The ends are known only once the whole subtree has been written; unchanged uses them to skip
    // it and replace to check its range.
    Watched& placed = m_watched[self];
    placed.end = m_cursor.watched;
    placed.graphicsEnd = m_cursor.graphics;
    placed.textsEnd = m_cursor.texts;
}

} // namespace engine::ui
