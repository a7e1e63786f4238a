#pragma once
// The coach of the test-drive yard: a coach model of coach_templates.h carrying on its own object the rigid
// body, AudioControl, DoorControl, Mapper and Movement (the six-wheel drive model, two rear axles or one by
// the model), with its wheel colliders, doors, interior, the reversing sensor and its tone, the brake part
// and the four cameras Movement cycles through. The scene wires its screen (gear picture, sensor indicator)
// into the returned Movement.

#include <string_view>

namespace engine {
class Scene;
}

namespace sefer {
class Movement;
struct CoachModel;
} // namespace sefer

namespace sefer::content {

struct CoachSounds;

// clang-format off
/// Objects of the test-drive coach that the scene and tests look up by name:
namespace test_drive_parts {
inline constexpr std::string_view kOutside = "DisKamera";      ///< camera 0: orbits the coach
inline constexpr std::string_view kDriver = "SurucuKamerasi";  ///< camera 1: turns with the steering
inline constexpr std::string_view kRear = "ArkaKamera";        ///< camera 2: looks back from the tail
inline constexpr std::string_view kTop = "UstKamera";          ///< camera 3: from above
inline constexpr std::string_view kSensor = "ParkSensoru";     ///< the reversing sensor, behind the bumper
inline constexpr std::string_view kSensorTone = "ParkSensorSesi";
inline constexpr std::string_view kPedal = "FrenPedali";       ///< `connect`: rises under the brake
} // namespace test_drive_parts
// clang-format on

/// Drive torque per driven wheel that pulls the coach of `model` at about 1 m/s² on the yard's level road
/// from a standstill; the model's engine power gives less as the coach gathers speed.
float testDriveTorque(const CoachModel& model);

/// Builds the coach of `model` at the origin, facing +z, its root named after the model and tagged
/// "Player". Camera 0 is active, the others are not; the sensor tone is disabled.
Movement& buildTestDriveCoach(engine::Scene& scene, const CoachModel& model, const CoachSounds& sounds);

} // namespace sefer::content
