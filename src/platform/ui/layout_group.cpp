/*
 * Measures the active children of a rectangle and writes their anchors, sizes and positions so
 * that they form a line or a grid. Both steps start from self.rect(): fit() turns contentSize()
 * into a new sizeDelta along the stacking axis, and arrange() places the children inside the
 * rectangle. fit() leaves the rectangle itself as it was, so after it returns true the rectangle
 * has to be computed again before arrange() can see the new size.
 */
#include "platform/ui/layout_group.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {
namespace {

/// The active children with a rectangle, in sibling order.
std::vector<RectTransform*> arrangedChildren(const RectTransform& self) {
    std::vector<RectTransform*> out;
    // Only the child's own active flag counts; a child without a RectTransform takes no slot and
    // no spacing.
    for (const auto& child : self.gameObject().children())
        if (child->activeSelf())
            if (auto* rt = child->getComponent<RectTransform>())
                out.push_back(rt);
    return out;
}

/// A child's current size inside a group of `groupSize`.
glm::vec2 sizeIn(const RectTransform& child, glm::vec2 groupSize) {
    // A child anchored 0 to 1 with sizeDelta -20 is 180 wide in a 200 wide group. Once placed, its
    // anchors coincide and sizeDelta alone is the size.
    return (child.anchorMax - child.anchorMin) * groupSize + child.sizeDelta;
}

/// Puts `child` with its top-left corner at `topLeft` (from the group's top-left, y down) and `size`.
void placeTopLeft(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) {
    child.anchorMin = child.anchorMax = glm::vec2(0.0f, 1.0f);
    child.sizeDelta = size;
    // Anchored y grows upwards, hence the minus: a 100 x 40 child with a centred pivot and topLeft
    // (10, 20) gets (60, -40).
    child.anchoredPosition = {topLeft.x + child.pivot.x * size.x,
                              -(topLeft.y + (1.0f - child.pivot.y) * size.y)};
}

// Part 0 keeps the start, 1 centres, any other value pushes to the end. Children larger than the
// group make `free` negative, and the offset with it: -20 centred gives -10.
float alignOffset(float free, int part) {
    return part == 0 ? 0.0f : part == 1 ? free * 0.5f : free;
}

} // namespace

LayoutGroup::SettingsKey LayoutGroup::settingsKey() const {
    // Fills slots 0 to 5; the rest are zero and subclasses write from 6 on. A new setting that
    // affects the layout needs a slot too, or changing it leaves the key equal.
    return {padding.left,
            padding.right,
            padding.top,
            padding.bottom,
            float(int(childAlignment)),
            fitToContent ? 1.0f : 0.0f};
}

LayoutGroup::SettingsKey LinearLayoutGroup::settingsKey() const {
    SettingsKey key = LayoutGroup::settingsKey();
    key[6] = spacing;
    key[7] = controlChildCrossSize ? 1.0f : 0.0f;
    key[8] = m_vertical ? 1.0f : 0.0f;
    return key;
}

LayoutGroup::SettingsKey GridLayoutGroup::settingsKey() const {
    SettingsKey key = LayoutGroup::settingsKey();
    key[6] = cellSize.x;
    key[7] = cellSize.y;
    key[8] = spacing.x;
    key[9] = spacing.y;
    key[10] = float(columns);
    return key;
}

bool LayoutGroup::fit(RectTransform& self) {
    if (!fitToContent)
        return false;
    const glm::vec2 need = contentSize(self, self.rect().size());
    const int axis = stacksVertically() ? 1 : 0;
    // The group's size along its axis is its anchor span plus sizeDelta: set sizeDelta so it is `need`.
    const float span = self.rect().size()[axis] - self.sizeDelta[axis];
    // With a height of 300 and a sizeDelta of 100 the span is 200, so a need of 500 gives 300.
    const float delta = need[axis] - span;
    if (self.sizeDelta[axis] == delta)
        return false;
    self.sizeDelta[axis] = delta;
    return true;
}

