#pragma once
// Puts the trip's classes on a built player coach and wires them to its parts: the vehicle model and the
// trip controller on the root, the livery painter and the doors on the body, a park sensor on each corner
// trigger, and every on-screen control and key bound to its operation.

#include "content/coach_dashboard.h"

namespace engine {
class GameObject;
}

namespace sefer {
class DoorControl;
class Mapper;
struct CoachDrive;
struct CoachModel;
} // namespace sefer

namespace sefer::content {

struct CoachSounds;

struct CoachBuild {
    engine::GameObject& root;
    engine::GameObject& model; ///< the body object: buildCoach's tree with the doors under it
    const CoachModel& coachModel;
    const CoachDrive& drive;
    const CoachSounds& sounds;
    const CoachDashboard& dashboard;
};

void wireTripClasses(const CoachBuild& coach);

/// The livery painter of a player's coach on its body object (buildCoach's root): the painter with the
/// lamp light map, the lamp plates it lights (the body object's own renderer) and the one tyre material.
Mapper& addCoachPainter(engine::GameObject& model, const CoachModel& coachModel);
/// The door control on the body object, its three doors wired with their open places and the door sound
/// played by a voice of its own under `root`.
DoorControl& addCoachDoorControl(engine::GameObject& root, engine::GameObject& model,
                                 const CoachModel& coachModel, const CoachSounds& sounds);

} // namespace sefer::content
