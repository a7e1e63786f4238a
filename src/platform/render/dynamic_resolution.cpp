#include "platform/render/dynamic_resolution.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kStep = 0.05f;
/// Over budget by more than this share, the scale drops; under by more than the second, it rises.
constexpr float kOver = 1.05f;
constexpr float kUnder = 0.75f;
/// How far one look may lower the scale, so that one slow frame (loading, a hitch) does not halve it.
constexpr float kLargestDrop = 0.2f;

float stepped(float scale) {
    return std::round(scale / kStep) * kStep;
}

} // namespace

void DynamicResolution::setBounds(float lowest, float highest) {
    m_highest = std::clamp(highest, 0.25f, 1.0f);
    m_lowest = std::clamp(lowest, 0.25f, m_highest);
    m_scale = std::clamp(m_scale, m_lowest, m_highest);
}

void DynamicResolution::reset() {
    m_scale = m_highest;
    m_sum = 0;
    m_frames = 0;
}

float DynamicResolution::frame(float workSeconds) {
    if (!(workSeconds > 0) || !(m_budget > 0))
        return m_scale;
    m_sum += workSeconds;
    if (++m_frames < kFramesPerLook)
        return m_scale;
    const float average = m_sum / float(m_frames);
    m_sum = 0;
    m_frames = 0;
    float next = m_scale;
    if (average > m_budget * kOver) {
        // The pixels go with the square of the scale.
        const float wanted = m_scale * std::sqrt(m_budget / average);
        next = std::min(stepped(std::max(wanted, m_scale - kLargestDrop)), m_scale - kStep);
    } else if (average < m_budget * kUnder) {
        next = m_scale + kStep;
    }
    m_scale = std::clamp(next, m_lowest, m_highest);
    return m_scale;
}

} // namespace engine
