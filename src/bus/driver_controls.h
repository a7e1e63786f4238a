#pragma once
// What the player's hands and feet give the coach, between the input axes and the vehicle model: the
// steering turns towards a held key (or a stick's position) and back to the centre over a fraction of a
// second instead of in one step, the lock that full steering gives shrinks with speed (full lock at a
// walk, a few degrees on the open road) so that a keyboard holds a lane at speed and still turns into a
// bay, and the drive and brake pedals go down over a moment too. A stick's analogue value passes through
// the same ramp and curve. Free of the engine: the trip controller and the test drive feed it each
// physics step.

namespace sefer {

struct DriverInputs {
    float steer = 0; ///< −1 … 1, the share of the full lock to turn
    float drive = 0; ///< −1 … 1
    float brake = 0; ///< 0 … 1
};

class DriverControls {
public:
    /// Steering input per second towards a held position, and back towards the centre.
    static constexpr float kSteerRate = 2.5f;
    static constexpr float kCentreRate = 4.0f;
    /// Drive pedal per second down and up, brake pedal per second down and up.
    static constexpr float kDriveRate = 2.0f;
    static constexpr float kDriveRelease = 5.0f;
    static constexpr float kBrakeRate = 5.0f;
    static constexpr float kBrakeRelease = 10.0f;
    /// km/h up to which full steering gives the full lock; above it the lock shrinks as this over the speed.
    static constexpr float kFullLockSpeed = 10.0f;

    /// The share of the full lock that full steering gives at `kmh`, the steering sensitivity (1 = as
    /// made) scaling the lock at speed: 1 at a walk, 0.11 at 90 km/h.
    static float lockShare(float kmh, float sensitivity = 1);

    /// One step of `dt` seconds: the axes and the brake pedal as held now, at `kmh`. The brake, once
    /// pressed, takes the drive away.
    DriverInputs update(float steer, float drive, bool brake, float kmh, float dt, float sensitivity = 1);

    /// The steering as it stands, before the lock curve.
    float steering() const { return m_steer; }
    /// Back to rest: no steering, no pedals.
    void reset() { *this = DriverControls(); }

private:
    float m_steer = 0;
    float m_drive = 0;
    float m_brake = 0;
};

} // namespace sefer
