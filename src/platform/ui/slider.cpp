/*
 * Holds a number within a range and ties it to a track in both directions: updateVisuals turns the
 * value into anchors, setFromPointer turns a screen point into a value. Writes are constrained
 * when stored and reads are constrained again, so a range or rounding changed later takes effect
 * at once. Pointer input ends in setValue, like a call from code, and so raises the same event.
 */
#include "platform/ui/slider.h"

#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::constrain(float v) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    // clamp would let NaN through, as its comparisons are all false.
    if (std::isnan(v))
        v = lo;
    v = std::clamp(v, lo, hi);
    // From 0.5 to 2.6, the value 2.6 rounds to 3 and is brought back to 2.
    if (wholeNumbers) {
        v = std::round(v);
        // Rounding may step out of a range whose ends are not whole.
        if (v > hi)
            v = std::floor(hi);
        if (v < lo)
            v = std::ceil(lo);
    }
    return v;
}

float Slider::value() const {
    return constrain(m_value);
}

void Slider::setValue(float v) {
    // Read through the constraint, so setting 5 on a 0 … 1 slider already at 1 raises nothing.
    const float before = value();
    m_value = constrain(v);
    if (m_value != before)
        onValueChanged.invoke(m_value);
}

void Slider::setValueWithoutNotify(float v) {
    m_value = constrain(v);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue)
        return 0.0f;
    // Swapped ends work too: 7.5 between 10 and 0 is -2.5 / -10 = 0.25.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::updateVisuals() {
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 lo{0.0f}, hi{1.0f};
        // At t = 0.25 a reversed fill spans 0.75 … 1.
        if (reversed)
            lo[axis] = 1.0f - t;
        else
            hi[axis] = t;
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 lo{0.0f}, hi{1.0f};
        // Equal anchors pin the handle to one point along the axis.
        lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
        handle->setAnchors(lo, hi);
    }
}

void Slider::setFromPointer(glm::vec2 screenPoint) {
    // The track is the handle's parent if there is one (its slide area), else the slider itself.
    const RectTransform* track = handleRect ? handleRect->parentRect() : nullptr;
    if (!track && fillRect)
        track = fillRect->parentRect();
    if (!track)
        track = getComponent<RectTransform>();
    if (!track)
        return;
    const auto local = track->screenToLocal(screenPoint);
    if (!local)
        return;
    const Rect r = track->rect();
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const float extent = r.max[axis] - r.min[axis];
    if (extent <= 0)
        return;
    float t = ((*local)[axis] - r.min[axis]) / extent;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom)
        t = 1.0f - t;
    setNormalizedValue(t);
}

void Slider::pointerDown(const PointerEvent& e) {
    if (!acceptsPointer())
        return;
    Selectable::pointerDown(e);
    setFromPointer(e.position);
}

void Slider::drag(const PointerEvent& e) {
    if (acceptsPointer())
        setFromPointer(e.position);
}

} // namespace engine::ui
