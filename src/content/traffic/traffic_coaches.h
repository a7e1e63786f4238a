#pragma once
// The four traffic coach templates the traffic spawners pick from. Each is a kinematic body tagged "NPC"
// with box colliders, an NPCCars driver and its sensor point just ahead of the front; an empty "Model"
// child is where the coach's mesh goes.

#include "platform/core/template.h"

#include <vector>

namespace sefer {

/// Fortliner, Travel, Serta and Starcity in traffic livery, in that order.
std::vector<engine::Template> trafficCoachTemplates();

} // namespace sefer
