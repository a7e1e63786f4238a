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
    double m_accumulator = 0;
    std::uint64_t m_frameCount = 0;
    std::uint64_t m_fixedStepCount = 0;
    float m_timeScale = 1;
    bool m_inFixedStep = false;
};

} // namespace engine
