#pragma once
// The player's coach of each model as a template that bus placement copies into a city scene: the coach
// of coach_templates.h on a rigid body with wheel colliders tuned by its model's drive
// (state/coach_models.h), its three sliding doors, the four park sensors at its corners, the camera pivots
// with the interior camera (and its rear-view mirror) and the exterior follow camera, lamps, sounds, the
// dashboard and the controls. Builders run on the main thread when the template is copied; the sounds are
// made once per scene build.

#include "platform/audio/audio_clip.h"
#include "platform/core/template.h"

#include <string_view>

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Rigidbody;
class Scene;
} // namespace engine

namespace sefer {
struct CoachDrive;
struct CoachModel;
} // namespace sefer

namespace sefer::content {

/// The coach's synthesized sounds, shared by every copy of the templates of one scene.
struct CoachSounds {
    engine::AudioClipPtr start, idle, stop, valve, door, brake, chime, sensor, impact;
};
/// The same synthesis every time, which took longer than all the rest of a city's build: made on first
/// use (from any thread) and then shared by every scene and every game of the process. Clips never change
/// once made, and each audio backend uploads what it plays for itself.
const CoachSounds& coachSounds();

// clang-format off
/// Objects of the player's coach that tests, scripts and the autopilot look up by name:
namespace coach_parts {
inline constexpr std::string_view kYawPivot = "KameraPivotY";   ///< the root's first child
inline constexpr std::string_view kPitchPivot = "KameraPivotX"; ///< its first child
inline constexpr std::string_view kInterior = "IcKamera";       ///< interior camera rig
inline constexpr std::string_view kMirrorCamera = "DikizKamerasi"; ///< the interior rig's first child
inline constexpr std::string_view kExterior = "DisKamera";      ///< exterior follow camera's rig
inline constexpr std::string_view kFocus = "KameraHedefi";     ///< the point the exterior camera looks at
inline constexpr std::string_view kLens = "DisKameraMercegi";   ///< its child that draws, kept clear of the scenery
inline constexpr std::string_view kSteeringWheel = "Direksiyon"; ///< in the cockpit, turns with the steer
inline constexpr std::string_view kSensors = "ParkSensorleri";  ///< four children, one per corner
inline constexpr std::string_view kBoarding = "BinmeNoktasi";   ///< outside the front door
inline constexpr std::string_view kWheels = "TekerFizik";       ///< the wheel colliders, front pair first
inline constexpr std::string_view kHeadlights = "Farlar";
inline constexpr std::string_view kStoplights = "StopLambalari";
} // namespace coach_parts
// clang-format on

/// Door d (1 … 3) of a coach: the local positions, on its body object, where it is closed and open.
struct DoorTravel {
    glm::vec3 closed;
    glm::vec3 open;
};
DoorTravel doorTravel(const CoachModel& coachModel, int door);

// The coach's parts, for the templates that build a coach of their own around buildCoach's tree.
/// The rigid body on `root`, weighed and balanced by the model's drive.
engine::Rigidbody& addCoachBody(engine::GameObject& root, const CoachDrive& drive);
/// The hull that meets the world under `root`: the body box over the wheels and the low bumpers.
void addCoachHull(engine::GameObject& root, const CoachModel& coachModel);
/// The wheel colliders under a child of `root` named coach_parts::kWheels, tuned by `drive`, in the order
/// of wheelCentres.
void addCoachWheelColliders(engine::GameObject& root, const CoachModel& coachModel, const CoachDrive& drive);
/// The three doors "Kapi1" … "Kapi3" under the body object, closed (doorTravel).
void addCoachDoors(engine::GameObject& body, const CoachModel& coachModel);
/// The driver's dash and wheel, the seats and the inner walls under the body object.
void addCoachInterior(engine::GameObject& body, const CoachModel& coachModel);
/// Makes the interior's steering wheel follow the steer angle of the first wheel collider under `root`.
void addSteeringWheel(engine::GameObject& root, engine::GameObject& body);

/// Builds the player's coach of `coachModel` in `scene`, its root named after the model and tagged "Player".
engine::GameObject& buildPlayerCoach(engine::Scene& scene, const CoachModel& coachModel,
                                     const CoachSounds& sounds);
/// The same as a template for bus placement.
engine::Template playerCoachTemplate(const CoachModel& coachModel, const CoachSounds& sounds);

} // namespace sefer::content
