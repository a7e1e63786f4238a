#pragma once
// The map of Turkey as a UI element: the land filled from the outline, the coast drawn over it, scaled
// to fit its area with its proportions kept. The route and terminal screens put their lines and city
// markers on top, in the map's own frame (canvas units from its centre, MapFrame::toLocal).

#include "content/map_frame.h"
#include "platform/core/game_object.h"

#include <string>

namespace sefer::content {

struct TurkeyMap {
    engine::GameObject& root; ///< the fixed-size map rectangle; add layers with makeMapLayer
    MapFrame frame;
};

/// The map centred in `area`, scaled to fit it. `plannedRoom` is the area's size at the reference
/// resolution, used until the first layout has measured it (a map in a hidden dialog).
TurkeyMap makeTurkeyMap(engine::GameObject& area, glm::vec2 plannedRoom);

/// A layer covering the whole map, drawn over the layers made before it; its local frame is the map's.
engine::GameObject& makeMapLayer(TurkeyMap& map, const std::string& name);

} // namespace sefer::content
