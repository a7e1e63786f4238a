#pragma once
// The map of Turkey as a UI element: the sea, the neighbouring lands with their names, the country's
// land filled from its outline and the coast drawn over it, scaled to fit its area with its proportions
// kept. The route and terminal screens put their lines and city markers on top, in the map's own frame
// (canvas units from its centre, MapFrame::toLocal), and keep the cities' names apart with MapLabels.

#include "content/map_frame.h"
#include "content/map_labels.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect.h"

#include <string>
#include <vector>

namespace sefer::content {

struct TurkeyMap {
    engine::GameObject& root; ///< the fixed-size map rectangle; add layers with makeMapLayer
    MapFrame frame;
    std::vector<engine::ui::Rect> placeNames; ///< where the seas' and neighbours' names are written
};

/// The map centred in `area`, scaled to fit it. `plannedRoom` is the area's size at the reference
/// resolution, used until the first layout has measured it (a map in a hidden dialog).
TurkeyMap makeTurkeyMap(engine::GameObject& area, glm::vec2 plannedRoom);

/// A layer covering the whole map, drawn over the layers made before it; its local frame is the map's.
engine::GameObject& makeMapLayer(TurkeyMap& map, const std::string& name);

/// The label placer of the map, kept inside it and clear of the place names; the screens add their
/// markers' labels to its entries.
MapLabels& addMapLabels(TurkeyMap& map);

/// A closed outline through `points` (a marker's ring, a diamond), drawn as a line on `parent`.
engine::GameObject& makeOutline(engine::GameObject& parent, const std::string& name,
                                const std::vector<glm::vec2>& points, float thickness, glm::vec4 colour);
/// The points of a circle of `radius` round the origin.
std::vector<glm::vec2> circlePoints(float radius, int segments = 28);
/// The points of a square of half-side `half` standing on its corner.
std::vector<glm::vec2> diamondPoints(float half);
/// The points of an upright square of half-side `half`.
std::vector<glm::vec2> squarePoints(float half);

} // namespace sefer::content
