#pragma once
// Puts the trip's classes on a built player coach and wires them to its parts: the vehicle model and the
// trip controller on the root, the livery painter and the doors on the body, a park sensor on each corner
// trigger, and every on-screen control and key bound to its operation.

#include "content/coach_dashboard.h"

namespace engine {
class GameObject;
}

namespace sefer {
struct CoachDrive;
struct CoachModel;
} // namespace sefer

namespace sefer::content {

struct CoachSounds;

struct CoachBuild {
    engine::GameObject& root;
    engine::GameObject& model; ///< the body object: buildCoach's tree with the doors under it
    const CoachModel& spec;
    const CoachDrive& drive;
    const CoachSounds& sounds;
    const CoachDashboard& dashboard;
};

void wireTripClasses(const CoachBuild& coach);

} // namespace sefer::content
