#include "bus/driver_controls.h"

#include <algorithm>
#include <cmath>

namespace sefer {

namespace {

/// Moves `value` towards `target` by at most `up` per second while it grows away from 0 and `down` per
/// second while it comes back (or crosses over).
float ramp(float value, float target, float up, float down, float dt) {
    const bool growing = target * value >= 0 && std::abs(target) > std::abs(value);
    const float rate = growing ? up : down;
    const float step = rate * dt;
    return value + std::clamp(target - value, -step, step);
}

} // namespace

float DriverControls::lockShare(float kmh, float sensitivity) {
    const float speed = std::abs(kmh);
    const float reach = kFullLockSpeed * std::max(sensitivity, 0.0f);
    return speed <= reach ? 1.0f : reach / speed;
}

DriverInputs DriverControls::update(float steer, float drive, bool brake, float kmh, float dt,
                                    float sensitivity) {
    dt = std::max(dt, 0.0f);
    m_steer = ramp(m_steer, std::clamp(steer, -1.0f, 1.0f), kSteerRate, kCentreRate, dt);
    const float wantedDrive = brake ? 0.0f : std::clamp(drive, -1.0f, 1.0f);
    m_drive = ramp(m_drive, wantedDrive, kDriveRate, kDriveRelease, dt);
    m_brake = ramp(m_brake, brake ? 1.0f : 0.0f, kBrakeRate, kBrakeRelease, dt);
    return {m_steer * lockShare(kmh, sensitivity), m_drive, m_brake};
}

} // namespace sefer
