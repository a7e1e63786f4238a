#pragma once
// Frame and physics-step clocks of one engine instance, read by components through the engine.

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f; ///< the physics step, 50 per simulated second

    /// Seconds of this frame; inside a fixed step, the fixed step.
    float deltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
    float fixedDeltaTime() const { return m_fixedDeltaTime; }
    /// Simulated seconds since the engine started (scaled); inside a fixed step, the fixed-step clock.
    double time() const { return m_inFixedStep ? m_fixedTime : m_time; }
    double unscaledTime() const { return m_unscaledTime; }
    /// Real seconds the game has run unpaused: what the game's sounds play by, so that they hold while
    /// paused and go on where they were.
    double runningTime() const { return m_runningTime; }
    /// While paused a frame advances no simulated time: no fixed steps (physics), no delayed calls or
    /// timed routine waits fall due, tweens and deltaTime stand at 0, and behaviours' frame steps and
    /// routines hold. Frames still run for the behaviours that run while paused, so the UI works.
    bool paused() const { return m_paused; }
    std::uint64_t frameCount() const { return m_frameCount; }
    std::uint64_t fixedStepCount() const { return m_fixedStepCount; }
    bool inFixedStep() const { return m_inFixedStep; }
    float timeScale() const { return m_timeScale; }
    void setTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }

private:
    friend class Engine;
    float m_deltaTime = 0;
    float m_fixedDeltaTime = kFixedDeltaTime;
    double m_time = 0;
    double m_fixedTime = 0;
    double m_unscaledTime = 0;
    double m_runningTime = 0;
    std::uint64_t m_frameCount = 0;
    std::uint64_t m_fixedStepCount = 0;
    float m_timeScale = 1;
    bool m_inFixedStep = false;
    bool m_paused = false;
};

} // namespace engine
