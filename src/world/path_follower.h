#pragma once
// A driver that follows a path on the ground: a polyline of lane points, each with the speed wanted
// there, turned into the steering, drive and brake a player gives a coach. Free of the engine: each step
// the caller hands in the vehicle's pose and speed and the distance to whatever stands ahead, and gets
// the inputs back; tested on its own (tests/world/) with a kinematic coach.
//
// Model. Steering is pure pursuit: the vehicle aims at the point of the path a look-ahead distance
// beyond its nearest point (longer at speed), and turns by the bicycle-model angle that arcs its rear
// axle through that point. Speed: the wanted speed at each point ahead, reachable by braking at
// `comfortBrake` from here, sets the speed to keep; drive rises with the shortfall, the brake comes in
// above it. An obstacle ahead limits the speed to what stops the vehicle `standOff` metres short of it.
// The path ends at its last point, where the wanted speed is 0: the follower holds the brake there.
//
// Limits:
//   forward driving only (no reversing into a bay);
//   the nearest point is searched a little way along from the last one, so a path that crosses itself
//   is followed in order, but a vehicle set down far from the path looks for it only near where it was;
//   the path's corners should be no sharper than the vehicle can turn at the speeds given for them.

#include <glm/vec2.hpp>

#include <cstddef>
#include <limits>
#include <vector>

namespace sefer {

/// A point of the path on the ground (x, z of the world) and the speed wanted there, in metres per second.
struct PathPoint {
    glm::vec2 position;
    float speed;
};

struct VehicleState {
    glm::vec2 position{0}; ///< of the rear axle on the ground (x, z)
    float heading = 0;     ///< yaw in radians: 0 faces +z, positive turns towards +x
    float speed = 0;       ///< along the heading, metres per second
};

struct FollowerSettings {
    float wheelbase = 6.0f;         ///< front axle to rear axle, metres
    float maxSteer = 35;            ///< steer angle at full input, degrees
    float lookAheadMin = 6.0f;      ///< metres, at a standstill
    float lookAheadPerSpeed = 0.8f; ///< extra metres per metre per second
    float comfortBrake = 2.0f;      ///< m/s² planned for slowing down
    float driveGain = 0.5f;         ///< drive input per m/s below the speed to keep
    float brakeMargin = 1.0f;       ///< m/s over the speed to keep before the brake comes in
    float standOff = 8.0f;          ///< metres left to an obstacle when stopped behind it
    float arrival = 0.6f;           ///< metres from the last point that count as there
};

/// What a player gives the coach: steering −1 (left) … 1 (right), drive 0 … 1, the brake held or not.
struct DriveInputs {
    float steer = 0;
    float drive = 0;
    bool brake = false;
};

class PathFollower {
public:
    static constexpr float kNoObstacle = std::numeric_limits<float>::infinity();

    PathFollower(std::vector<PathPoint> path, FollowerSettings settings);

    /// One step: the inputs for a vehicle in `state` with an obstacle `obstacle` metres ahead.
    DriveInputs update(const VehicleState& state, float obstacle = kNoObstacle);
    /// The vehicle was set down elsewhere (road assistance): its nearest point is looked for along the
    /// whole path once, and followed on from there.
    void relocate(glm::vec2 position);

    /// Distance along the path of the vehicle's nearest point, metres.
    float travelled() const { return m_travelled; }
    float length() const { return m_lengths.empty() ? 0 : m_lengths.back(); }
    /// The speed the follower keeps at the moment, m/s.
    float speedToKeep() const { return m_keep; }
    /// At the last point and stopped.
    bool arrived() const { return m_arrived; }
    const std::vector<PathPoint>& path() const { return m_path; }

private:
    glm::vec2 pointAt(float distance) const;
    /// The speed wanted `distance` along the path. `segment` is where the search for its point starts
    /// and is left at the point found, so that a walk forward along the path takes a step or two a point.
    float wantedAt(float distance, std::size_t& segment) const;
    void findNearest(glm::vec2 position, float searchAhead);

    std::vector<PathPoint> m_path;
    std::vector<float> m_lengths; ///< distance along the path to each point
    FollowerSettings m_settings;
    std::size_t m_segment = 0;
    float m_travelled = 0;
    float m_keep = 0;
    bool m_arrived = false;
};

} // namespace sefer