glm::vec2 LinearLayoutGroup::contentSize(RectTransform& self, glm::vec2 groupSize) const {
    const auto children = arrangedChildren(self);
    const int axis = m_vertical ? 1 : 0;
    const int cross = 1 - axis;
    glm::vec2 need{0.0f};
    for (std::size_t i = 0; i < children.size(); ++i) {
        const glm::vec2 s = sizeIn(*children[i], groupSize);
        // Spacing goes only between neighbours: three children of 40 with spacing 10 need 140.
        need[axis] += s[axis] + (i > 0 ? spacing : 0.0f);
        need[cross] = std::max(need[cross], s[cross]);
    }
    need += glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    return need;
}

void LinearLayoutGroup::arrange(RectTransform& self) {
    const glm::vec2 groupSize = self.rect().size();
    const auto children = arrangedChildren(self);
    const glm::vec2 inner = groupSize - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    const int axis = m_vertical ? 1 : 0;
    const int cross = 1 - axis;

    // Sizes are collected before placing because the aligned start of the block depends on their
    // total.
    std::vector<glm::vec2> sizes;
    float total = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        glm::vec2 s = sizeIn(*children[i], groupSize);
        if (controlChildCrossSize)
            s[cross] = inner[cross];
        sizes.push_back(s);
        total += s[axis] + (i > 0 ? spacing : 0.0f);
    }
    // Along the axis the whole block aligns; across it each child does.
    const int alongPart = m_vertical ? verticalPart(childAlignment) : horizontalPart(childAlignment);
    const int acrossPart = m_vertical ? horizontalPart(childAlignment) : verticalPart(childAlignment);
    float cursor = alignOffset(inner[axis] - total, alongPart);
    for (std::size_t i = 0; i < children.size(); ++i) {
        glm::vec2 topLeft;
        topLeft[axis] = cursor;
        topLeft[cross] = alignOffset(inner[cross] - sizes[i][cross], acrossPart);
        topLeft += glm::vec2(padding.left, padding.top);
        placeTopLeft(*children[i], topLeft, sizes[i]);
        cursor += sizes[i][axis] + spacing;
    }
}

int GridLayoutGroup::columnCount(float width) const {
    if (columns > 0)
        return columns;
    const float inner = width - padding.left - padding.right;
    // n cells have n - 1 gaps, so one extra spacing evens out the division: inner width 320, cells
    // of 100 and spacing 10 give 330 / 110 = 3. The result is at least 1 because callers divide by
    // it.
    return std::max(1, int(std::floor((inner + spacing.x) / std::max(cellSize.x + spacing.x, 1e-3f))));
}

glm::vec2 GridLayoutGroup::contentSize(RectTransform& self, glm::vec2 groupSize) const {
    const auto count = int(arrangedChildren(self).size());
    const int cols = columnCount(groupSize.x);
    // Rounds up: 7 children in 3 columns take 3 rows, and no children take 0.
    const int rows = (count + cols - 1) / cols;
    const int usedCols = std::min(count, cols);
    glm::vec2 need{float(usedCols) * cellSize.x + float(std::max(0, usedCols - 1)) * spacing.x,
                   float(rows) * cellSize.y + float(std::max(0, rows - 1)) * spacing.y};
    return need + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void GridLayoutGroup::arrange(RectTransform& self) {
    const glm::vec2 groupSize = self.rect().size();
    const auto children = arrangedChildren(self);
    const int cols = columnCount(groupSize.x);
    const glm::vec2 block =
        contentSize(self, groupSize) - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    const glm::vec2 inner = groupSize - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    // The block is aligned as a whole, so a short last row still starts at the first column.
    const glm::vec2 start{padding.left + alignOffset(inner.x - block.x, horizontalPart(childAlignment)),
                          padding.top + alignOffset(inner.y - block.y, verticalPart(childAlignment))};
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int col = int(i) % cols;
        const int row = int(i) / cols;
        placeTopLeft(*children[i], start + glm::vec2(float(col), float(row)) * (cellSize + spacing),
                     cellSize);
    }
}

} // namespace engine::ui
