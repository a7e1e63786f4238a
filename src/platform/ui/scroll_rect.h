#pragma once
// A scroll view: its own rectangle is the viewport, which clips what lies outside it, and `content`
// (by default the child named "Content") moves inside it under a dragging finger or the mouse wheel.
// The layout pass places the content from normalizedPosition; drags and the wheel change that value.

#include "platform/core/ref.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect.h"

#include <glm/vec2.hpp>

namespace engine::ui {

class RectTransform;

class ScrollRect : public PointerHandler {
public:
    static constexpr const char* kContentName = "Content";

    /// The moving child; found by the name "Content" below this object when left null. It scrolls
    /// within its parent's rectangle (normally this object); the clip is this object's rectangle.
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    /// (0, 0) shows the content's bottom-left corner, (1, 1) its top-right; (0, 1) the top-left, where
    /// a list starts. Each axis 0 … 1.
    glm::vec2 normalizedPosition{0.0f, 1.0f};
    /// Canvas units per wheel line.
    float scrollSensitivity = 60.0f;
    /// Cuts the content at the viewport's edges (and keeps rays from hitting what is cut away).
    bool clipContent = true;

    const char* typeName() const override { return "ScrollRect"; }

    /// The content, resolving the "Content" child on first use.
    RectTransform* contentRect();

    bool handlesDrag() const override { return true; }
    void beginDrag(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override;
    bool handlesScroll() const override { return true; }
    void scroll(glm::vec2 lines) override;

    /// Scrolls the least that brings a rectangle of the content (screen pixels) into the viewport, as far
    /// as the content reaches (the keyboard's focus moving onto a control scrolled out of sight).
    void reveal(const Rect& screenRect);

    /// How far the content reaches past the viewport on each axis, from the last layout.
    glm::vec2 hiddenSize() const { return m_hidden; }

private:
    friend class UiLayout;

    void moveBy(glm::vec2 canvasDelta);

    glm::vec2 m_hidden{0.0f};
    float m_pixelsPerUnit = 1.0f;
};

} // namespace engine::ui
