#pragma once
// A value in a range set by dragging along a track (the ticket price). Drives its fill and handle
// rectangles from the value at every layout; fires onValueChanged with the new value whenever the value
// really changes, from code or from a finger.

#include "platform/core/ref.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Values are rounded to whole numbers (the ticket price in whole lira).
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    /// Stretched from the start of the track to the value.
    Ref<RectTransform> fillRect;
    /// Placed at the value along the track.
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    const char* typeName() const override { return "Slider"; }

    /// The value, clamped to the range (and rounded with wholeNumbers) as it stands now.
    float value() const;
    /// Clamps, rounds with wholeNumbers, and fires onValueChanged if the value changed.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    /// 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    /// Places fillRect and handleRect for the current value (the layout pass calls it).
    void updateVisuals();

    void pointerDown(const PointerEvent& e) override;
    bool handlesDrag() const override { return true; }
    void beginDrag(const PointerEvent& e) override { drag(e); }
    void drag(const PointerEvent& e) override;

private:
    float constrain(float v) const;
    void setFromPointer(glm::vec2 screenPoint);

    float m_value = 0.0f;
};

} // namespace engine::ui
