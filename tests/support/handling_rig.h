#pragma once
// A coach of one model on a level, dry floor of the game's own engine, driven through the player's
// inputs one physics step at a time (the "Horizontal" and "Vertical" axes, the brake pedal, the gear
// control), and the manoeuvres its handling is judged by: stops, the turning circle at full lock, the
// pull-away, the top speeds forward and back, a lane change and a full-lock turn at town speed. Either the
// trip's coach (the player's coach template) or the test drive's (the yard's coach with its own drive
// model). Used by the handling test and the handling benchmark.

#include "support/scenario.h"

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Rigidbody;
class WheelCollider;
} // namespace engine

namespace sefer {
class Movement;
class VehicleController;
struct CoachModel;
} // namespace sefer

namespace sefer::test {

enum class RigCoach { Trip, TestDrive };

struct StopFigures {
    float distance = 0;     ///< metres from the pedal going down to standing
    float meanDecel = 0;    ///< m/s², mean fully developed: between 0.8 and 0.1 of the speed braked from
    float longestLock = 0;  ///< seconds the longest a braked wheel stood still while the coach still moved
    bool stopped = false;   ///< within the time given
    float lateralDrift = 0; ///< metres off the line braked along
};

struct CircleFigures {
    float outer = 0; ///< metres from the circle's centre to the farthest point the body swept
    float inner = 0; ///< and to the nearest
};

struct ManoeuvreFigures {
    float maxRoll = 0;     ///< degrees the body leaned at most
    int liftedSteps = 0;   ///< physics steps in which a wheel was off the ground
    float minUp = 1;       ///< the least the body's up axis pointed up
    float headingTurn = 0; ///< degrees the coach turned in all
};

class HandlingRig {
public:
    HandlingRig(const CoachModel& model, RigCoach coach);
    ~HandlingRig();
    HandlingRig(const HandlingRig&) = delete;
    HandlingRig& operator=(const HandlingRig&) = delete;

    /// One physics step with these inputs held: steering −1 … 1, drive −1 … 1 (before the gear sign), brake.
    void step(float steer, float drive, bool brake);
    /// Full drive straight on until the coach goes at `kmh`, or `limit` seconds; returns the seconds taken.
    float accelerateTo(float kmh, float limit = 120);
    /// Holds `kmh` straight on for a while, so that pedals and steering have settled.
    void cruise(float kmh, float seconds);

    StopFigures stopFrom(float kmh, bool throttleHeld = false);
    CircleFigures fullLockCircle();
    /// The highest speed reached in `seconds` of full drive, forward or in reverse, km/h.
    float topSpeed(bool reverse, float seconds);
    /// A lane change at `kmh` with the steering keys held (right, left, right) as a player swerves.
    ManoeuvreFigures laneChange(float kmh);
    /// Full steering input at `kmh`, holding the speed, for `seconds`.
    ManoeuvreFigures fullLockTurn(float kmh, float seconds);

    float forwardSpeed() const; ///< m/s along the coach's heading
    float speed() const;        ///< m/s
    engine::GameObject& root() { return *m_root; }
    Scenario& scenario() { return m_s; }
    VehicleController* trip() { return m_trip; }
    Movement* testDrive() { return m_drive; }
    const std::vector<engine::WheelCollider*>& wheels() const { return m_wheels; }

    static constexpr float kFixedStep = 0.02f;

private:
    void setBrake(bool held);
    void setReverse(bool reverse);
    /// Braked wheels of this coach: the trip's brakes from the third wheel on, the yard's the first four.
    bool braked(std::size_t wheel) const;

    Scenario m_s;
    const CoachModel& m_model;
    RigCoach m_kind;
    engine::GameObject* m_root = nullptr;
    engine::Rigidbody* m_body = nullptr;
    VehicleController* m_trip = nullptr;
    Movement* m_drive = nullptr;
    std::vector<engine::WheelCollider*> m_wheels;
    bool m_braking = false;
    bool m_reverse = false;
};

} // namespace sefer::test
