#pragma once
// The rectangle of a UI object, placed relative to its parent's rectangle by anchors, a pivot, an
// anchored position and a size delta. Rotation and scale come from the object's Transform (local Euler
// angles turn the rectangle about its pivot). The UI system computes the rectangle and its screen
// placement in each layout pass; the results below are those of the last pass.
//
// Position: the Transform's local position (x, y) is the pivot's place relative to the parent's pivot,
// kept in step with `anchoredPosition` at every layout. When the Transform was moved since the last pass
// (a template copy placed by position, a script), it wins and anchoredPosition follows; otherwise
// anchoredPosition decides. Children placed by a layout group always follow the group.

#include "platform/core/component.h"
#include "platform/ui/rect.h"

#include <array>
#include <cstdint>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace engine::ui {

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    /// The size minus the distance between the anchors (with point anchors: simply the size).
    glm::vec2 sizeDelta{100.0f};

    const char* typeName() const override { return "RectTransform"; }

    void setAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    /// Fills the parent: anchors at its corners, no offsets.
    void stretch();
    /// Point anchors at `anchor` with the pivot there too, at `position` from it, of the given size.
    void place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

    /// The rectangle in local space (origin at the pivot), as of the last layout.
    Rect rect() const { return m_rect; }
    /// Corners on screen in pixels (origin bottom-left): bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> screenCorners() const;
    /// The axis-aligned bounds of the screen corners.
    Rect screenRect() const;
    glm::vec2 localToScreen(glm::vec2 local) const;
    /// The local point under a screen point; none when the rectangle is turned edge-on.
    std::optional<glm::vec2> screenToLocal(glm::vec2 screenPoint) const;
    /// Inside the rectangle (turned and scaled as drawn).
    bool containsScreenPoint(glm::vec2 screenPoint) const;
    const glm::mat4& localToScreenMatrix() const { return m_toScreen; }
    /// The rect transform of the parent object, if it has one.
    RectTransform* parentRect() const;
    /// Laid out at least once.
    bool laidOut() const { return m_layoutCount > 0; }

private:
    friend class UiLayout;

    Rect m_rect;
    glm::mat4 m_toScreen{1.0f};
    std::uint64_t m_layoutCount = 0;
    glm::vec2 m_syncedLocal{0.0f}; ///< the Transform's local x, y as the last pass left them
};

} // namespace engine::ui
