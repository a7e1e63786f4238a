#pragma once
// Lines up the active children of a rectangle (the company buttons created at run time under "Content"):
// in a column, in a row, or in a grid of equal cells. The layout pass arranges them before it places
// them; arranged children are anchored to the group's top-left corner and their positions overwritten.

#include "platform/core/component.h"
#include "platform/ui/text_style.h"

#include <array>

#include <glm/vec2.hpp>

namespace engine::ui {

class RectTransform;

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    /// Where the block of children sits when it is smaller than the group.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    /// Grows or shrinks the group's own size to its children along the direction they are stacked in
    /// (a scroll view's content then scrolls exactly over them).
    bool fitToContent = false;

    const char* typeName() const override { return "LayoutGroup"; }

    /// With fitToContent, sets the group's size along its stacking direction from its children, the
    /// cross size taken from `self.rect()` as just computed. True when the size changed.
    bool fit(RectTransform& self);
    /// Sets the children's anchors, positions (and sizes where the group controls them) inside
    /// `self.rect()`.
    virtual void arrange(RectTransform& self) = 0;

    /// Every setting of the group that fit() and arrange() read, as numbers: equal keys arrange the same
    /// children the same way. Lets the layout pass see that nothing changed without arranging.
    using SettingsKey = std::array<float, 12>;
    virtual SettingsKey settingsKey() const;

protected:
    /// The size the children need, padding included, for a group of the given size.
    virtual glm::vec2 contentSize(RectTransform& self, glm::vec2 groupSize) const = 0;
    /// Stacks along y (else along x); a grid fills rows and so grows along y.
    virtual bool stacksVertically() const = 0;
};

/// Children in a column from the top, or in a row from the left.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    /// Children take the group's inner width (column) or height (row).
    bool controlChildCrossSize = true;

    void arrange(RectTransform& self) override;
    SettingsKey settingsKey() const override;

protected:
    explicit LinearLayoutGroup(bool vertical) : m_vertical(vertical) {}
    glm::vec2 contentSize(RectTransform& self, glm::vec2 groupSize) const override;
    bool stacksVertically() const override { return m_vertical; }

private:
    bool m_vertical;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
    const char* typeName() const override { return "VerticalLayoutGroup"; }
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
    const char* typeName() const override { return "HorizontalLayoutGroup"; }
};

/// Equal cells row by row from the top-left; `columns` 0 fits as many as the width holds.
class GridLayoutGroup : public LayoutGroup {
public:
    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    int columns = 0;

    const char* typeName() const override { return "GridLayoutGroup"; }
    void arrange(RectTransform& self) override;
    SettingsKey settingsKey() const override;
    /// Columns used for a group of the given width.
    int columnCount(float width) const;

protected:
    glm::vec2 contentSize(RectTransform& self, glm::vec2 groupSize) const override;
    bool stacksVertically() const override { return true; }
};

} // namespace engine::ui
