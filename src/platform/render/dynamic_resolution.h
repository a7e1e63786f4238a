#pragma once
// Dynamic resolution: the scale the 3D view is drawn at, following the frame's work so that a frame fits
// its budget (1 / the frame rate wanted). Fed each frame's work time; every half second it looks at their
// average and, over budget, draws fewer pixels at once by as much as the overshoot asks (a frame's work
// goes roughly with its pixels), or, well under budget, a few more at a time, within the bounds it is given.
// The scale moves in steps of 0.05, so that the scene buffer is not made anew every frame. A plain value,
// owned by the game's settings service; main thread.

namespace engine {

class DynamicResolution {
public:
    /// The scale moves between `lowest` and `highest` (0.25 … 1); outside them now, it goes to the nearer.
    void setBounds(float lowest, float highest);
    /// The frame time to fit in, seconds.
    void setBudget(float seconds) { m_budget = seconds; }
    /// Starts again at the highest scale with no frames seen (a new scene, changed settings).
    void reset();

    /// One frame's work in seconds; returns the scale to draw the next frames at.
    float frame(float workSeconds);
    float scale() const { return m_scale; }

    static constexpr int kFramesPerLook = 30;

private:
    float m_lowest = 0.25f;
    float m_highest = 1;
    float m_budget = 1.0f / 60.0f;
    float m_scale = 1;
    float m_sum = 0;
    int m_frames = 0;
};

} // namespace engine
