#pragma once
// The four traffic coach templates the traffic spawners pick from. Each is a kinematic body tagged "NPC"
// with box colliders, an NPCCars driver and its sensor point just ahead of the front; its "Model" child
// is the coach model's body in its own livery, built as the player's coach is.

#include "platform/core/template.h"

#include <vector>

namespace sefer {

/// One per coach model, in the order of coachModels().
std::vector<engine::Template> trafficCoachTemplates();

} // namespace sefer
