#include "world/path_follower.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace sefer {

namespace {

/// How far along the path the nearest point is looked for beyond the last one, metres.
constexpr float kSearchAhead = 40;
/// How far ahead the speeds of the path are weighed, metres, and how finely.
constexpr float kPlanAhead = 220;
constexpr float kPlanStep = 2;
/// Below this the vehicle counts as standing.
constexpr float kStanding = 0.15f;

} // namespace

PathFollower::PathFollower(std::vector<PathPoint> path, FollowerSettings settings)
    : m_path(std::move(path)), m_settings(settings) {
    float total = 0;
    for (std::size_t i = 0; i < m_path.size(); ++i) {
        if (i > 0)
            total += glm::distance(m_path[i - 1].position, m_path[i].position);
        m_lengths.push_back(total);
    }
}

glm::vec2 PathFollower::pointAt(float distance) const {
    if (m_path.empty())
        return glm::vec2(0);
    if (m_path.size() == 1 || distance <= 0)
        return m_path.front().position;
    if (distance >= length()) {
        // Beyond the end the path goes on straight, so that the last stretch is aimed along its line.
        const glm::vec2 a = m_path[m_path.size() - 2].position, b = m_path.back().position;
        const float span = glm::distance(a, b);
        return span > 0 ? b + (b - a) / span * (distance - length()) : b;
    }
    const auto it = std::upper_bound(m_lengths.begin(), m_lengths.end(), distance);
    const std::size_t i = std::size_t(it - m_lengths.begin());
    const float span = m_lengths[i] - m_lengths[i - 1];
    const float t = span > 0 ? (distance - m_lengths[i - 1]) / span : 0;
    return glm::mix(m_path[i - 1].position, m_path[i].position, t);
}

float PathFollower::wantedAt(float distance, std::size_t& segment) const {
    if (m_path.empty())
        return 0;
    if (distance >= length())
        return 0;
    if (distance <= 0)
        return m_path.front().speed;
    // The first point beyond `distance`, as a search from the start would find it.
    if (segment == 0 || segment >= m_lengths.size() || m_lengths[segment - 1] > distance)
        segment =
            std::size_t(std::upper_bound(m_lengths.begin(), m_lengths.end(), distance) - m_lengths.begin());
    while (m_lengths[segment] <= distance)
        ++segment;
    const std::size_t i = segment;
    const float span = m_lengths[i] - m_lengths[i - 1];
    const float t = span > 0 ? (distance - m_lengths[i - 1]) / span : 0;
    return m_path[i - 1].speed + (m_path[i].speed - m_path[i - 1].speed) * t;
}

void PathFollower::findNearest(glm::vec2 position, float searchAhead) {
    if (m_path.size() < 2)
        return;
    float best = std::numeric_limits<float>::max();
    const std::size_t from = m_segment > 0 ? m_segment - 1 : 0;
    for (std::size_t i = from; i + 1 < m_path.size(); ++i) {
        if (m_lengths[i] > m_travelled + searchAhead)
            break;
        const glm::vec2 a = m_path[i].position, b = m_path[i + 1].position;
        const glm::vec2 ab = b - a;
        const float span2 = glm::dot(ab, ab);
        const float t = span2 > 0 ? std::clamp(glm::dot(position - a, ab) / span2, 0.0f, 1.0f) : 0;
        const float d = glm::distance(position, a + ab * t);
        if (d < best) {
            best = d;
            m_segment = i;
            m_travelled = m_lengths[i] + std::sqrt(span2) * t;
        }
    }
    // Past the end: the distance keeps growing along the last segment's line.
    const std::size_t last = m_path.size() - 1;
    if (m_segment + 1 == last) {
        const glm::vec2 a = m_path[last - 1].position, b = m_path[last].position;
        const float span = glm::distance(a, b);
        if (span > 0)
            m_travelled = std::max(m_travelled, m_lengths[last - 1] + glm::dot(position - a, (b - a) / span));
    }
}

void PathFollower::relocate(glm::vec2 position) {
    m_segment = 0;
    m_travelled = 0;
    m_arrived = false;
    findNearest(position, length());
}

DriveInputs PathFollower::update(const VehicleState& state, float obstacle) {
    DriveInputs in;
    if (m_path.size() < 2) {
        in.brake = true;
        return in;
    }
    findNearest(state.position, kSearchAhead);
    const FollowerSettings& s = m_settings;
    const float remaining = length() - m_travelled;

    // Steering: pure pursuit of the point a look-ahead beyond the nearest one.
    const float lookAhead = s.lookAheadMin + s.lookAheadPerSpeed * std::abs(state.speed);
    const glm::vec2 target = pointAt(m_travelled + lookAhead);
    const glm::vec2 forward{std::sin(state.heading), std::cos(state.heading)};
    const glm::vec2 right{std::cos(state.heading), -std::sin(state.heading)};
    const glm::vec2 d = target - state.position;
    const float reach = glm::length(d);
    if (reach > 1e-3f) {
        const float alpha = std::atan2(glm::dot(d, right), glm::dot(d, forward));
        const float angle = std::atan(2 * s.wheelbase * std::sin(alpha) / reach);
        in.steer = std::clamp(glm::degrees(angle) / s.maxSteer, -1.0f, 1.0f);
    }

    // The speed to keep: every wanted speed ahead, as braking gently would meet it, the end of the path
    // and the obstacle.
    // The root grows with what is under it, so the least of the squares gives the same speed with one root.
    float keepSquared = 2 * s.comfortBrake * std::max(0.0f, remaining);
    std::size_t segment = m_segment + 1;
    for (float ahead = 0; ahead <= kPlanAhead && ahead <= remaining; ahead += kPlanStep) {
        const float wanted = wantedAt(m_travelled + ahead, segment);
        keepSquared = std::min(keepSquared, wanted * wanted + 2 * s.comfortBrake * ahead);
    }
    float keep = std::sqrt(keepSquared);
    if (std::isfinite(obstacle))
        keep = std::min(keep, std::sqrt(2 * s.comfortBrake * std::max(0.0f, obstacle - s.standOff)));
    m_keep = keep;

    if (remaining < s.arrival || m_arrived) {
        in.brake = true;
        m_arrived = m_arrived || std::abs(state.speed) < kStanding;
        return in;
    }
    const float shortfall = keep - state.speed;
    in.drive = std::clamp(shortfall * s.driveGain, 0.0f, 1.0f);
    // Close to a stop the margin shrinks, so that the vehicle halts where it should, not a metre beyond.
    const float margin = std::min(s.brakeMargin, 0.25f + 0.1f * keep);
    in.brake = -shortfall > margin || (keep < kStanding && state.speed > kStanding);
    if (in.brake)
        in.drive = 0;
    return in;
}

} // namespace sefer
